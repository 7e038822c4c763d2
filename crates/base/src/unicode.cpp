/*
 * Measures leading white space in bytes, decoding one scalar value at a time until another
 * character or the end.
 */
#include "base/unicode.h"

#include "base/utf8.h"

namespace qm::unicode {

std::size_t white_space_prefix(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const utf8::Scalar s = utf8::decode_or_replace(text, at);
    if (!is_white_space(s.value)) break;
    at += s.size;
  }
  return at;
}

}  // namespace qm::unicode
