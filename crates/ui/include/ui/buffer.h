// A grid of terminal cells, the surface every widget draws into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/rect.h"
#include "ui/style.h"
#include "ui/text.h"

namespace qm::ui {

// The zero-width characters (combining marks, joiners, variation selectors)
// that one cell keeps after its character, as terminals keep a few; later
// ones are dropped, so that a cell, and the bytes that write it, stay small
// whatever the text.
inline constexpr std::size_t MAX_ZERO_WIDTH = 8;

struct Cell {
  // One character, possibly followed by up to MAX_ZERO_WIDTH zero-width
  // characters (combining marks); " " when blank. Empty marks the right half of a wide character
  // in the cell before it: such a continuation cell is never written on its
  // own.
  std::string symbol = " ";
  Style style;

  bool operator==(const Cell&) const = default;

  bool is_continuation() const { return symbol.empty(); }
};

// Cells of `area`, addressed by absolute terminal coordinates (column, row).
// Nothing is ever written outside the area.
class Buffer {
 public:
  Buffer() = default;
  // Blank cells over area.
  explicit Buffer(Rect area);

  const Rect& area() const { return area_; }

  // Takes a new area; every cell becomes blank.
  void resize(Rect area);
  // Every cell becomes blank.
  void reset();

  // The cell at (column, row); outside the area, a blank cell that is
  // never stored (const) or nullptr (mutable).
  const Cell& cell(std::uint16_t column, std::uint16_t row) const;
  Cell* cell_mut(std::uint16_t column, std::uint16_t row);
  Style style_at(std::uint16_t column, std::uint16_t row) const { return cell(column, row).style; }

  // Draws text from (column, row) rightwards in style, using at most
  // max_width cells and never passing the area's right edge. A wide
  // character takes its cell and the next (a continuation cell) and is left
  // out entirely when both do not fit; a zero-width character joins the
  // cell drawn before it (none, or one that holds MAX_ZERO_WIDTH of them
  // already: it is dropped); control characters are not
  // drawn. Drawn cells take style as it is (not merged). Returns the column
  // after the last cell drawn.
  std::uint16_t set_string(std::uint16_t column, std::uint16_t row, std::string_view text, Style style,
                           std::uint16_t max_width = 65535);
  // The spans of line one after the other, each in its own style, within
  // max_width cells in all. Returns the column after the last cell drawn.
  std::uint16_t set_line(std::uint16_t column, std::uint16_t row, const Line& line,
                         std::uint16_t max_width = 65535);

  // Lays style over every cell of rect inside the area (Style::patch).
  void set_style(Rect rect, Style style);

  // The rows of region (default: the whole area) as text, one string per
  // row: cell symbols one after the other, continuation cells adding
  // nothing. to_text keeps trailing blanks, to_text_trimmed drops them.
  std::vector<std::string> to_text() const { return to_text(area_); }
  std::vector<std::string> to_text(Rect region) const;
  std::vector<std::string> to_text_trimmed() const { return to_text_trimmed(area_); }
  std::vector<std::string> to_text_trimmed(Rect region) const;

  // Cells row by row, top-left first (area.width * area.height of them).
  const std::vector<Cell>& cells() const { return cells_; }

 private:
  std::size_t index(std::uint16_t column, std::uint16_t row) const;
  // The cell drawn last by one set_string or set_line, which zero-width
  // characters join, and how many it holds.
  struct LastCell {
    Cell* cell = nullptr;
    std::size_t zero_width = 0;
  };

  // Draws the characters of text from column x (advanced past them) up to
  // the absolute column limit; false when a character did not fit.
  bool draw(unsigned& x, std::uint16_t row, std::string_view text, Style style, unsigned limit, LastCell& last);
  // Writes one character cell of the given width (1 or 2) at (column, row),
  // keeping wide characters whole: a wide character it partly covers becomes
  // blank.
  void put(std::uint16_t column, std::uint16_t row, std::string symbol, int width, Style style);

  Rect area_;
  std::vector<Cell> cells_;
};

}  // namespace qm::ui
