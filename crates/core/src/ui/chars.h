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
