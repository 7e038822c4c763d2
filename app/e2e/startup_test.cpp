// Start-up failures of the whole program: a damaged data file of each kind,
// and a terminal whose size cannot be read.
#include <gtest/gtest.h>

#include <string>

#include "pty_program.h"

namespace qm::e2e {
namespace {

// Runs programs that cannot start properly and checks exit status, error text and the state of the
// terminal afterwards. Each Damage pairs a program built with one damaged file with the exact
// report expected from it, and the parameterised test goes through them all. A separate test
// covers a failure that comes after terminal set-up has begun.
struct Damage {
  const char* name;
  const char* program;
  std::string report;
};

const Damage kDamages[] = {
    {"glosses_fst", QM_PROGRAM_bad_glosses_fst, "Error: invalid fst: FST error\n"},
    {"glosses_fst_key", QM_PROGRAM_bad_glosses_fst_key,
     "Error: non-utf8 word in glosses.fst\n\nCaused by:\n    invalid utf-8 sequence of 1 bytes from index 0\n"},
    {"glosses_bin", QM_PROGRAM_bad_glosses_bin, "Error: parsing glosses.bin header\n\nCaused by:\n    bad magic\n"},
    {"glosses_bin_name", QM_PROGRAM_bad_glosses_bin_name,
     "Error: parsing glosses.bin header\n\nCaused by:\n"
     "    0: bad utf8 in pos table\n"
     "    1: invalid utf-8 sequence of 1 bytes from index 2\n"},
    {"inflections_fst", QM_PROGRAM_bad_inflections_fst, "Error: invalid inflections.fst: FST error\n"},
    {"inflections_multi_bin", QM_PROGRAM_bad_inflections_multi_bin,
     "Error: parsing inflections-multi.bin\n\nCaused by:\n    truncated multi header\n"},
};

// GoogleTest finds this by overload and prints the short name for a parameter instead of its raw
// bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedData : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedData, ReportsOnStandardErrorAndLeavesTheTerminalAlone) {
  TempDir dir;
  PtyProgram program(copy_program(GetParam().program, dir.path()), dir.path());
  EXPECT_EQ(program.wait_exit(5s), 1);
  EXPECT_EQ(program.errors(), GetParam().report);
  // Empty output means that the data was checked before any set-up sequence was written.
  EXPECT_EQ(program.output(), "");
  EXPECT_FALSE(program.terminal_is_raw());
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EachFile, DamagedData, ::testing::ValuesIn(kDamages),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(TerminalSetUp, AnUnreadableSizeGivesTheTerminalBackBeforeTheReport) {
  TempDir dir;
  // Standard output is a pipe here, which has no window size, so the request fails with ENOTTY,
  // number 25 on Linux.
  PtyProgram program(copy_program(QM_PROGRAM_good, dir.path()), dir.path(), {.stdout_to_pipe = true});
  EXPECT_EQ(program.wait_exit(5s), 1);
  EXPECT_EQ(program.errors(), "Error: Inappropriate ioctl for device (os error 25)\n");
  // The modes are switched off in the reverse order of switching on, with no frame in between.
  EXPECT_EQ(program.piped_output(),
            "\x1b[?1049h\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1015h\x1b[?1006h"
            "\x1b[?1006l\x1b[?1015l\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[?1049l");
  EXPECT_FALSE(program.terminal_is_raw());
}

}  // namespace
}  // namespace qm::e2e
