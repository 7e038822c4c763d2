// A bordered block: all four borders in the plain line set and a title on
// the top border.
#pragma once

#include "ui/buffer.h"
#include "ui/rect.h"
#include "ui/style.h"
#include "ui/text.h"

namespace qm::ui {

struct Block {
  Line title;          // empty: no title
  Style border_style;  // the style of the border cells

  // The inside: the rectangle less one cell on every side.
  static Rect inner(Rect area) { return area.inner(); }
};

// Draws the border of area: ┌ ┐ └ ┘ at the corners, ─ along the top and
// bottom rows, │ down the left and right columns, all in border_style. In a
// rectangle 1 cell wide or high the top and the left side win (a single row
// is ┌──┐, a single column ┌││└, a single cell ┌). The title is drawn over
// the top border from the cell right of the top-left corner, at most
// width - 2 cells (the rest is cut), its spans in their own styles. The
// inside is left as it is.
void render_block(Buffer& buffer, Rect area, const Block& block);

}  // namespace qm::ui
