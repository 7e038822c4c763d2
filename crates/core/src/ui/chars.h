// Walking UTF-8 text one character at a time with its display width.
#pragma once

#include <cstddef>
#include <string_view>

#include <utf8proc.h>

namespace qm::ui::detail {

struct Char {
  std::string_view bytes;  // the character's UTF-8 (U+FFFD for an invalid byte)
  int width = 1;           // 0, 1 or 2 display cells
  bool control = false;    // a control character: never drawn
};

// Calls f(Char) for every character of text in order; f returns false to
// stop early.
template <typename F>
void for_each_char(std::string_view text, F&& f) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::size_t i = 0;
  while (i < text.size()) {
    // Most text is ASCII and Latin-1 letters, whose widths are known without
    // asking utf8proc: printable ASCII and U+00C0..U+00FF take one cell, the
    // ASCII controls none.
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      Char c;
      c.bytes = text.substr(i, 1);
      if (b < 0x20 || b == 0x7F) {
        c.control = true;
        c.width = 0;
      }
      i += 1;
      if (!f(c)) return;
      continue;
    }
    if (b == 0xC3 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
      Char c;
      c.bytes = text.substr(i, 2);
      i += 2;
      if (!f(c)) return;
      continue;
    }
    // The box-drawing block (U+2500..U+257F), which every frame's borders
    // use: one cell each.
    if (b == 0xE2 && i + 2 < text.size() && (text[i + 1] == '\x94' || text[i + 1] == '\x95') &&
        (static_cast<unsigned char>(text[i + 2]) & 0xC0) == 0x80) {
      Char c;
      c.bytes = text.substr(i, 3);
      i += 3;
      if (!f(c)) return;
      continue;
    }
    utf8proc_int32_t cp = 0;
    const auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + i),
                                    static_cast<utf8proc_ssize_t>(text.size() - i), &cp);
    Char c;
    if (n <= 0) {
      c.bytes = kReplacement;
      i += 1;
    } else {
      c.bytes = text.substr(i, static_cast<std::size_t>(n));
      i += static_cast<std::size_t>(n);
      if (utf8proc_category(cp) == UTF8PROC_CATEGORY_CC) {
        c.control = true;
        c.width = 0;
      } else {
        c.width = utf8proc_charwidth(cp);
        if (c.width > 2) c.width = 2;
        if (c.width < 0) c.width = 0;
      }
    }
    if (!f(c)) return;
  }
}

}  // namespace qm::ui::detail
