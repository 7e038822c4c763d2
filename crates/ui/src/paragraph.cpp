/*
 * Draws one line per row, starting at index scroll, until lines or rows run out; long lines are
 * cut.
 */
#include "ui/paragraph.h"

namespace qm::ui {

void render_paragraph(Buffer& buffer, Rect area, std::span<const Line> lines, std::uint16_t scroll) {
  if (area.empty()) return;
  for (std::size_t i = scroll, row = 0; i < lines.size() && row < area.height; ++i, ++row) {
    buffer.set_line(area.x, static_cast<std::uint16_t>(area.y + row), lines[i], area.width);
  }
}

}  // namespace qm::ui
