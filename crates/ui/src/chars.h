// Walking UTF-8 text one character at a time with its display width.
#pragma once

#include <cstddef>
#include <string_view>

#include <utf8proc.h>

#include "base/utf8.h"

namespace qm::ui::detail {

struct Char {
  std::string_view bytes;  // the character's UTF-8 (U+FFFD for an invalid byte)
  int width = 1;           // 0, 1 or 2 display cells
  bool control = false;    // a control character: never drawn
};

// Calls f(Char) for every character of text in order, a byte that starts no
// whole character read as U+FFFD; f returns false to stop early.
template <typename F>
void for_each_char(std::string_view text, F&& f) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::size_t i = 0;
  while (i < text.size()) {
    const utf8::Scalar s = utf8::decode_or_replace(text, i);
    const char32_t cp = s.value;
    Char c;
    c.bytes = text.substr(i, s.size);
    i += s.size;
    if (cp < 0x80) {
      if (cp < 0x20 || cp == 0x7F) {
        c.control = true;
        c.width = 0;
      }
    } else if (s.size == 1) {
      c.bytes = kReplacement;  // in place of an invalid byte
    } else if ((cp < 0xC0 || cp > 0xFF) && (cp < 0x2500 || cp > 0x257F)) {
      // Most text is ASCII and Latin-1 letters, and every frame's borders
      // are box drawing (U+2500..U+257F): those take one cell without
      // asking utf8proc.
      const auto u = static_cast<utf8proc_int32_t>(cp);
      if (utf8proc_category(u) == UTF8PROC_CATEGORY_CC) {
        c.control = true;
        c.width = 0;
      } else {
        c.width = utf8proc_charwidth(u);
        if (c.width > 2) c.width = 2;
        if (c.width < 0) c.width = 0;
      }
    }
    if (!f(c)) return;
  }
}

}  // namespace qm::ui::detail
