/*
 * Checks that paragraphs start at the scroll position, are cut at the area's edges and keep the
 * styles of their spans. Both ways of calling render_paragraph are used, with a Paragraph and with
 * separate lines and scroll.
 */
#include "ui/paragraph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/block.h"

namespace qm::ui {
namespace {

using Rows = std::vector<std::string>;

std::vector<Line> numbered(int n) {
  std::vector<Line> lines;
  for (int i = 0; i < n; ++i) lines.push_back(Line::raw("line " + std::to_string(i)));
  return lines;
}

TEST(Paragraph, ScrollsAndCutsAtTheRightEdge) {
  Buffer b(Rect{0, 0, 8, 4});
  render_block(b, b.area(), Block{});
  render_paragraph(b, b.area().inner(), Paragraph{numbered(5), 2});
  EXPECT_EQ(b.to_text(), (Rows{"┌──────┐", "│line 2│", "│line 3│", "└──────┘"}));

  Buffer c(Rect{0, 0, 4, 2});
  render_paragraph(c, c.area(), numbered(5), 0);
  EXPECT_EQ(c.to_text(), (Rows{"line", "line"}));
}

TEST(Paragraph, ScrollPastTheEndDrawsNothingAndEmptyAreasAreFine) {
  Buffer b(Rect{0, 0, 6, 2});
  // Scroll equals the number of lines, the first value at which nothing is left to draw.
  render_paragraph(b, b.area(), numbered(3), 3);
  EXPECT_EQ(b.to_text_trimmed(), (Rows{"", ""}));
  render_paragraph(b, Rect{0, 0, 0, 2}, numbered(3), 0);
  render_paragraph(b, Rect{0, 0, 6, 0}, numbered(3), 0);
  EXPECT_EQ(b.to_text_trimmed(), (Rows{"", ""}));
  render_paragraph(b, b.area(), numbered(3), 65535);
  EXPECT_EQ(b.to_text_trimmed(), (Rows{"", ""}));
}

TEST(Paragraph, KeepsSpanStyles) {
  Buffer b(Rect{0, 0, 6, 1});
  Line line;
  line.push("- ").push("word", Style{}.add(Modifier::Underlined));
  render_paragraph(b, b.area(), std::vector<Line>{line}, 0);
  EXPECT_EQ(b.to_text(), (Rows{"- word"}));
  EXPECT_EQ(b.style_at(1, 0), Style{});
  // "- " takes columns 0 and 1, so the underlined word starts at 2.
  EXPECT_TRUE(b.style_at(2, 0).has(Modifier::Underlined));
}

}  // namespace
}  // namespace qm::ui
