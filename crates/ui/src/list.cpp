/*
 * Draws a scrolled list with an optional selected row. render_list first lets list_offset move the
 * stored offset just far enough to show the selection, then draws the rows from there, so
 * scrolling carries over between calls through ListState.
 */
#include "ui/list.h"

#include <algorithm>

namespace qm::ui {

namespace {

// The selected row, taken as the last one when it lies past it.
std::optional<std::size_t> selected_row(const ListState& state, std::size_t count) {
  if (!state.selected || count == 0) return std::nullopt;
  return std::min(*state.selected, count - 1);
}

}  // namespace

std::size_t list_offset(const ListState& state, std::size_t count, std::size_t height) {
  if (count == 0) return 0;
  const std::size_t offset = std::min(state.offset, count - 1);
  const std::optional<std::size_t> selected = selected_row(state, count);
  if (!selected || height == 0) return offset;
  if (*selected < offset) return *selected;
  // With selection 8, offset 4 and height 3 this gives 6, so rows 6 to 8 show.
  if (*selected >= offset + height) return *selected + 1 - height;
  return offset;
}

void render_list(Buffer& buffer, Rect area, const List& list, ListState& state) {
  const std::size_t count = list.items.size();
  const std::optional<std::size_t> selected = selected_row(state, count);
  const std::size_t height = area.height;
  // Stored before the empty check, so the offset is brought into range even when nothing is drawn.
  state.offset = list_offset(state, count, height);
  if (area.empty()) return;

  const auto symbol_width = static_cast<std::uint16_t>(std::min<std::size_t>(display_width(list.highlight_symbol), area.width));
  const std::string blank(symbol_width, ' ');
  for (std::size_t i = state.offset, row = 0; i < count && row < height; ++i, ++row) {
    const auto y = static_cast<std::uint16_t>(area.y + row);
    std::uint16_t x = area.x;
    if (selected) {
      const bool is_selected = i == *selected;
      buffer.set_string(x, y, is_selected ? list.highlight_symbol : blank, Style{}, symbol_width);
      x = static_cast<std::uint16_t>(x + symbol_width);
    }
    // Becomes 0 when the symbol fills the whole width.
    const auto room = static_cast<std::uint16_t>(area.width - (x - area.x));
    if (room > 0) buffer.set_line(x, y, list.items[i], room);
    // Must follow set_line, which replaces the cells' styles; the highlight is patched over them.
    if (selected && i == *selected) buffer.set_style(Rect{area.x, y, area.width, 1}, list.highlight_style);
  }
}

}  // namespace qm::ui
