// The few Unicode services that words, wrapping and title fitting share:
// the White_Space property and walking UTF-8 text one scalar value at a time.
//
// The text handed in is valid UTF-8 (the data loaders check it). A byte that
// does not start a complete sequence still reads as one scalar value, U+FFFD,
// one byte long, so that no input can make a walk stall or read past the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qm::unicode {

inline constexpr char32_t REPLACEMENT = U'\uFFFD';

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

struct Scalar {
  char32_t value = 0;
  std::uint8_t size = 0;  // bytes taken in the text; 0 only at the end
};

// The scalar value that starts at byte `at`; {0, 0} when at >= text.size().
Scalar decode(std::string_view text, std::size_t at);

// Number of scalar values in the text.
std::size_t count_scalars(std::string_view text);

// True when the text holds at least n scalar values; stops counting at n.
bool has_at_least_scalars(std::string_view text, std::size_t n);

// Byte length of the text's first n scalar values (the whole text when it
// holds fewer).
std::size_t prefix_size(std::string_view text, std::size_t n);

// Byte length of the text's leading white space.
std::size_t white_space_prefix(std::string_view text);

}  // namespace qm::unicode
