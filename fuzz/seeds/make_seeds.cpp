// Writes the binary seed files of the fuzz targets with the project's own
// writers: small valid FST maps, glosses.bin files, gloss records and
// inflections-multi.bin files, whole datasets and sessions, and a few broken
// variants of them.
//   fuzz_seeds <fuzz directory>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "dataset_input.h"
#include "dictionary/testing/fixture.h"
#include "format/multi_bin.h"
#include "format/writers.h"
#include "fst/builder.h"
#include "session_input.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

void write(const fs::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

void write(const fs::path& path, const Bytes& bytes) { write(path, qm::as_text(bytes)); }

// Keys must be given in byte order; the first one the builder refuses ends the whole run with
// status 1.
Bytes fst_map(const std::vector<std::pair<std::string, std::uint64_t>>& entries) {
  qm::fst::FstBuilder builder;
  for (const auto& [key, value] : entries) {
    if (!builder.insert(key, value)) {
      std::fprintf(stderr, "keys out of order: %s\n", key.c_str());
      std::exit(1);
    }
  }
  return builder.finish();
}

// Hands out the value or ends the run, so a failed writer does not lead to a seed file. Callers
// that ignore the value still need this check.
template <typename T>
T must(qm::Result<T> r) {
  if (!r) {
    std::fprintf(stderr, "%s", r.error().report().c_str());
    std::exit(1);
  }
  return std::move(*r);
}

void fst_seeds(const fs::path& dir) {
  write(dir / "empty.fst", fst_map({}));
  write(dir / "empty_key.fst", fst_map({{"", 7}}));
  write(dir / "words.fst", fst_map({{"kala", 1}, {"kalat", 2}, {"talo", 3}, {"talossa", 4}, {"talot", 5}}));
  // Uncoded input bytes, UTF-8 keys and outputs of several widths.
  write(dir / "wide.fst", fst_map({{"\x01", 0}, {"\xc3\xa4iti", 300}, {"\xc3\xb6ljy", 70000},
                                   {"\xff\xff", 0xFFFFFFFFFFFFull}}));
  // A root of more than 32 transitions, which stores an index.
  std::vector<std::pair<std::string, std::uint64_t>> many;
  // Forty distinct first bytes, 0x21 to 0x48, give the root 40 transitions. The keys run from "!x"
  // to "Hx", and each value is the key's first byte.
  for (int c = 0x21; c < 0x21 + 40; ++c) many.emplace_back(std::string(1, static_cast<char>(c)) + "x", c);
  write(dir / "many.fst", fst_map(many));
  // Shared suffixes, so that targets point back at shared nodes.
  std::vector<std::pair<std::string, std::uint64_t>> shared;
  // The size is taken before the insert, so the values count from 0 for "auto" to 15 for
  // "tuolista".
  for (const char* stem : {"auto", "kirja", "pöytä", "tuoli"}) {
    for (const char* end : {"", "a", "ssa", "sta"}) shared.emplace_back(std::string(stem) + end, shared.size());
  }
  // The lists above are already in byte order; the sort keeps fst_map from refusing the keys if a
  // stem or ending is added out of place.
  std::sort(shared.begin(), shared.end());
  write(dir / "suffixes.fst", fst_map(shared));

  // Broken: cut short, wrong version, root address past the end.
  Bytes words = fst_map({{"kala", 1}, {"talo", 3}});
  write(dir / "truncated.fst", Bytes(words.begin(), words.end() - 5));
  Bytes version = words;
  // The version is a little-endian number at the very start, so changing this byte makes it 4.
  version[0] = 4;
  write(dir / "bad_version.fst", version);
  Bytes root = words;
  // The footer ends with an 8-byte root address and a 4-byte checksum, so size - 12 is the lowest
  // byte of the address. The checksum is left as it was.
  root[root.size() - 12] = 0xF0;
  write(dir / "bad_root.fst", root);
}

// The maps of the FST target, and a map with an index in the three versions
// (a version 1 file has none, so there its index reads as transitions).
void fst_walks_seeds(const fs::path& dir) {
  fst_seeds(dir);
  std::vector<std::pair<std::string, std::uint64_t>> many;
  for (int c = 0x30; c < 0x30 + 36; ++c) {
    many.emplace_back(std::string(1, static_cast<char>(c)), c);
    many.emplace_back(std::string(1, static_cast<char>(c)) + "ab", 1000 + c);
  }
  const Bytes v3 = fst_map(many);
  Bytes v2(v3.begin(), v3.end() - 4);
  v2[0] = 2;
  write(dir / "indexed_v2.fst", v2);
  Bytes v1 = v2;
  v1[0] = 1;
  write(dir / "indexed_v1.fst", v1);
}

void glosses_seeds(const fs::path& dir) {
  const std::vector<std::string> names{"noun", "verb", "adjective"};
  Bytes body;
  must(qm::append_gloss_record(body, std::vector<qm::StoredSense>{{0, {"house", "building"}}}));
  must(qm::append_gloss_record(body, std::vector<qm::StoredSense>{{1, {"to run"}}, {2, {"quick", "fast", ""}}}));
  must(qm::append_gloss_record(body, std::vector<qm::StoredSense>{}));
  write(dir / "three_records.bin", must(qm::write_glosses_bin(names, body)));
  write(dir / "no_names.bin", must(qm::write_glosses_bin(std::vector<std::string>{}, Bytes{})));
  // The same three records uncompressed and with no header, for the part of the fuzz target that
  // reads its input as one record.
  write(dir / "record.rec", body);

  Bytes one;
  must(qm::append_gloss_record(one, std::vector<qm::StoredSense>{{2, {"p\xc3\xa4iv\xc3\xa4"}}}));
  write(dir / "utf8_record.rec", one);
  Bytes bad_utf8;
  // 0xC3 opens a two-byte character, but "(" cannot continue it.
  must(qm::append_gloss_record(bad_utf8, std::vector<qm::StoredSense>{{0, {"\xc3("}}}));
  write(dir / "bad_utf8_record.rec", bad_utf8);

  Bytes file = must(qm::write_glosses_bin(names, body));
  write(dir / "truncated.bin", Bytes(file.begin(), file.end() - 3));
  Bytes version = file;
  version[4] = 2;
  write(dir / "bad_version.bin", version);
}

void multi_seeds(const fs::path& dir) {
  using Ids = std::vector<std::uint32_t>;
  write(dir / "empty.bin", must(qm::write_multi_bin(std::vector<Ids>{})));
  // Covers an entry with no ids and the largest 32-bit id.
  Bytes three = must(qm::write_multi_bin(std::vector<Ids>{{1, 2}, {}, {0xFFFFFFFFu, 5, 6}}));
  write(dir / "three.bin", three);
  write(dir / "truncated.bin", Bytes(three.begin(), three.end() - 2));
  Bytes count = three;
  count[5] = 0xFF;
  write(dir / "bad_count.bin", count);
}

// The dataset of the examples of links and expansions: headwords with
// phrases that name each other, a form of one base and one of two.
qm::testing::DatasetBuilder small_dictionary() {
  qm::testing::DatasetBuilder b;
  b.headword("talo", {{"noun", {"house", "iso talo, (koiran) talo."}}});
  b.headword("iso talo", {{"noun", {"mansion"}}});
  b.headword("koira", {{"noun", {"dog", "koiran talo"}}});
  b.headword("olla", {{"verb", {"to be"}}});
  b.headword("on", {{"verb", {"third-person singular of olla"}}});
  b.headword("p\xc3\xa4iv\xc3\xa4", {{"noun", {"day"}}, {"adj", {}}});
  b.headword("tyhj\xc3\xa4", {});
  b.form("koiran", {"koira"});
  b.form("talon", {"talo"});
  b.form("on", {"olla", "on"});
  return b;
}

void dataset_seeds(const fs::path& dir) {
  const std::string queries = "ta\nkoiran\non\np\xc3\xa4\n";
  const qm::DataFileBytes small = small_dictionary().files();
  write(dir / "small.bin", qm::fuzz::join_dataset_input(small, queries));
  write(dir / "empty.bin", qm::fuzz::join_dataset_input(qm::testing::DatasetBuilder().files(), "a\n"));

  // Values that lead nowhere: a record offset past the body, a base id past
  // the headword list, a multi index past the entries, a multi entry without ids.
  qm::testing::DatasetBuilder broken = small_dictionary();
  broken.headword_value("talot", 0xFFFFFFF0u);
  broken.form_value("taloa", 999);
  broken.form_value("talossa", qm::MULTI_FLAG | 77);
  broken.form("talolla", {});
  write(dir / "bad_values.bin", qm::fuzz::join_dataset_input(broken.files(), queries));

  // A plain size that no buffer holds, and one the frame falls short of.
  qm::DataFileBytes huge = small;
  const std::size_t plain_at = huge.glosses_bin.size() - 8 - must(qm::parse_glosses_header(huge.glosses_bin)).compressed.size();
  qm::store_le_u32(huge.glosses_bin.data() + plain_at, 0xFFFFFFFFu);
  write(dir / "huge_plain_size.bin", qm::fuzz::join_dataset_input(huge, queries));
  qm::store_le_u32(huge.glosses_bin.data() + plain_at, 1u << 20);
  write(dir / "short_frame.bin", qm::fuzz::join_dataset_input(huge, queries));

  // A headword that is not UTF-8 fails the load.
  qm::testing::DatasetBuilder bad_key = small_dictionary();
  bad_key.headword("\xff", {{"noun", {"x"}}});
  write(dir / "bad_key.bin", qm::fuzz::join_dataset_input(bad_key.files(), queries));
}

void session_seeds(const fs::path& dir) {
  using qm::fuzz::resize_step;
  const std::string dictionary =
      "talo=noun:house;iso talo, (koiran) talo.\n"
      "iso talo=noun:mansion\n"
      "koira=noun:dog;koiran talo|verb:\n"
      "olla=verb:to be\n"
      "on=verb:third-person singular of olla\n"
      "\xe6\x97\xa5\xe6\x9c\xac=noun:Japan;\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e language\n"
      "caf\xc3\xa9=noun:cafe\xcc\x81, a small restaurant\n"
      "koiran>koira\n"
      "on>olla,on\n";
  const std::string esc(1, '\x1b');
  const std::string pause(1, qm::fuzz::PAUSE_STEP);
  const qm::LayoutConfig layout{};
  const qm::term::Size size{80, 24};
  // Keys: typing, moving, switching lists, accepting, full screen, the documents.
  write(dir / "keys", qm::fuzz::session_input(dictionary, layout, size,
                                              "ta\x1b[B\t\x1b[A\rko\x7f\x7f" "koiran\t\r\x06\x1b[1;5B\x06" "o\x0c"
                                              "\x1b[B\t\t" + esc + pause + "\x03" "on\r"));
  // Mouse: clicks on rows and a link, a divider drag, the wheel.
  write(dir / "mouse", qm::fuzz::session_input(dictionary, layout, size,
                                               "talo\x1b[<0;5;5M\x1b[<0;5;5m\x1b[<0;40;5M\x1b[<0;40;5m"
                                               "\x1b[<0;33;10M\x1b[<32;20;10M\x1b[<32;50;14M\x1b[<0;50;14m"
                                               "\x1b[<64;60;8M\x1b[<65;60;8M\x1b[<0;60;1M\x1b[<0;60;1m"));
  // Wide characters and combining marks in the query, the lists and the entry.
  write(dir / "wide", qm::fuzz::session_input(dictionary, qm::LayoutConfig{30, 50}, {40, 12},
                                              "\xe6\x97\xa5\x1b[B\x06\x06\x7f\x7f" "cafe\xcc\x81\xcc\x81\xcc\x81"
                                              "\x7f" "caf\xc3\xa9"));
  // Size changes between keys, down to nothing and up to a wide screen.
  write(dir / "resize", qm::fuzz::session_input(dictionary, layout, {20, 8},
                                                "ta" + resize_step({120, 40}) + "l" + resize_step({3, 3}) + "o" +
                                                    resize_step({0, 0}) + "\x7f" + resize_step({300, 5}) +
                                                    resize_step({1, 300}) + resize_step({81, 25}) + "\x06"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds <fuzz directory>\n");
    return 2;
  }
  const fs::path root = argv[1];
  fst_seeds(root / "fst" / "corpus");
  glosses_seeds(root / "glosses_bin" / "corpus");
  multi_seeds(root / "multi_bin" / "corpus");
  fst_walks_seeds(root / "fst_walks" / "corpus");
  dataset_seeds(root / "dataset" / "corpus");
  session_seeds(root / "session" / "corpus");
  return 0;
}
