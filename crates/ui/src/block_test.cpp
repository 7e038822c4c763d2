/*
 * Checks render_block by drawing into a small Buffer and comparing its text and cell styles, then
 * Rect::inner at its limits. The cases cover the frame, a title cut to fit, and rectangles too
 * small for a full frame or partly outside the buffer.
 */
#include "ui/block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::ui {
namespace {

using Rows = std::vector<std::string>;

TEST(Block, DrawsFourBordersAndLeavesTheInside) {
  Buffer b(Rect{0, 0, 5, 4});
  // The text goes in before the frame, so its survival shows that render_block leaves the inner
  // cells alone.
  b.set_string(1, 1, "xyz", Style{});
  render_block(b, b.area(), Block{{}, fg(Color::DarkGray)});
  EXPECT_EQ(b.to_text(), (Rows{"┌───┐", "│xyz│", "│   │", "└───┘"}));
  EXPECT_EQ(b.style_at(0, 0), fg(Color::DarkGray));
  EXPECT_EQ(b.style_at(4, 2), fg(Color::DarkGray));
  EXPECT_EQ(b.style_at(1, 1), Style{});
  EXPECT_EQ(Block::inner(b.area()), (Rect{1, 1, 3, 2}));
}

TEST(Block, TitleIsCutAtWidthMinusTwoAndKeepsItsStyle) {
  Buffer b(Rect{0, 0, 12, 3});
  const Style cyan = fg(Color::Cyan);
  render_block(b, b.area(), Block{Line::raw(" matches (type to search) ", cyan), Style{}});
  // Width 12 leaves 12 - 2 = 10 cells for the title, and " matches (" fills them exactly.
  EXPECT_EQ(b.to_text()[0], "┌ matches (┐");
  EXPECT_EQ(b.style_at(1, 0), cyan);
  EXPECT_EQ(b.style_at(10, 0), cyan);
  EXPECT_EQ(b.style_at(11, 0), Style{});

  // A short title leaves the rest of the border; a wide character that
  // does not fit before the corner is left out whole.
  Buffer c(Rect{0, 0, 6, 2});
  render_block(c, c.area(), Block{Line::raw("a"), Style{}});
  EXPECT_EQ(c.to_text(), (Rows{"┌a───┐", "└────┘"}));
  render_block(c, c.area(), Block{Line::raw("ab中"), Style{}});
  EXPECT_EQ(c.to_text()[0], "┌ab中┐");
  c.reset();
  // Width 5 leaves three title cells: "ab" takes two, the wide character needs two more, so the
  // border drawn earlier stays in the third.
  render_block(c, Rect{0, 0, 5, 2}, Block{Line::raw("ab中"), Style{}});
  EXPECT_EQ(c.to_text()[0], "┌ab─┐ ");
}

TEST(Block, SmallRectanglesDrawWhatFits) {
  struct Case {
    Rect area;
    Rows rows;
  };
  const Case cases[] = {
      {Rect{0, 0, 0, 3}, {"    ", "    ", "    "}},
      {Rect{0, 0, 3, 0}, {"    ", "    ", "    "}},
      {Rect{0, 0, 1, 1}, {"┌   ", "    ", "    "}},
      {Rect{0, 0, 1, 3}, {"┌   ", "│   ", "└   "}},
      {Rect{0, 0, 3, 1}, {"┌t┐ ", "    ", "    "}},
      {Rect{0, 0, 2, 2}, {"┌┐  ", "└┘  ", "    "}},
      // Partly outside the buffer: only the cells inside are drawn.
      {Rect{2, 1, 5, 5}, {"    ", "  ┌t", "  │ "}},
  };
  for (const auto& c : cases) {
    Buffer b(Rect{0, 0, 4, 3});
    render_block(b, c.area, Block{Line::raw("title"), Style{}});
    EXPECT_EQ(b.to_text(), c.rows) << c.area.x << "," << c.area.y << " " << c.area.width << "x" << c.area.height;
  }
}

TEST(Rect, InnerSaturates) {
  EXPECT_EQ((Rect{2, 3, 10, 5}.inner()), (Rect{3, 4, 8, 3}));
  EXPECT_EQ((Rect{0, 0, 1, 1}.inner()), (Rect{1, 1, 0, 0}));
  EXPECT_EQ((Rect{0, 0, 2, 0}.inner()), (Rect{1, 1, 0, 0}));
  // The corner cannot move past 65535, but the size still shrinks by two, from 5 to 3.
  EXPECT_EQ((Rect{65535, 65535, 5, 5}.inner()), (Rect{65535, 65535, 3, 3}));
}

}  // namespace
}  // namespace qm::ui
