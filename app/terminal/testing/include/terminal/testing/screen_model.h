// A model of the terminal screen for tests and fuzzing: it takes the bytes
// the program writes and keeps the cells they leave, as a terminal does.
//
//   term::ScreenModel screen(80, 24);
//   screen.feed(output);
//   screen.row(0); screen.at(3, 1).style; screen.unexpected();
//
// It follows cursor moves (ESC [ row ; col H), the clear (ESC [ 2 J), the
// SGR styles the program sets (reset, bold, dim, underlined, reversed,
// palette colours) and text: a wide character takes its cell and the next,
// a zero-width character joins the cell written just before it, and a
// character that does not fit before the right edge wraps to the next row
// (scrolling the screen at the bottom), as with auto-wrap. Mode sequences
// (ESC [ ? ... h or l) change no cell.
//
// What terminals do not agree on is marked unknown: every cell after a size
// change, until a clear, and the other half of a wide character that is
// partly overwritten. Anything the program never writes (another control
// byte or escape sequence, another SGR parameter, invalid UTF-8, a
// zero-width character after a cursor move) is counted as unexpected and
// changes nothing. Cells are stored only where they have been written, so
// that any size can be modelled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "input/size.h"
#include "ui/rect.h"
#include "ui/style.h"

namespace qm::term {

class ScreenModel {
 public:
  struct Cell {
    std::string symbol = " ";  // empty: the right half of a wide character
    ui::Style style;
    bool unknown = false;
    bool operator==(const Cell&) const = default;
  };

  // A blank screen: the alternate screen as a program finds it.
  ScreenModel(std::uint16_t cols, std::uint16_t rows);

  // Output bytes; a sequence or character split between calls is unexpected.
  void feed(std::string_view bytes);
  // The terminal takes another size: every cell becomes unknown and the
  // cursor stays where it was, within the new size.
  void resize(std::uint16_t cols, std::uint16_t rows);

  Size size() const { return {cols_, rows_}; }
  // The cell at (col, row); outside the screen a blank one.
  const Cell& at(std::uint16_t col, std::uint16_t row) const;
  // Whether every cell outside area is blank and known.
  bool blank_outside(ui::Rect area) const;
  // The bytes fed that a terminal would not take as the program means them.
  std::size_t unexpected() const { return unexpected_; }

  // Row r as text (the right half of a wide character adds nothing),
  // trailing blanks removed; cell (col, r)'s symbol.
  std::string row(std::uint16_t r) const;
  std::string cell(std::uint16_t col, std::uint16_t r) const { return at(col, r).symbol; }
  std::vector<std::string> rows() const;
  // Whether any row holds text.
  bool contains(std::string_view text) const;

 private:
  // Reads one escape sequence from s[i] (an ESC); gives the index after it.
  std::size_t escape(std::string_view s, std::size_t i);
  void select_graphic_rendition(std::string_view params);
  void print(std::string_view symbol, int width);
  Cell& cell_mut(std::uint16_t col, std::uint16_t row);
  void mark_unknown(std::uint16_t col, std::uint16_t row);
  void scroll_up();
  void clear();

  std::uint16_t cols_;
  std::uint16_t rows_;
  std::uint32_t x_ = 0;  // may stand just past the right edge after a write
  std::uint16_t y_ = 0;
  ui::Style style_;
  // The cell written last, for zero-width characters; none after a move.
  bool has_last_ = false;
  std::uint16_t last_x_ = 0;
  std::uint16_t last_y_ = 0;
  // Rows from the top, each as long as its cells written so far; the cells
  // beyond are fill_.
  std::vector<std::vector<Cell>> lines_;
  Cell fill_;
  std::size_t unexpected_ = 0;
};

}  // namespace qm::term
