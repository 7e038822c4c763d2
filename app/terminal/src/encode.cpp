/*
 * Turns a finished cell buffer into terminal bytes. The diff walks the new frame row by row beside
 * the previous one and appends a cursor move, a style and a symbol where a cell has to be written,
 * asking for a style sequence only when the style changes. It takes the terminal to be in the
 * default style at the start and leaves the last written style active, so the caller has to reset
 * it.
 */
#include "terminal/encode.h"

#include <algorithm>
#include <charconv>
#include <cstddef>

#include "ui/text.h"

namespace qm::term {

namespace {

void append_number(std::string& out, unsigned n) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

}  // namespace

std::string sgr(const ui::Style& style) {
  using ui::Modifier;
  // The leading 0 resets everything, so a sequence never depends on the style set before it.
  std::string out = "\x1b[0";
  if (style.has(Modifier::Bold)) out += ";1";
  if (style.has(Modifier::Dim)) out += ";2";
  if (style.has(Modifier::Underlined)) out += ";4";
  if (style.has(Modifier::Reversed)) out += ";7";
  if (style.fg) {
    const unsigned n = static_cast<unsigned>(*style.fg);
    if (n < 8) {
      out += ';';
      append_number(out, 30 + n);
    } else if (n < 16) {
      out += ';';
      // Colour 8 gives 90 and 15 gives 97; from 16 on the indexed form is needed.
      append_number(out, 90 + n - 8);
    } else {
      out += ";38;5;";
      append_number(out, n);
    }
  }
  out += "m";
  return out;
}

void write_diff(const ui::Buffer& previous, const ui::Buffer& next, std::string& out) {
  const ui::Rect area = next.area();
  const ui::Cell blank;
  // Cells of different areas do not line up, so each new cell is compared with a blank. Blank
  // cells are then not written, which is right only if the screen is blank already.
  const bool comparable = previous.area() == area;
  ui::Style current;
  bool have_last = false;
  std::uint16_t last_x = 0;
  std::uint16_t last_y = 0;
  for (std::uint16_t y = area.y; y < area.bottom(); ++y) {
    std::size_t to_skip = 0;      // cells still covered by a wide character written in this row
    std::size_t invalidated = 0;  // cells to write again after a wide character changed
    const ui::Cell* now_row = next.cells().data() + std::size_t{static_cast<std::uint16_t>(y - area.y)} * area.width;
    const ui::Cell* before_row =
        comparable ? previous.cells().data() + std::size_t{static_cast<std::uint16_t>(y - area.y)} * area.width : nullptr;
    for (std::uint16_t x = area.x; x < area.right(); ++x) {
      const ui::Cell& now = now_row[x - area.x];
      const ui::Cell& before = comparable ? before_row[x - area.x] : blank;
      if (to_skip == 0 && (now != before || invalidated > 0) && !(now.is_continuation() && now == before)) {
        // A wide character at x 0 leaves last_x at 0, so the next cell written, at x 2, gets a
        // move of its own.
        if (!(have_last && y == last_y && x == last_x + 1)) {
          out += "\x1b[";
          append_number(out, unsigned{y} + 1);
          out += ';';
          append_number(out, unsigned{x} + 1);
          out += 'H';
        }
        if (now.style != current) {
          out += sgr(now.style);
          current = now.style;
        }
        out += now.is_continuation() ? std::string_view(" ") : std::string_view(now.symbol);
        have_last = true;
        last_x = x;
        last_y = y;
      }
      const std::size_t now_width = ui::display_width(now.symbol);
      const std::size_t before_width = ui::display_width(before.symbol);
      to_skip = now_width > 0 ? now_width - 1 : (to_skip > 0 ? to_skip - 1 : 0);
      // With "a" over "中" the widths are 1 and 2, so invalidated becomes 1 and the next cell is
      // written even if it compares equal.
      const std::size_t affected = std::max({now_width, before_width, invalidated});
      invalidated = affected > 0 ? affected - 1 : 0;
    }
  }
}

}  // namespace qm::term
