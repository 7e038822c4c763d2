/*
 * Steps through UTF-8 one scalar at a time, tests scalars for white space and counts them. The
 * counting functions do not decode: they count the bytes that are not continuation bytes, so they
 * do no validation.
 */
#include "core/text.h"

#include <cstdint>

namespace qm {

bool is_white_space(char32_t c) {
  if (c <= 0x20) return c == 0x20 || (c >= 0x09 && c <= 0x0D);
  if (c < 0x85) return false;
  switch (c) {
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

namespace {

constexpr Decoded kReplacement{0xFFFD, 1};

bool is_continuation(std::uint8_t b) { return (b & 0xC0) == 0x80; }

}  // namespace

// Needs i < text.size(), as the lead byte is read unchecked. Malformed input gives length 1, so a
// caller that steps by the length always moves on and tries again at the next byte.
Decoded decode_utf8(std::string_view text, std::size_t i) {
  const auto b0 = static_cast<std::uint8_t>(text[i]);
  if (b0 < 0x80) return {b0, 1};
  std::size_t len = 0;
  char32_t c = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
    c = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    c = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    c = b0 & 0x07;
  } else {
    return kReplacement;
  }
  if (text.size() - i < len) return kReplacement;
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<std::uint8_t>(text[i + k]);
    if (!is_continuation(b)) return kReplacement;
    c = (c << 6) | (b & 0x3F);
  }
  // The bytes E0 80 80 pass the checks above but give c = 0, and F4 90 80 80 gives 0x110000.
  const bool overlong = (len == 3 && c < 0x800) || (len == 4 && c < 0x10000);
  if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
  return {c, len};
}

std::size_t count_scalars(std::string_view text) {
  std::size_t n = 0;
  for (char ch : text) n += !is_continuation(static_cast<std::uint8_t>(ch));
  return n;
}

bool has_at_least_scalars(std::string_view text, std::size_t n) {
  if (n == 0) return true;
  std::size_t seen = 0;
  for (char ch : text) {
    if (!is_continuation(static_cast<std::uint8_t>(ch)) && ++seen >= n) return true;
  }
  return false;
}

}  // namespace qm
