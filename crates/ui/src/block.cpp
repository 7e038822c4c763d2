#include "ui/block.h"

#include <string_view>

namespace qm::ui {

namespace {

// The border symbol of the cell at (dx, dy) in a w x h rectangle; the top
// row and the left column win where sides coincide.
std::string_view border_symbol(unsigned dx, unsigned dy, unsigned w, unsigned h) {
  const bool top = dy == 0;
  const bool bottom = !top && dy == h - 1;
  const bool left = dx == 0;
  const bool right = !left && dx == w - 1;
  if (top) return left ? "┌" : right ? "┐" : "─";
  if (bottom) return left ? "└" : right ? "┘" : "─";
  return "│";
}

}  // namespace

void render_block(Buffer& buffer, Rect area, const Block& block) {
  if (area.empty()) return;
  const unsigned w = area.width;
  const unsigned h = area.height;
  for (unsigned dy = 0; dy < h; ++dy) {
    const bool edge_row = dy == 0 || dy == h - 1;
    for (unsigned dx = 0; dx < w; ++dx) {
      if (!edge_row && dx != 0 && dx != w - 1) {
        dx = w - 2;  // jump to the right border
        continue;
      }
      const auto column = static_cast<std::uint16_t>(area.x + dx);
      const auto row = static_cast<std::uint16_t>(area.y + dy);
      if (!buffer.area().contains(column, row)) continue;
      buffer.set_string(column, row, border_symbol(dx, dy, w, h), block.border_style, 1);
    }
  }
  if (w > 2 && !block.title.spans.empty()) {
    buffer.set_line(static_cast<std::uint16_t>(area.x + 1), area.y, block.title, static_cast<std::uint16_t>(w - 2));
  }
}

}  // namespace qm::ui
