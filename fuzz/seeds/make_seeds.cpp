// Writes the binary seed files of the fuzz targets with the project's own
// writers: small valid FST maps, glosses.bin files, gloss records and
// inflections-multi.bin files, and a few broken variants of them.
//   fuzz_seeds <fuzz directory>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "format/writers.h"
#include "fst/builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// The directory must exist, since ofstream creates only the file. The check after the write covers
// a failed open too, because the stream stays in its error state.
void write(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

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
  return 0;
}
