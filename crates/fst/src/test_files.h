// Helpers for tests that build map files byte by byte.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "base/bytes.h"
#include "crc32c.h"

namespace qm::fst::test {

using File = std::vector<std::uint8_t>;

inline void put_bytes(File& f, std::initializer_list<std::uint8_t> bytes) {
  f.insert(f.end(), bytes.begin(), bytes.end());
}

// The 16-byte header: version and file type.
inline File header(std::uint64_t version, std::uint64_t file_type = 0) {
  File f;
  put_le(f, version, 8);
  put_le(f, file_type, 8);
  return f;
}

// Appends key count, root address and, for version 3, the checksum.
inline File with_footer(File f, std::uint64_t version, std::uint64_t key_count,
                        std::uint64_t root) {
  put_le(f, key_count, 8);
  put_le(f, root, 8);
  if (version == 3) put_le(f, detail::mask_checksum(detail::crc32c(f)), 4);
  return f;
}

// Two stretches of a version-3 glosses.fst. The bytes 00 10 85 at 16 to 18
// are a Single node at 18 (input a by its code, target width 1, output width
// 0, delta 0: the leaf); CC at 19 is a Chained node (input w) leading to it.
inline File single_and_chained_nodes() {
  File f = header(3);
  put_bytes(f, {0x00, 0x10, 0x85, 0xCC});
  return f;
}

// The final Multi node at 48, of two transitions from 37 up: final output
// 0, outputs 445 and 417, deltas 1 and 13, inputs p and a, pack sizes 0x12
// (target width 1, output width 2), state 0x42.
inline File multi_node_at_48() {
  File f = header(3);
  f.resize(37, 0);
  put_bytes(f, {0x00, 0x00, 0xBD, 0x01, 0xA1, 0x01, 0x01, 0x0D, 0x70, 0x61, 0x12, 0x42});
  return f;
}

// Damages a map's bytes in one of four ways, by round % 4: a few random
// bytes; a flipped bit in the nodes, header and footer kept; a cut at the
// end; a run of bytes cut out of the middle.
inline void damage(File& f, int round, std::mt19937_64& rng) {
  switch (round % 4) {
    case 0:
      for (int k = 1 + static_cast<int>(rng() % 3); k > 0; --k) f[rng() % f.size()] = static_cast<std::uint8_t>(rng());
      break;
    case 1:
      f[16 + rng() % (f.size() - 36)] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
      break;
    case 2:
      f.resize(rng() % f.size());
      break;
    default: {
      const std::size_t from = rng() % f.size();
      const std::size_t len = 1 + rng() % 40;
      f.erase(f.begin() + static_cast<std::ptrdiff_t>(from),
              f.begin() + static_cast<std::ptrdiff_t>(std::min(f.size(), from + len)));
      break;
    }
  }
}

// A copy of the bytes in a block of exactly their size, so that the
// sanitizer sees any read past them.
class ExactCopy {
 public:
  explicit ExactCopy(const File& f) : data_(new std::uint8_t[f.size()]), size_(f.size()) {
    std::copy(f.begin(), f.end(), data_.get());
  }
  std::span<const std::uint8_t> bytes() const { return {data_.get(), size_}; }

 private:
  std::unique_ptr<std::uint8_t[]> data_;
  std::size_t size_;
};

}  // namespace qm::fst::test
