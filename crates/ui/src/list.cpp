#include "ui/list.h"

#include <algorithm>

namespace qm::ui {

void render_list(Buffer& buffer, Rect area, const List& list, ListState& state) {
  const std::size_t count = list.items.size();
  std::optional<std::size_t> selected;
  if (state.selected && count > 0) selected = std::min(*state.selected, count - 1);
  state.offset = count == 0 ? 0 : std::min(state.offset, count - 1);
  const std::size_t height = area.height;
  if (selected && height > 0) {
    if (*selected < state.offset) {
      state.offset = *selected;
    } else if (*selected >= state.offset + height) {
      state.offset = *selected + 1 - height;
    }
  }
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
    const auto room = static_cast<std::uint16_t>(area.width - (x - area.x));
    if (room > 0) buffer.set_line(x, y, list.items[i], room);
    if (selected && i == *selected) buffer.set_style(Rect{area.x, y, area.width, 1}, list.highlight_style);
  }
}

}  // namespace qm::ui
