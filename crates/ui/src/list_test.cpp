/*
 * Checks which rows a list shows for a given selection, offset and height, and how the highlight
 * is drawn over them. Some tests call list_offset directly, while others render into a Buffer and
 * read text, styles and the updated ListState back. split_top is tested here as well.
 */
#include "ui/list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/block.h"
#include "ui/split.h"

namespace qm::ui {
namespace {

using Rows = std::vector<std::string>;

// Rows are named "r0", "r1" and so on, so the text shows which index was drawn.
List rows(int n, Style highlight = modifier(Modifier::Reversed)) {
  List list{{}, "> ", highlight};
  for (int i = 0; i < n; ++i) list.items.push_back(Line::raw(std::to_string(i).insert(0, 1, 'r')));
  return list;
}

TEST(List, SelectionBelowTheFirstPageIsTheLastRowShown) {
  Buffer b(Rect{0, 0, 8, 12});
  render_block(b, b.area(), Block{});
  ListState state{30, 0};
  // The frame leaves 10 rows. Row 30 must be the last of them, so the first is 30 + 1 - 10 = 21.
  render_list(b, b.area().inner(), rows(40), state);
  const auto text = b.to_text_trimmed(b.area().inner());
  ASSERT_EQ(text.size(), 10u);
  EXPECT_EQ(text.front(), "  r21");
  EXPECT_EQ(text.back(), "> r30");
  EXPECT_EQ(state.offset, 21u);
}

TEST(List, SelectionOnTheFirstPageShowsTheFirstRows) {
  struct Case {
    std::size_t selected;
    std::string first, last;
  };
  // Five rows in a height of three: selecting 2 needs no scrolling, 3 moves the offset to 1, and
  // 99 counts as row 4 and moves it to 2.
  for (const auto& c : {Case{0, "> r0", "  r2"}, Case{2, "  r0", "> r2"}, Case{3, "  r1", "> r3"},
                        Case{99, "  r2", "> r4"}}) {
    Buffer b(Rect{0, 0, 6, 3});
    ListState state{c.selected, 0};
    render_list(b, b.area(), rows(5), state);
    const auto text = b.to_text_trimmed();
    EXPECT_EQ(text.front(), c.first) << c.selected;
    EXPECT_EQ(text.back(), c.last) << c.selected;
  }
}

TEST(List, OffsetMovesOnlyAsFarAsTheSelectionNeeds) {
  struct Case {
    ListState state;
    std::size_t count, height, offset;
  };
  // Each case gives the selection and old offset, then count, height and the expected offset. With
  // no height the offset is kept, and with no rows it becomes 0.
  for (const Case& c : {Case{{std::nullopt, 7}, 10, 3, 7},  // no selection: kept
                        Case{{std::nullopt, 30}, 10, 3, 9},  // at most the last row
                        Case{{5, 4}, 10, 3, 4},              // already shown
                        Case{{2, 4}, 10, 3, 2},              // above: up to it
                        Case{{8, 4}, 10, 3, 6},              // below: the last row shown
                        Case{{99, 0}, 10, 3, 7},             // past the end: the last row
                        Case{{8, 4}, 10, 0, 4},              // no room
                        Case{{8, 4}, 0, 3, 0}}) {            // no rows
    EXPECT_EQ(list_offset(c.state, c.count, c.height), c.offset)
        << c.state.offset << " " << c.count << " " << c.height;
  }
}

TEST(List, HighlightCoversTheWholeInsideRowOverTheRowStyles) {
  Buffer b(Rect{0, 0, 12, 4});
  render_block(b, b.area(), Block{});
  List list{{}, "> ", modifier(Modifier::Reversed)};
  Line pair;
  pair.push("ab").push(" ~> ", fg(Color::DarkGray)).push("c", fg(Color::Cyan));
  list.items = {Line::raw("x"), pair};
  ListState state{1, 0};
  render_list(b, b.area().inner(), list, state);
  EXPECT_EQ(b.to_text(), (Rows{"┌──────────┐", "│  x       │", "│> ab ~> c │", "└──────────┘"}));
  // Columns 1 to 10 are the inside of the frame, including the blank after "c", so the highlight
  // must cover more than the text.
  for (std::uint16_t x = 1; x <= 10; ++x) {
    EXPECT_TRUE(b.style_at(x, 2).has(Modifier::Reversed)) << x;
    EXPECT_FALSE(b.style_at(x, 1).has(Modifier::Reversed)) << x;
  }
  EXPECT_FALSE(b.style_at(0, 2).has(Modifier::Reversed));
  EXPECT_FALSE(b.style_at(11, 2).has(Modifier::Reversed));
  // The symbol takes columns 1 and 2, "ab" 3 and 4, and the grey arrow starts at 5. Its colour
  // stays because the highlight sets none.
  EXPECT_EQ(b.style_at(5, 2), fg(Color::DarkGray).add(Modifier::Reversed));
  EXPECT_EQ(b.style_at(9, 2), fg(Color::Cyan).add(Modifier::Reversed));

  // An empty highlight style draws only the symbol.
  Buffer c(Rect{0, 0, 6, 2});
  ListState s2{0, 0};
  render_list(c, c.area(), rows(2, Style{}), s2);
  EXPECT_EQ(c.to_text(), (Rows{"> r0  ", "  r1  "}));
  EXPECT_EQ(c.style_at(3, 0), Style{});
}

TEST(List, WithoutSelectionThereIsNoSymbolColumn) {
  Buffer b(Rect{0, 0, 4, 3});
  ListState state;
  render_list(b, b.area(), rows(5), state);
  // The text starts in column 0; the symbol column exists only while something is selected.
  EXPECT_EQ(b.to_text(), (Rows{"r0  ", "r1  ", "r2  "}));
  EXPECT_FALSE(b.style_at(0, 0).has(Modifier::Reversed));

  ListState selected{0, 0};
  Buffer c(Rect{0, 0, 4, 2});
  // A selection in an empty list counts as none, so not even the symbol appears.
  render_list(c, c.area(), rows(0), selected);  // no rows: nothing drawn
  EXPECT_EQ(c.to_text_trimmed(), (Rows{"", ""}));
  render_list(c, Rect{0, 0, 4, 0}, rows(3), selected);
  // The symbol is cut to the one cell there is, which leaves no room for the item text.
  render_list(c, Rect{0, 0, 1, 2}, rows(3), selected);  // narrower than the symbol
  EXPECT_EQ(c.to_text(), (Rows{">   ", "    "}));
}

TEST(Split, TopTakesAtMostThreeRows) {
  EXPECT_EQ(split_top(Rect{0, 0, 80, 24}, 3).top, (Rect{0, 0, 80, 3}));
  EXPECT_EQ(split_top(Rect{0, 0, 80, 24}, 3).bottom, (Rect{0, 3, 80, 21}));
  // Only two rows exist, so the top takes both and the bottom starts at 1 + 2 = 3 with height 0.
  EXPECT_EQ(split_top(Rect{5, 1, 10, 2}, 3).top, (Rect{5, 1, 10, 2}));
  EXPECT_EQ(split_top(Rect{5, 1, 10, 2}, 3).bottom, (Rect{5, 3, 10, 0}));
}

}  // namespace
}  // namespace qm::ui
