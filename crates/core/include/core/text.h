// Small Unicode text services over UTF-8: white-space classification, one
// decoding step and counting of scalar values.
#pragma once

#include <cstddef>
#include <string_view>

namespace qm {

// The 25 code points with the Unicode White_Space property.
bool is_white_space(char32_t c);

struct Decoded {
  char32_t scalar = 0;
  std::size_t length = 0;  // bytes taken, at least 1 while bytes remain
};

// Decodes the character at byte offset i of text (i < text.size()). Text is
// expected to be valid UTF-8; a malformed byte is taken alone as U+FFFD, so
// a walk always moves forward and never reads past the end.
Decoded decode_utf8(std::string_view text, std::size_t i);

// Number of Unicode scalar values in valid UTF-8 text (the bytes that are
// not continuation bytes).
std::size_t count_scalars(std::string_view text);

// True when text holds at least n scalar values; stops counting at n.
bool has_at_least_scalars(std::string_view text, std::size_t n);

}  // namespace qm
