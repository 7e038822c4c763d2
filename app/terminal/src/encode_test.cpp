/*
 * Pins the encoder's exact bytes, first for single styles and then for the difference between two
 * small buffers. The expected strings also fix what must not be written: moves between neighbours,
 * repeated styles and unchanged cells.
 */
#include "terminal/encode.h"

#include <gtest/gtest.h>

#include <string>

namespace qm::term {
namespace {

using ui::Buffer;
using ui::Color;
using ui::Modifier;
using ui::Rect;
using ui::Style;

TEST(Sgr, StylesBecomeResetThenAttributesThenColour) {
  struct Case {
    Style style;
    std::string bytes;
  };
  // Colour 15 is expected as 90 + 15 - 8 = 97. The last case adds its modifiers out of order, yet
  // the bytes come in the encoder's fixed order.
  const Case cases[] = {
      {Style{}, "\x1b[0m"},
      {ui::fg(Color::Red), "\x1b[0;31m"},
      {ui::fg(Color::Yellow), "\x1b[0;33m"},
      {ui::fg(Color::Cyan).add(Modifier::Bold), "\x1b[0;1;36m"},
      {ui::fg(Color::DarkGray).add(Modifier::Dim), "\x1b[0;2;90m"},
      {ui::modifier(Modifier::Underlined), "\x1b[0;4m"},
      {ui::modifier(Modifier::Reversed), "\x1b[0;7m"},
      {ui::fg(static_cast<Color>(15)), "\x1b[0;97m"},
      {ui::fg(static_cast<Color>(200)), "\x1b[0;38;5;200m"},
      {ui::fg(Color::Cyan).add(Modifier::Reversed).add(Modifier::Underlined).add(Modifier::Bold).add(Modifier::Dim),
       "\x1b[0;1;2;4;7;36m"},
  };
  for (const auto& c : cases) EXPECT_EQ(sgr(c.style), c.bytes);
}

TEST(Diff, WritesChangedCellsWithMovesOnlyWhereTheyAreNotAdjacent) {
  const Buffer blank(Rect{0, 0, 6, 2});
  Buffer next(Rect{0, 0, 6, 2});
  next.set_string(1, 0, "ab", Style{});
  next.set_string(4, 0, "c", ui::fg(Color::Cyan));
  next.set_string(0, 1, "d", Style{});
  std::string out;
  write_diff(blank, next, out);
  // Positions count from 1, so x 1 is column 2. The gap at x 3 forces the move before "c", and "d"
  // needs a reset because "c" left cyan active.
  EXPECT_EQ(out, "\x1b[1;2Hab\x1b[1;5H\x1b[0;36mc\x1b[2;1H\x1b[0md");

  out.clear();
  write_diff(next, next, out);
  EXPECT_EQ(out, "");
}

TEST(Diff, WideCharactersAreWrittenOnceAndTheirRightHalfIsRewrittenWhenReplaced) {
  const Buffer blank(Rect{0, 0, 4, 1});
  Buffer wide(Rect{0, 0, 4, 1});
  wide.set_string(0, 0, "中x", Style{});
  std::string out;
  write_diff(blank, wide, out);
  EXPECT_EQ(out, "\x1b[1;1H中\x1b[1;3Hx");

  // A narrow character over the left half: the old right half is written
  // again even though its new cell is blank like the previous frame's.
  Buffer narrow(Rect{0, 0, 4, 1});
  narrow.set_string(0, 0, "a", Style{});
  narrow.set_string(2, 0, "x", Style{});
  out.clear();
  write_diff(wide, narrow, out);
  // The space clears the old right half. The "x" at column 3 is the same in both frames, so it is
  // not written.
  EXPECT_EQ(out, "\x1b[1;1Ha ");
}

TEST(Diff, PreviousOfAnotherSizeCountsAsBlank) {
  const Buffer other(Rect{0, 0, 2, 2});
  Buffer next(Rect{0, 0, 3, 1});
  next.set_string(2, 0, "z", Style{});
  std::string out;
  write_diff(other, next, out);
  EXPECT_EQ(out, "\x1b[1;3Hz");
}

}  // namespace
}  // namespace qm::term
