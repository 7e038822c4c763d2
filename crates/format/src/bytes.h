// Little-endian reads from byte buffers whose bounds the caller has checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace qm::detail {

inline std::uint16_t read_u16(std::span<const std::uint8_t> b, std::size_t at) {
  // Both bytes are promoted to int before the shift, so no bits are lost: 34 12 reads as 0x1234.
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// The casts come before the shifts; otherwise a top byte of 0x80 or more would reach int's sign
// bit.
inline std::uint32_t read_u32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

inline std::string_view as_text(std::span<const std::uint8_t> b) {
  return {reinterpret_cast<const char*>(b.data()), b.size()};
}

}  // namespace qm::detail
