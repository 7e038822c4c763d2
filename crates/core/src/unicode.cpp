/*
 * Decodes UTF-8 one scalar value at a time and builds counting, prefix and white-space helpers on
 * that. Malformed input costs one byte per replacement, so the loops here advance at every step
 * and stop at the end of the text.
 */
#include "core/unicode.h"

namespace qm::unicode {

namespace {

bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

Scalar decode(std::string_view text, std::size_t at) {
  if (at >= text.size()) return {};
  const auto b0 = static_cast<unsigned char>(text[at]);
  if (b0 < 0x80) return {b0, 1};
  std::size_t follow = 0;
  char32_t value = 0;
  char32_t min = 0;
  // C0 and C1 could only begin overlong forms, so they fall to the last branch along with stray
  // continuation bytes.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    follow = 1;
    value = b0 & 0x1F;
    min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    follow = 2;
    value = b0 & 0x0F;
    min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    follow = 3;
    value = b0 & 0x07;
    min = 0x10000;
  } else {
    return {REPLACEMENT, 1};
  }
  if (text.size() - at <= follow) return {REPLACEMENT, 1};
  for (std::size_t k = 1; k <= follow; ++k) {
    const auto b = static_cast<unsigned char>(text[at + k]);
    if (!is_continuation(b)) return {REPLACEMENT, 1};
    value = (value << 6) | (b & 0x3F);
  }
  // Rejects overlong forms, surrogates and values past the Unicode range: E0 80 AF decodes to
  // 0x2F, below the 0x800 minimum for three bytes.
  if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return {REPLACEMENT, 1};
  }
  return {value, static_cast<std::uint8_t>(follow + 1)};
}

std::size_t count_scalars(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t at = 0; at < text.size(); at += decode(text, at).size) ++n;
  return n;
}

// Stops after n scalars, so a long text is not decoded to its end.
bool has_at_least_scalars(std::string_view text, std::size_t n) {
  std::size_t at = 0;
  for (; n > 0 && at < text.size(); --n) at += decode(text, at).size;
  return n == 0;
}

std::size_t prefix_size(std::string_view text, std::size_t n) {
  std::size_t at = 0;
  for (; n > 0 && at < text.size(); --n) at += decode(text, at).size;
  return at;
}

std::size_t white_space_prefix(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const Scalar s = decode(text, at);
    if (!is_white_space(s.value)) break;
    at += s.size;
  }
  return at;
}

}  // namespace qm::unicode
