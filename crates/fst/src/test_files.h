// Helpers for tests that build map files byte by byte.
#pragma once

#include <cstdint>
#include <initializer_list>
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

}  // namespace qm::fst::test
