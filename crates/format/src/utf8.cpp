#include "format/utf8.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace qm {

namespace {

// The number of bytes before the first one whose high bit is set in high,
// the high bits of 8 bytes in memory order.
unsigned first_high_byte(std::uint64_t high) {
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<unsigned>(std::countr_zero(high)) / 8;
  } else {
    return static_cast<unsigned>(std::countl_zero(high)) / 8;
  }
}

// Whether the bytes are valid UTF-8: the same verdict as the scan below, in
// fewer steps, without working out where a fault lies.
bool valid_utf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p != end) {
    if (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      const std::uint64_t high = word & 0x8080808080808080ull;
      if (high == 0) {
        p += 8;
        continue;
      }
      // Straight to the first byte with its high bit set.
      p += first_high_byte(high);
    }
    const unsigned b = *p;
    if (b < 0x80) {
      ++p;
      continue;
    }
    const std::ptrdiff_t left = end - p;
    if (b < 0xE0) {
      if (b < 0xC2 || left < 2 || (p[1] & 0xC0) != 0x80) return false;
      p += 2;
    } else if (b < 0xF0) {
      if (left < 3) return false;
      const unsigned lo = b == 0xE0 ? 0xA0 : 0x80;
      const unsigned hi = b == 0xED ? 0x9F : 0xBF;
      if (p[1] < lo || p[1] > hi || (p[2] & 0xC0) != 0x80) return false;
      p += 3;
    } else {
      if (b > 0xF4 || left < 4) return false;
      const unsigned lo = b == 0xF0 ? 0x90 : 0x80;
      const unsigned hi = b == 0xF4 ? 0x8F : 0xBF;
      if (p[1] < lo || p[1] > hi || (p[2] & 0xC0) != 0x80 || (p[3] & 0xC0) != 0x80) return false;
      p += 4;
    }
  }
  return true;
}

}  // namespace

bool is_utf8(std::string_view bytes) { return valid_utf8(bytes); }

std::optional<Error> check_utf8(std::string_view bytes) {
  if (valid_utf8(bytes)) return std::nullopt;
  // Invalid: find the first fault and describe it.
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    // Runs of ASCII eight bytes at a time.
    while (i + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, bytes.data() + i, 8);
      if ((word & 0x8080808080808080ull) != 0) break;
      i += 8;
    }
    if (i == n) break;
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    std::size_t follow = 0;
    std::uint8_t lo = 0x80;
    std::uint8_t hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
      follow = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      follow = 2;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      follow = 3;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      return Error("invalid utf-8 sequence of 1 bytes from index " + std::to_string(i));
    }
    for (std::size_t k = 1; k <= follow; ++k) {
      if (i + k >= n) {
        return Error("incomplete utf-8 byte sequence from index " + std::to_string(i));
      }
      const auto c = static_cast<std::uint8_t>(bytes[i + k]);
      const bool ok = k == 1 ? (c >= lo && c <= hi) : (c >= 0x80 && c <= 0xBF);
      if (!ok) {
        return Error("invalid utf-8 sequence of " + std::to_string(k) + " bytes from index " +
                     std::to_string(i));
      }
    }
    i += follow + 1;
  }
  return std::nullopt;
}

}  // namespace qm
