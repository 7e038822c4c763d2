/*
 * Checks Buffer through its text, cells and returned columns, and also Style::patch and the width
 * and text of lines. The drawing tests look at clipping, wide characters and zero-width marks,
 * where one character is not one cell. The returned column is the one after the last cell drawn,
 * or the start column when nothing was drawn.
 */
#include "ui/buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::ui {
namespace {

using Rows = std::vector<std::string>;

TEST(Buffer, StartsBlankAndKeepsOrTrimsTrailingBlanks) {
  Buffer b(Rect{0, 0, 4, 2});
  EXPECT_EQ(b.to_text(), (Rows{"    ", "    "}));
  b.set_string(1, 1, "ab", Style{});
  EXPECT_EQ(b.to_text(), (Rows{"    ", " ab "}));
  EXPECT_EQ(b.to_text_trimmed(), (Rows{"", " ab"}));
  // The region starts at column 1, so the blanks on both sides of "ab" are left out.
  EXPECT_EQ(b.to_text(Rect{1, 1, 2, 1}), (Rows{"ab"}));
}

TEST(Buffer, SetStringStopsAtMaxWidthAndRightEdge) {
  Buffer b(Rect{0, 0, 6, 1});
  EXPECT_EQ(b.set_string(0, 0, "abcdef", Style{}, 3), 3);
  EXPECT_EQ(b.to_text_trimmed(), (Rows{"abc"}));
  b.reset();
  // Only columns 4 and 5 remain, so "z" is dropped and the result is the right edge, 6.
  EXPECT_EQ(b.set_string(4, 0, "xyz", Style{}), 6);
  EXPECT_EQ(b.to_text(), (Rows{"    xy"}));
}

TEST(Buffer, NeverWritesOutsideItsArea) {
  Buffer b(Rect{2, 3, 3, 2});
  // The area covers columns 2 to 4 and rows 3 and 4. These three starts lie left of it, below it
  // and right of it, and each returns its own column.
  EXPECT_EQ(b.set_string(0, 3, "abc", Style{}), 0);
  EXPECT_EQ(b.set_string(2, 5, "abc", Style{}), 2);
  EXPECT_EQ(b.set_string(5, 3, "abc", Style{}), 5);
  // A rectangle larger than the buffer is cut to it, so the style lands without touching anything
  // outside.
  b.set_style(Rect{0, 0, 100, 100}, modifier(Modifier::Bold));
  EXPECT_EQ(b.to_text(), (Rows{"   ", "   "}));
  EXPECT_TRUE(b.style_at(2, 3).has(Modifier::Bold));
  EXPECT_EQ(b.cell(0, 0), Cell{});
  EXPECT_EQ(b.cell_mut(5, 3), nullptr);
  b.set_string(3, 4, "abc", Style{});
  EXPECT_EQ(b.to_text(), (Rows{"   ", " ab"}));
}

TEST(Buffer, WideCharacterTakesTwoCellsOrNone) {
  Buffer b(Rect{0, 0, 4, 1});
  EXPECT_EQ(b.set_string(0, 0, "a中b", fg(Color::Cyan)), 4);
  EXPECT_EQ(b.cell(1, 0).symbol, "中");
  EXPECT_TRUE(b.cell(2, 0).is_continuation());
  EXPECT_EQ(b.cell(2, 0).style, fg(Color::Cyan));
  EXPECT_EQ(b.to_text(), (Rows{"a中b"}));

  // One cell left before the edge: the wide character is not drawn at all,
  // and nothing after it either.
  b.reset();
  EXPECT_EQ(b.set_string(0, 0, "abc中d", Style{}), 3);
  EXPECT_EQ(b.to_text(), (Rows{"abc "}));
  b.reset();
  // After "a" one of the two allowed cells is left, too few for the wide character although the
  // buffer itself has room.
  EXPECT_EQ(b.set_string(0, 0, "a中", Style{}, 2), 1);
  EXPECT_EQ(b.to_text(), (Rows{"a   "}));
}

TEST(Buffer, OverwritingHalfOfAWideCharacterBlanksTheOtherHalf) {
  Buffer b(Rect{0, 0, 4, 1});
  b.set_string(0, 0, "中中", Style{});
  // Column 1 holds the right half, so the left half in column 0 turns into a blank.
  b.set_string(1, 0, "x", Style{});  // right half of the first
  EXPECT_EQ(b.to_text(), (Rows{" x中"}));
  b.set_string(2, 0, "y", Style{});  // left half of the second
  EXPECT_EQ(b.to_text(), (Rows{" xy "}));
  EXPECT_FALSE(b.cell(3, 0).is_continuation());
}

TEST(Buffer, ZeroWidthJoinsThePreviousCellAndControlsAreDropped) {
  Buffer b(Rect{0, 0, 5, 1});
  EXPECT_EQ(b.set_string(0, 0, "e\xCC\x81x", Style{}), 2);  // e + combining acute
  EXPECT_EQ(b.cell(0, 0).symbol, "e\xCC\x81");
  EXPECT_EQ(b.cell(1, 0).symbol, "x");
  b.reset();
  // The opening mark has no cell to join, and the tab, newline and escape take none, which leaves
  // three columns. The literal is split so that a hex escape does not take in the letter after it.
  EXPECT_EQ(b.set_string(0, 0, "\xCC\x81" "a\tb\n\x1b" "c", Style{}), 3);
  EXPECT_EQ(b.to_text(), (Rows{"abc  "}));
  b.reset();
  EXPECT_EQ(b.set_string(0, 0, "a\xFF" "b", Style{}), 3);  // an invalid byte shows as U+FFFD
  EXPECT_EQ(b.cell(1, 0).symbol, "\xEF\xBF\xBD");
}

// A paste of combining marks must not grow one cell without limit: the cell
// keeps its character and MAX_ZERO_WIDTH marks, also when the marks come in
// several spans, and the next character still gets its own cell.
TEST(Buffer, ACellKeepsABoundedNumberOfZeroWidthCharacters) {
  const std::string acute = "\xCC\x81";
  std::string marks;
  for (int i = 0; i < 1000; ++i) marks += acute;
  std::string kept = "e";
  for (std::size_t i = 0; i < MAX_ZERO_WIDTH; ++i) kept += acute;

  Buffer b(Rect{0, 0, 4, 1});
  // The surplus marks are skipped without ending the drawing, so "x" still lands in column 1.
  EXPECT_EQ(b.set_string(0, 0, "e" + marks + "x", Style{}), 2);
  EXPECT_EQ(b.cell(0, 0).symbol, kept);
  EXPECT_EQ(b.cell(1, 0).symbol, "x");

  b.reset();
  Line line;
  // The first span brings one mark, the red one fills the cell up to the bound, and the joiner
  // opening the third span finds no room and is dropped.
  line.push("e" + acute, Style{}).push(marks, fg(Color::Red)).push("\xE2\x80\x8D" "y", Style{});  // + ZWJ
  EXPECT_EQ(b.set_line(0, 0, line), 2);
  EXPECT_EQ(b.cell(0, 0).symbol, kept);
  // Marks take the style of the character they join, so the red of their own span is not seen.
  EXPECT_EQ(b.cell(0, 0).style, Style{});
  EXPECT_EQ(b.cell(1, 0).symbol, "y");
}

TEST(Buffer, SetLineKeepsSpanStylesAndStopsWhereACharacterDoesNotFit) {
  Buffer b(Rect{0, 0, 5, 1});
  Line line;
  line.push("ab", fg(Color::Red)).push("中", Style{}).push("c", modifier(Modifier::Bold));
  // After "ab" x is 2, and 2 + 2 passes the limit of 3, so the line ends there.
  EXPECT_EQ(b.set_line(0, 0, line, 3), 2);
  EXPECT_EQ(b.to_text(), (Rows{"ab   "}));  // "c" is not drawn in the cell the wide char left
  EXPECT_EQ(b.style_at(1, 0), fg(Color::Red));
  EXPECT_EQ(b.set_line(0, 0, line), 5);
  EXPECT_EQ(b.to_text(), (Rows{"ab中c"}));
  EXPECT_EQ(b.style_at(4, 0), modifier(Modifier::Bold));
}

TEST(Style, PatchAddsModifiersAndOverridesColourOnlyWhenSet) {
  const Style base = fg(Color::Cyan).add(Modifier::Bold);
  EXPECT_EQ(base.patch(modifier(Modifier::Reversed)), fg(Color::Cyan).add(Modifier::Bold).add(Modifier::Reversed));
  EXPECT_EQ(base.patch(fg(Color::Red)), fg(Color::Red).add(Modifier::Bold));
  EXPECT_EQ(Style{}.patch(Style{}), Style{});
}

TEST(Text, DisplayWidthCountsCells) {
  EXPECT_EQ(display_width("abc"), 3u);
  EXPECT_EQ(display_width("中文"), 4u);
  EXPECT_EQ(display_width("e\xCC\x81"), 1u);
  // The tab counts 0, in line with the drawing, which skips control characters.
  EXPECT_EQ(display_width("a\tb"), 2u);
  EXPECT_EQ(display_width("·"), 1u);
  Line line;
  line.push("ab").push("中", fg(Color::Red));
  EXPECT_EQ(line.width(), 4u);
  EXPECT_EQ(line.text(), "ab中");
}

}  // namespace
}  // namespace qm::ui
