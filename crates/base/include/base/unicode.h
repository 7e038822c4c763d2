// The White_Space property, which words, wrapping and title fitting share.
#pragma once

#include <cstddef>
#include <string_view>

namespace qm::unicode {

// True for exactly the 25 White_Space code points: U+0009..U+000D, U+0020,
// U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F
// and U+3000.
constexpr bool is_white_space(char32_t c) {
  if (c <= 0x20) return c == 0x20 || (c >= 0x09 && c <= 0x0D);
  if (c < 0x85) return false;
  if (c <= 0xA0) return c == 0x85 || c == 0xA0;
  if (c < 0x1680) return false;
  if (c == 0x1680) return true;
  if (c >= 0x2000 && c <= 0x200A) return true;
  return c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Byte length of the text's leading white space (bytes that form no
// character are not white space).
std::size_t white_space_prefix(std::string_view text);

}  // namespace qm::unicode
