// Styled text: a span is a run of text in one style, a line a row of spans.
// Widths are display cells on the terminal, as the buffer places them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/style.h"

namespace qm::ui {

namespace detail {
std::size_t text_width(std::string_view text);
}  // namespace detail

// Display cells that text takes when drawn: wide characters count 2,
// combining marks and control characters 0, every other character 1
// (an invalid byte draws as U+FFFD, 1 cell).
inline std::size_t display_width(std::string_view text) {
  // One printable ASCII byte, the symbol of most cells, without a call.
  if (text.size() == 1 && static_cast<unsigned char>(text[0]) - 0x20u < 0x5Fu) return 1;
  return detail::text_width(text);
}

struct Span {
  std::string text;
  Style style;

  bool operator==(const Span&) const = default;

  std::size_t width() const { return display_width(text); }
};

struct Line {
  std::vector<Span> spans;

  // One span in the given style.
  static Line raw(std::string text, Style style = {}) { return Line{{Span{std::move(text), style}}}; }

  bool operator==(const Line&) const = default;

  // Display cells of the whole line.
  std::size_t width() const;
  // The text of all spans, without styles.
  std::string text() const;
  Line& push(std::string text, Style style = {}) {
    spans.push_back(Span{std::move(text), style});
    return *this;
  }
};

}  // namespace qm::ui
