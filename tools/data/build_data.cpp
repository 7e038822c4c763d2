// The C++ half of the data build.
//
//   build_data --tables DIR --out DIR [--zstd-level N]
//       reads DIR/glosses.tsv and DIR/forms.tsv, writes glosses.fst,
//       glosses.bin, inflections.fst and inflections-multi.bin into the out
//       directory, checks them with --verify's checks, prints the counts and
//       writes them to DIR/files.json.
//   build_data --verify DIR [--tables DIR]
//       reads the four files back and checks them (against the tables when
//       given); prints the counts.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "databuild/data_tables.h"
#include "databuild/verify_data.h"
#include "databuild/write_data.h"

namespace fs = std::filesystem;
using namespace qm;
using namespace qm::databuild;

namespace {

// The order is shared: build's contents array, verify's bytes array and the view it passes on all
// use the same index, so a change here has to be made in each of them.
constexpr const char* FILE_NAMES[4] = {"glosses.fst", "glosses.bin", "inflections.fst", "inflections-multi.bin"};

// Reads in binary mode, so no byte is translated. An empty file gives an empty string and not an
// error; only a failed open or read does.
Result<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot read " + path.string());
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return fail("cannot read " + path.string());
  return text;
}

Result<void> write_file(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  // Writes beside the target and renames afterwards, so a reader of path does not meet a
  // half-written file. Being in the same directory also keeps both names on one file system, which
  // rename needs.
  const fs::path tmp = path.string() + ".tmp";
  {
    // The stream lives only in this block, so it is closed before the rename.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return fail("cannot write " + tmp.string());
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) return fail("cannot rename " + tmp.string() + ": " + ec.message());
  return {};
}

// A view and not a copy: the string must outlive the span and stay unchanged.
std::span<const std::uint8_t> bytes_of(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

struct Tables {
  std::string glosses_text;
  std::string forms_text;
  GlossTable table;
  std::vector<FormPair> pairs;
};

// Reads and parses both tables. The order of the last two steps matters, since the forms are
// parsed against the table that the glosses filled.
Result<Tables> read_tables(const fs::path& dir) {
  Tables t;
  QM_TRY(t.glosses_text, read_file(dir / "glosses.tsv"));
  QM_TRY(t.forms_text, read_file(dir / "forms.tsv"));
  QM_TRY(t.table, parse_glosses_tsv(t.glosses_text));
  QM_TRY(t.pairs, parse_forms_tsv(t.forms_text, t.table));
  return t;
}

void print_report(const VerifyReport& r) {
  std::cout << "headwords: " << r.headwords << "\n"
            << "inflected forms: " << r.forms << "\n"
            << "multi entries: " << r.multi_entries << " (at most " << r.max_bases << " base words for one form)\n";
}

// Prints the error and gives exit status 1 for the caller to return; wrong arguments give 2, from
// usage.
int fail_with(const Error& e) {
  std::cerr << e.report();
  return 1;
}

// Makes all four files in memory before it touches the out directory, so bad tables or a failed
// build leave the existing files as they were.
int build(const fs::path& tables_dir, const fs::path& out_dir, int level) {
  auto tables = read_tables(tables_dir);
  if (!tables) return fail_with(tables.error());
  const std::size_t pairs = tables->pairs.size();
  auto files = build_data_files(tables->table, tables->pairs, level);
  if (!files) return fail_with(files.error());
  std::error_code ec;
  fs::create_directories(out_dir, ec);
  const std::vector<std::uint8_t>* contents[4] = {&files->glosses_fst, &files->glosses_bin, &files->inflections_fst,
                                                  &files->multi_bin};
  for (int i = 0; i < 4; ++i) {
    if (auto r = write_file(out_dir / FILE_NAMES[i], *contents[i]); !r) return fail_with(r.error());
  }
  // Checks the bytes still held in memory against the tables they came from; reading the files
  // back from disk is what --verify does.
  auto report = verify_data_files(files->view(),
                                  &tables->table, &tables->pairs);
  if (!report) return fail_with(std::move(report.error()).context("checking the files written"));
  print_report(*report);
  // The headwords are added to the pairs from the forms table: 10 pairs and 4 headwords are
  // printed as 14.
  std::cout << "(form, headword) pairs: " << pairs + report->headwords << " including each headword itself\n";
  // Goes beside the tables, not into the out directory. It is written only after the check has
  // passed, so its counts are those of a verified build.
  std::ofstream json(tables_dir / "files.json", std::ios::trunc);
  json << "{\n \"headwords\": " << report->headwords << ",\n \"forms\": " << report->forms
       << ",\n \"multi_entries\": " << report->multi_entries << ",\n \"max_bases\": " << report->max_bases
       << ",\n \"plain_size\": " << files->plain_size;
  // Adds one key for each file, such as "size glosses.fst". Each item brings its own leading
  // comma, so the last one needs no special case.
  for (int i = 0; i < 4; ++i) json << ",\n \"size " << FILE_NAMES[i] << "\": " << contents[i]->size();
  json << "\n}\n";
  for (int i = 0; i < 4; ++i) std::cout << FILE_NAMES[i] << ": " << contents[i]->size() << " bytes\n";
  // The stream keeps any earlier failure, so this one test covers the opening and the writes
  // before it.
  return json ? 0 : 1;
}

int verify(const fs::path& dir, const std::optional<fs::path>& tables_dir) {
  // Owns the contents of the four files; the spans passed to verify_data_files point into these
  // strings.
  std::string bytes[4];
  for (int i = 0; i < 4; ++i) {
    auto b = read_file(dir / FILE_NAMES[i]);
    if (!b) return fail_with(b.error());
    bytes[i] = std::move(*b);
  }
  std::optional<Tables> tables;
  if (tables_dir) {
    auto t = read_tables(*tables_dir);
    if (!t) return fail_with(t.error());
    tables = std::move(*t);
  }
  auto report = verify_data_files({bytes_of(bytes[0]), bytes_of(bytes[1]), bytes_of(bytes[2]), bytes_of(bytes[3])},
                                  tables ? &tables->table : nullptr, tables ? &tables->pairs : nullptr);
  if (!report) return fail_with(report.error());
  print_report(*report);
  std::cout << "the four files in " << dir.string() << " read back" << (tables ? " as the tables say" : "") << "\n";
  return 0;
}

int usage() {
  std::cerr << "usage: build_data --tables DIR --out DIR [--zstd-level N]\n"
               "       build_data --verify DIR [--tables DIR]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<fs::path> tables, out, verify_dir;
  // The highest of zstd's regular levels: slow to compress, with little effect on the speed of
  // decompression.
  int level = 19;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Every flag takes a value, so a flag in last place gives the usage text.
    if (i + 1 >= argc) return usage();
    const std::string value = argv[++i];
    if (arg == "--tables") {
      tables = value;
    } else if (arg == "--out") {
      out = value;
    } else if (arg == "--verify") {
      verify_dir = value;
    } else if (arg == "--zstd-level") {
      try {
        // stoi throws for text without a leading number and for one too large for int, and both
        // end in the usage text.
        level = std::stoi(value);
      } catch (const std::exception&) {
        return usage();
      }
    } else {
      return usage();
    }
  }
  // --verify takes --tables as an option, while a build needs both --tables and --out. --verify
  // together with --out matches neither line and falls through to the usage text.
  if (verify_dir && !out) return verify(*verify_dir, tables);
  if (tables && out && !verify_dir) return build(*tables, *out, level);
  return usage();
}
