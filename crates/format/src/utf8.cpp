#include "format/utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace qm {

std::optional<Error> check_utf8(std::string_view bytes) {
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
