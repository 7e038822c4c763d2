// Little-endian integers in byte buffers, read and written, as the data
// files store them.
//
// Three kinds of read, by how their bounds are kept:
//   load_le_*(p)          at a pointer; the caller has checked that the bytes
//                         are there.
//   read_le_at(d, size, pos, n)
//                         n bytes at pos of a buffer, where pos + n <= size;
//                         fetched with one 8-byte load when the buffer holds
//                         8 bytes from pos, never reading outside it.
//   read_le_u64, read_le_uint
//                         the first bytes of a span; never read past its end.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace qm {

// The n-byte integer (n at most 8) at p, byte by byte.
inline std::uint64_t load_le(const std::uint8_t* p, unsigned n) {
  std::uint64_t value = 0;
  for (unsigned i = 0; i < n; ++i) value |= std::uint64_t{p[i]} << (8 * i);
  return value;
}

inline std::uint64_t load_le_u64(const std::uint8_t* p) {
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  if constexpr (std::endian::native == std::endian::big) word = std::byteswap(word);
  return word;
}

inline std::uint32_t load_le_u32(const std::uint8_t* p) {
  std::uint32_t word;
  std::memcpy(&word, p, 4);
  if constexpr (std::endian::native == std::endian::big) word = std::byteswap(word);
  return word;
}

inline std::uint16_t load_le_u16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline constexpr std::uint64_t LE_WIDTH_MASK[9] = {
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

// The n-byte integer (n at most 8) at p, by one 8-byte load masked to n
// bytes; all 8 bytes from p must be readable.
inline std::uint64_t load_le_word(const std::uint8_t* p, unsigned n) { return load_le_u64(p) & LE_WIDTH_MASK[n]; }

// The n-byte integer (n at most 8) at pos of the size bytes at d, where
// pos + n is at most size: one 8-byte load when the 8 bytes from pos lie
// inside the bytes (those above the field are masked off), else byte by byte.
inline std::uint64_t read_le_at(const std::uint8_t* d, std::size_t size, std::size_t pos, unsigned n) {
  if (pos + 8 <= size) [[likely]] return load_le_word(d + pos, n);
  return load_le(d + pos, n);
}

// The unsigned integer held little-endian in the first nbytes bytes (1..8),
// zero-extended. Never reads past the span or beyond 8 bytes.
inline std::uint64_t read_le_uint(std::span<const std::uint8_t> bytes, unsigned nbytes) {
  return load_le(bytes.data(), static_cast<unsigned>(std::min<std::size_t>({nbytes, 8, bytes.size()})));
}

// The u64 held little-endian in the first 8 bytes.
inline std::uint64_t read_le_u64(std::span<const std::uint8_t> bytes) { return read_le_uint(bytes, 8); }

// The value as a u32 address, size or count; nothing when it is 2^32 or more.
inline std::optional<std::uint32_t> address_from_u64(std::uint64_t value) {
  if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

// Stores v at p as little-endian bytes, over what was there; the caller has
// made room.
inline void store_le_u64(std::uint8_t* p, std::uint64_t v) {
  if constexpr (std::endian::native == std::endian::big) v = std::byteswap(v);
  std::memcpy(p, &v, 8);
}
inline void store_le_u32(std::uint8_t* p, std::uint32_t v) {
  if constexpr (std::endian::native == std::endian::big) v = std::byteswap(v);
  std::memcpy(p, &v, 4);
}

// Appends the low n bytes of v (n at most 8), lowest first.
inline void put_le(std::vector<std::uint8_t>& out, std::uint64_t v, unsigned n) {
  for (unsigned i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void put_le_u16(std::vector<std::uint8_t>& out, std::uint16_t v) { put_le(out, v, 2); }
inline void put_le_u32(std::vector<std::uint8_t>& out, std::uint32_t v) { put_le(out, v, 4); }
inline void put_le_u64(std::vector<std::uint8_t>& out, std::uint64_t v) { put_le(out, v, 8); }

// Appends the bytes of a text.
inline void put_text(std::vector<std::uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

// The bytes as text, without copying.
inline std::string_view as_text(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace qm
