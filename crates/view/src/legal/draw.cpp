/*
 * Draws one legal document in a bordered block, choosing the title by the area's width and
 * wrapping the body to the inside before scrolling it.
 */
#include <string>
#include <vector>

#include "ui/block.h"
#include "ui/paragraph.h"
#include "view/legal.h"
#include "view/titles.h"

namespace qm::legal {

void draw(ui::Frame& frame, LegalView& view, ui::Rect area) {
  const Document& doc = document(view.doc);
  const std::array<std::string, 3> titles = document_titles(doc);
  ui::render_block(frame.buffer, area, ui::Block{ui::Line::raw(std::string(view::pick_title(titles, area.width))), {}});

  std::vector<ui::Line> lines;
  for (std::string& text : wrap(doc.body, wrap_width(area))) lines.push_back(ui::Line::raw(std::move(text)));
  // The clamped offset is stored back in the view, so it comes down when a wider area wraps the
  // text into fewer lines.
  view.scroll = clamp_scroll(view.scroll, lines.size(), area);
  ui::render_paragraph(frame.buffer, ui::Block::inner(area), lines, view.scroll);
}

}  // namespace qm::legal
