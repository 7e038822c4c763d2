// Little-endian reads of 0 to 8 bytes at a position of the map's bytes.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qm::fst::detail {

inline constexpr std::uint64_t WIDTH_MASK[9] = {
    0,
    0xFF,
    0xFFFF,
    0xFF'FFFF,
    0xFFFF'FFFF,
    0xFF'FFFF'FFFF,
    0xFFFF'FFFF'FFFF,
    0xFF'FFFF'FFFF'FFFF,
    0xFFFF'FFFF'FFFF'FFFF,
};

inline std::uint64_t load_le(const std::uint8_t* p, unsigned n) {
  std::uint64_t value = 0;
  for (unsigned i = 0; i < n; ++i) value |= std::uint64_t{p[i]} << (8 * i);
  return value;
}

// The n-byte integer (n at most 8) at p, by one 8-byte load masked to n bytes;
// all 8 bytes from p must be readable.
inline std::uint64_t load_le_word(const std::uint8_t* p, unsigned n) {
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  if constexpr (std::endian::native == std::endian::big) word = std::byteswap(word);
  return word & WIDTH_MASK[n];
}

// The n-byte integer (n at most 8) at pos of the size bytes at d, where pos + n
// is at most size. One 8-byte load when the 8 bytes from pos lie inside the
// bytes (those above the field are masked off), else byte by byte: nothing
// outside the bytes is ever read.
inline std::uint64_t read_le_at(const std::uint8_t* d, std::size_t size, std::size_t pos, unsigned n) {
  if (pos + 8 <= size) [[likely]] return load_le_word(d + pos, n);
  return load_le(d + pos, n);
}

}  // namespace qm::fst::detail
