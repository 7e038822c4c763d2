/*
 * Feeds raw terminal output to a ScreenModel and compares the cells, rows and count of unexpected
 * input that result. Each test builds its own model, and later feeds in a test go on from the
 * screen that earlier ones left, so their order matters. Escape sequences give row then column
 * from 1, while at() takes column then row from 0.
 */
#include "terminal/testing/screen_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::term {
namespace {

using Cell = ScreenModel::Cell;

// Differs from cell(" ") in the unknown flag, which cell() leaves at its default.
const Cell kUnknown{.symbol = " ", .style = {}, .unknown = true};

Cell cell(std::string symbol, ui::Style style = {}) { return Cell{.symbol = std::move(symbol), .style = style}; }

TEST(ScreenModel, FollowsMovesStylesAndText) {
  ScreenModel s(10, 3);
  // "2;3H" puts a at column 2 of row 1. Each style sequence opens with 0, so the bold red of c
  // does not carry over to d.
  s.feed("\x1b[2;3Hab\x1b[0;1;31mc\x1b[0;4;7;38;5;200md\x1b[0;2;93me\x1b[0m\x1b[?25l\x1b[?1049h");
  EXPECT_EQ(s.at(2, 1), cell("a"));
  EXPECT_EQ(s.at(3, 1), cell("b"));
  EXPECT_EQ(s.at(4, 1), cell("c", ui::fg(ui::Color::Red).add(ui::Modifier::Bold)));
  const ui::Style d = ui::fg(static_cast<ui::Color>(200)).add(ui::Modifier::Underlined).add(ui::Modifier::Reversed);
  EXPECT_EQ(s.at(5, 1), cell("d", d));
  // 93 is a bright foreground, palette entry 93 - 90 + 8 = 11.
  EXPECT_EQ(s.at(6, 1), cell("e", ui::fg(static_cast<ui::Color>(11)).add(ui::Modifier::Dim)));
  EXPECT_EQ(s.row(1), "  abcde");
  // Hiding the cursor and entering the alternate screen are accepted, not counted.
  EXPECT_EQ(s.unexpected(), 0u);
  // Moves stay on the screen; 0 counts as 1.
  s.feed("\x1b[99;99Hz\x1b[0;0Hy");
  EXPECT_EQ(s.at(9, 2), cell("z"));
  EXPECT_EQ(s.at(0, 0), cell("y"));
}

TEST(ScreenModel, WideCharactersZeroWidthCharactersAndHalvesOverwritten) {
  ScreenModel s(8, 1);
  s.feed("\xe6\x97\xa5"  // a wide character at 0 and 1
         "e\xcc\x81"     // e with a combining acute accent at 2
         "\xe6\x97\xa5\xe6\x97\xa5");  // 3-4 and 5-6
  EXPECT_EQ(s.at(0, 0), cell("\xe6\x97\xa5"));
  // The right half holds an empty symbol, so a row's text has the wide character once.
  EXPECT_EQ(s.at(1, 0), cell(""));
  EXPECT_EQ(s.at(2, 0), cell("e\xcc\x81"));
  EXPECT_EQ(s.row(0), "\xe6\x97\xa5" "e\xcc\x81" "\xe6\x97\xa5\xe6\x97\xa5");
  // The right half of the first and the left half of the last overwritten:
  // the other halves are unknown.
  s.feed("\x1b[1;2Hx\x1b[1;6Hy");
  EXPECT_EQ(s.at(0, 0), kUnknown);
  EXPECT_EQ(s.at(1, 0), cell("x"));
  EXPECT_EQ(s.at(5, 0), cell("y"));
  EXPECT_EQ(s.at(6, 0), kUnknown);
  // A wide character over the right half of one and the left half of another.
  s.feed("\x1b[1;3H\xe6\x97\xa5\xe6\x97\xa5\x1b[1;4H\xe6\x97\xa5");
  // The two wide characters take 2-3 and 4-5, then the third takes 3-4, which orphans the halves
  // at 2 and 5.
  EXPECT_EQ(s.at(2, 0), kUnknown);
  EXPECT_EQ(s.at(3, 0), cell("\xe6\x97\xa5"));
  EXPECT_EQ(s.at(4, 0), cell(""));
  EXPECT_EQ(s.at(5, 0), kUnknown);
  EXPECT_EQ(s.unexpected(), 0u);
}

TEST(ScreenModel, WrapsAtTheRightEdgeAndScrollsAtTheBottom) {
  ScreenModel s(3, 2);
  s.feed("\x1b[1;1Hxyz\x1b[2;3Hab");
  // b does not fit after column 2 of the last row, so the screen scrolls: xyz is lost and a moves
  // up to row 0. The row texts leave out trailing blanks.
  EXPECT_EQ(s.rows(), (std::vector<std::string>{"  a", "b"}));
  // A wide character that does not fit before the edge wraps whole.
  s.feed("\x1b[1;3H\xe6\x97\xa5");
  EXPECT_EQ(s.rows(), (std::vector<std::string>{"  a", "\xe6\x97\xa5"}));
  // The column that the wide character could not use keeps its old content.
  EXPECT_EQ(s.at(2, 0), cell("a"));
}

TEST(ScreenModel, CellsAreUnknownAfterAResizeUntilAClear) {
  ScreenModel s(4, 2);
  s.feed("ab");
  s.resize(6, 3);
  EXPECT_EQ(s.size(), (Size{6, 3}));
  EXPECT_EQ(s.at(0, 0), kUnknown);
  EXPECT_EQ(s.at(5, 2), kUnknown);
  // Column 5 lies outside the rectangle and is still unknown, which does not count as blank.
  EXPECT_FALSE(s.blank_outside(ui::Rect{0, 0, 5, 3}));
  s.feed("\x1b[2J");
  EXPECT_EQ(s.at(0, 0), cell(" "));
  // An empty rectangle excludes nothing, so the whole screen must be blank.
  EXPECT_TRUE(s.blank_outside(ui::Rect{0, 0, 0, 0}));
  s.feed("\x1b[3;6Hq");
  EXPECT_TRUE(s.blank_outside(ui::Rect{5, 2, 1, 1}));
  EXPECT_FALSE(s.blank_outside(ui::Rect{0, 0, 5, 3}));
  EXPECT_EQ(s.at(6, 0), cell(" ")) << "outside the screen";
}

// Each input gets a fresh model and must count exactly once while leaving the screen empty.
// Sequences cut off by the end of the input count too, as does a combining mark with no character
// before it.
TEST(ScreenModel, CountsWhatTheProgramNeverWrites) {
  for (const std::string bytes : {"\r", "\n", "\x7f", "\xc2\x9b", "\xff", "\xe6\x97", "\x1b" "7", "\x1b[5m",
                                  "\x1b[3J", "\x1b[1;2;3H", "\x1b[2K", "\x1b[1", "\x1b[1 q", "\xcc\x81"}) {
    ScreenModel s(4, 2);
    s.feed(bytes);
    EXPECT_EQ(s.unexpected(), 1u) << ::testing::PrintToString(bytes);
    EXPECT_EQ(s.rows(), (std::vector<std::string>{"", ""})) << ::testing::PrintToString(bytes);
  }
}

TEST(ScreenModel, StoresOnlyTheCellsWritten) {
  // A full grid would have about 4.29 billion cells, so neither storage nor blank_outside can
  // afford to visit each one.
  ScreenModel s(65535, 65535);
  s.feed("\x1b[65535;65535Hz");
  EXPECT_EQ(s.at(65534, 65534), cell("z"));
  EXPECT_EQ(s.at(0, 0), cell(" "));
  EXPECT_TRUE(s.blank_outside(ui::Rect{65534, 65534, 1, 1}));
}

}  // namespace
}  // namespace qm::term
