/*
 * Measures text in display cells and joins the spans of a line. Widths come from the same
 * for_each_char that Buffer draws with, so the two agree.
 */
#include "ui/text.h"

#include "chars.h"

namespace qm::ui {

std::size_t detail::text_width(std::string_view text) {
  // Printable ASCII, most of all text, takes a cell a byte.
  std::size_t ascii = 0;
  while (ascii < text.size()) {
    const auto b = static_cast<unsigned char>(text[ascii]);
    if (b < 0x20 || b >= 0x7F) break;
    ++ascii;
  }
  if (ascii == text.size()) return ascii;
  std::size_t width = ascii;
  // For "a\tb" the loop above counts 1, then the tab adds 0 and "b" adds 1.
  detail::for_each_char(text.substr(ascii), [&](const detail::Char& c) {
    width += static_cast<std::size_t>(c.width);
    return true;
  });
  return width;
}

std::size_t Line::width() const {
  std::size_t width = 0;
  for (const auto& span : spans) width += span.width();
  return width;
}

std::string Line::text() const {
  std::string out;
  for (const auto& span : spans) out += span.text;
  return out;
}

}  // namespace qm::ui
