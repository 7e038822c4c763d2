// Writes the small datasets that the end-to-end tests compile into copies of
// the program:
//   <out>/good/              a working dataset
//   <out>/<damage>/          the same four files with one of them damaged
// Usage: quillmoor_make_fixture <out>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "dictionary/testing/fixture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Covers the single and the multiple case on both sides: talo is the one headword with two parts
// of speech, and tiet the one form listed under two headwords.
qm::testing::DataFiles good_files() {
  qm::testing::DatasetBuilder b;
  b.headword("kissa", {{"noun", {"cat", "a small pet"}}});
  b.headword("koira", {{"noun", {"dog"}}});
  b.headword("talo", {{"noun", {"house", "building by the tie"}}, {"verb", {"to house"}}});
  b.headword("tie", {{"noun", {"road", "way"}}});
  b.form("kissan", {"kissa"});
  b.form("koiran", {"koira"});
  b.form("talot", {"talo"});
  b.form("tien", {"tie"});
  b.form("tiet", {"tie", "talo"});
  return b.files();
}

// The first headword's key is not UTF-8.
Bytes glosses_fst_with_bad_key() {
  qm::testing::DatasetBuilder b;
  // The byte 0xff occurs nowhere in UTF-8. Only the fst is taken from this builder, so in the
  // damaged set the other three files still come from the good one.
  b.headword("\xff", {{"noun", {"x"}}});
  return b.files().glosses_fst;
}

// A part-of-speech name that is not UTF-8.
Bytes glosses_bin_with_bad_name() {
  qm::testing::DatasetBuilder b;
  // The hex escape ends at u, which is no hex digit, so the name is the five bytes n, o, 0xff, u,
  // n. The entry below uses the same bytes.
  b.pos_table({"no\xffun"});
  b.headword("kissa", {{"no\xffun", {"cat"}}});
  return b.files().glosses_bin;
}

void write_file(const fs::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // One check covers a failed open too: the stream is then already in a failed state and write
  // leaves it so.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void write_dir(const fs::path& dir, const qm::testing::DataFiles& files) {
  fs::create_directories(dir);
  write_file(dir / "glosses.fst", files.glosses_fst);
  write_file(dir / "glosses.bin", files.glosses_bin);
  write_file(dir / "inflections.fst", files.inflections_fst);
  write_file(dir / "inflections-multi.bin", files.multi_bin);
}

// Works on its own copy. An n beyond the size would pad with zeros instead of cutting.
Bytes truncated(Bytes b, std::size_t n) {
  b.resize(n);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: quillmoor_make_fixture <out>\n", stderr);
    return 2;
  }
  try {
    const fs::path out = argv[1];
    const auto good = good_files();
    write_dir(out / "good", good);

    auto damaged = [&](const char* name, auto change) {
      // A new copy for each call, so one damage never carries over into the next directory.
      auto files = good;
      change(files);
      write_dir(out / name, files);
    };
    damaged("bad-glosses-fst", [](auto& f) { f.glosses_fst = truncated(f.glosses_fst, 10); });
    damaged("bad-glosses-fst-key", [](auto& f) { f.glosses_fst = glosses_fst_with_bad_key(); });
    // Changes the first byte and keeps the length, unlike the cut files.
    damaged("bad-glosses-bin", [](auto& f) { f.glosses_bin[0] = 'X'; });
    damaged("bad-glosses-bin-name", [](auto& f) { f.glosses_bin = glosses_bin_with_bad_name(); });
    damaged("bad-inflections-fst", [](auto& f) { f.inflections_fst = truncated(f.inflections_fst, 10); });
    damaged("bad-inflections-multi-bin", [](auto& f) { f.multi_bin = truncated(f.multi_bin, 5); });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillmoor_make_fixture: %s\n", e.what());
    return 1;
  }
  return 0;
}
