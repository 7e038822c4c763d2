// Lines of text drawn into a rectangle, scrolled vertically, never wrapped.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "ui/buffer.h"
#include "ui/rect.h"
#include "ui/text.h"

namespace qm::ui {

struct Paragraph {
  std::vector<Line> lines;
  std::uint16_t scroll = 0;  // lines skipped at the top
};

// Line scroll + i goes to row area.y + i, from the left edge; a line wider
// than the area is cut at its right edge. Cells the lines do not reach are
// left as they are.
void render_paragraph(Buffer& buffer, Rect area, std::span<const Line> lines, std::uint16_t scroll);
inline void render_paragraph(Buffer& buffer, Rect area, const Paragraph& paragraph) {
  render_paragraph(buffer, area, paragraph.lines, paragraph.scroll);
}

}  // namespace qm::ui
