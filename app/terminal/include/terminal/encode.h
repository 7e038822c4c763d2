// The bytes that bring the screen from one frame's cells to the next.
#pragma once

#include <string>

#include "ui/buffer.h"
#include "ui/style.h"

namespace qm::term {

// The SGR sequence that sets exactly this style after a reset: ESC "[0" and
// then ";1" bold, ";2" dim, ";4" underlined, ";7" reversed and the colour
// (palette 0..7: 30 + n, 8..15: 90 + n - 8, above: "38;5;n"), then "m".
// The plain style is ESC "[0m".
std::string sgr(const ui::Style& style);

// Appends to out every cell of next that differs from previous (same area;
// a previous of another area counts as blank), each after a cursor move
// ESC "[row;colH" (1-based) unless it follows the cell written just before
// it, and after the SGR of its style when that differs from the style in
// effect (the plain style at the start). The right half of a wide
// character is never written; a cell after a wide character that was
// replaced is written again. Writes no reset at the end.
void write_diff(const ui::Buffer& previous, const ui::Buffer& next, std::string& out);

}  // namespace qm::term
