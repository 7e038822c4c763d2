// A list of one-line rows with a selection marked by a symbol and a
// highlight style.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ui/buffer.h"
#include "ui/rect.h"
#include "ui/style.h"
#include "ui/text.h"

namespace qm::ui {

struct ListState {
  std::optional<std::size_t> selected;
  std::size_t offset = 0;  // the first row shown
};

struct List {
  std::vector<Line> items;
  std::string highlight_symbol;  // e.g. "> "
  Style highlight_style;
};

// The first row that render_list shows of `count` rows in an area `height`
// rows high: state.offset (at most the last row), moved so that the selected
// row shows: up to it when it lies above, else so that it is the last row
// shown when it lies below. A selection past the last row counts as the
// last row; with no rows, or no room, there is nothing to move to.
std::size_t list_offset(const ListState& state, std::size_t count, std::size_t height);

// Draws the rows of list into area, one per row, from the row list_offset
// gives, which is stored back in state.offset. With a selection every row
// starts after a blank prefix
// as wide as the symbol, the selected one after the symbol itself, and the
// highlight style is laid over the selected row's whole width in area.
// Without a selection (or without rows) there is no symbol column.
void render_list(Buffer& buffer, Rect area, const List& list, ListState& state);

}  // namespace qm::ui
