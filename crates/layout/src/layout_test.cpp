/*
 * Checks how LayoutConfig cuts a frame into two columns, stacks panes in the left one, finds the
 * divider under a cell and turns a drag into a stored percentage. Most tests run a table of cases
 * that reaches into tiny frames and oversized percentages. The tables depend on each other: column
 * and pane sizes fix the cells where a divider is found, so changing a minimum size moves expected
 * values in several tests. The last test joins the steps, dragging first and then asking for the
 * columns and the divider.
 */
#include "layout/layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace qm {

namespace ui {
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Rect; without it a failed comparison would not show the rectangle in this form.
void PrintTo(const Rect& r, std::ostream* os) {
  *os << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}
}  // namespace ui

namespace {

using layout::Divider;
using ui::Rect;

TEST(LayoutColumns, WidthsByFrameWidthAndPercentage) {
  struct Case {
    std::uint16_t width, left_pct, left, entry;
  };
  // Below width 40 the percentage is ignored and the frame is halved, the odd column going to the
  // entry: 39 gives 19 and 20. From 40 on the share is held to 10..90 and the result to at least
  // 16 columns left and 24 for the entry: 80 at 90 percent would be 72, but 80 - 24 leaves 56. The
  // 65535 row needs a product wider than 16 bits.
  const Case cases[] = {
      {0, 40, 0, 0},     {0, 90, 0, 0},    {39, 10, 19, 20},  {39, 90, 19, 20},
      {39, 500, 19, 20}, {40, 10, 16, 24}, {40, 90, 16, 24},  {80, 40, 32, 48},
      {80, 10, 16, 64},  {80, 0, 16, 64},  {80, 90, 56, 24},  {80, 65535, 56, 24},
      {200, 90, 176, 24}, {65535, 90, 58981, 6554},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "W=" << c.width << " left_pct=" << c.left_pct);
    const LayoutConfig cfg{c.left_pct, 60};
    const layout::Columns cols = cfg.columns(Rect{0, 0, c.width, 24});
    EXPECT_EQ(cols.left, (Rect{0, 0, c.left, 24}));
    EXPECT_EQ(cols.entry, (Rect{c.left, 0, c.entry, 24}));
  }
}

TEST(LayoutColumns, FollowTheFrameOrigin) {
  // A default config has a left share of 40, so 80 columns split into 32 and 48, and the entry
  // starts at 5 + 32 = 37.
  const layout::Columns cols = LayoutConfig{}.columns(Rect{5, 7, 80, 10});
  EXPECT_EQ(cols.left, (Rect{5, 7, 32, 10}));
  EXPECT_EQ(cols.entry, (Rect{37, 7, 48, 10}));
}

TEST(LayoutLeftPanes, HeightsWithInflections) {
  struct Case {
    std::uint16_t height, matches_pct, search, matches, inflections;
  };
  // The search box takes up to 3 rows and the share applies to what is left: 24 rows leave 21, and
  // 60 percent of that is 12. Matches and inflections each get at least 3 rows while there is
  // room; at height 8 only 5 are left, so inflections keep 3 and matches shrink to 2.
  const Case cases[] = {
      {24, 60, 3, 12, 9}, {24, 90, 3, 18, 3}, {24, 10, 3, 3, 18}, {24, 0, 3, 3, 18},
      {24, 999, 3, 18, 3}, {9, 10, 3, 3, 3},  {9, 90, 3, 3, 3},   {8, 10, 3, 2, 3},
      {8, 90, 3, 2, 3},   {2, 60, 2, 0, 0},   {0, 60, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "h=" << c.height << " matches_pct=" << c.matches_pct);
    const LayoutConfig cfg{40, c.matches_pct};
    const Rect area{2, 1, 30, c.height};
    const layout::LeftPanes panes = cfg.left_panes(area, true);
    EXPECT_EQ(panes.search, (Rect{2, 1, 30, c.search}));
    const auto top = static_cast<std::uint16_t>(1 + c.search);
    EXPECT_EQ(panes.matches, (Rect{2, top, 30, c.matches}));
    // An assertion that ends the test, because the next check dereferences the optional.
    ASSERT_TRUE(panes.inflections.has_value());
    EXPECT_EQ(*panes.inflections,
              (Rect{2, static_cast<std::uint16_t>(top + c.matches), 30, c.inflections}));
  }
}

// The share of 10 would give matches only 3 of the 21 free rows at height 24, so expecting all 21
// shows that the share is not used here.
TEST(LayoutLeftPanes, WithoutInflectionsTheMatchesTakeEveryRow) {
  for (const std::uint16_t h : {24, 9, 8, 2, 0}) {
    SCOPED_TRACE(h);
    const layout::LeftPanes panes = LayoutConfig{40, 10}.left_panes(Rect{0, 0, 20, h}, false);
    const auto s = static_cast<std::uint16_t>(h < 3 ? h : 3);
    EXPECT_EQ(panes.search, (Rect{0, 0, 20, s}));
    EXPECT_EQ(panes.matches, (Rect{0, s, 20, static_cast<std::uint16_t>(h - s)}));
    EXPECT_FALSE(panes.inflections.has_value());
  }
}

TEST(LayoutDividerAt, CellsOfAnEightyByTwentyFourFrame) {
  // Left column 32 wide (E = 32); matches rows 3..14, inflections from row 15.
  const Rect frame{0, 0, 80, 24};
  const LayoutConfig cfg{};
  struct Case {
    std::uint16_t column, row;
    bool has_inflections;
    std::optional<Divider> want;
  };
  // The vertical divider covers columns E - 1 and E over the full height, with or without
  // inflections. The horizontal one covers rows 14 and 15, only left of column 31, so where they
  // meet the vertical one wins. Column 80 and row 24 are the first cells past the frame.
  const Case cases[] = {
      {31, 0, true, Divider::Vertical},    {32, 0, true, Divider::Vertical},
      {31, 23, true, Divider::Vertical},   {32, 10, false, Divider::Vertical},
      {30, 5, true, std::nullopt},         {33, 5, true, std::nullopt},
      {0, 14, true, Divider::Horizontal},  {30, 15, true, Divider::Horizontal},
      {31, 14, true, Divider::Vertical},   {31, 15, true, Divider::Vertical},
      {10, 13, true, std::nullopt},        {10, 16, true, std::nullopt},
      {40, 14, true, std::nullopt},        {10, 14, false, std::nullopt},
      {10, 15, false, std::nullopt},       {80, 14, true, std::nullopt},
      {10, 24, true, std::nullopt},        {65535, 65535, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.column << "," << c.row << ") infl="
                                    << c.has_inflections);
    EXPECT_EQ(cfg.divider_at(frame, c.has_inflections, c.column, c.row), c.want);
  }
}

TEST(LayoutDividerAt, PointsLeftOfOrAboveAnOffsetFrameAreOutside) {
  // Rows count from the frame too: the search box and 12 match rows put the first inflections row
  // at 5 + 3 + 12 = 20, so the horizontal divider is on rows 19 and 20. Row 28 is the last one
  // inside.
  const Rect frame{10, 5, 80, 24};  // E = 42
  const LayoutConfig cfg{};
  EXPECT_EQ(cfg.divider_at(frame, true, 41, 5), Divider::Vertical);
  EXPECT_EQ(cfg.divider_at(frame, true, 42, 28), Divider::Vertical);
  EXPECT_EQ(cfg.divider_at(frame, true, 41, 4), std::nullopt);
  EXPECT_EQ(cfg.divider_at(frame, true, 9, 19), std::nullopt);
  EXPECT_EQ(cfg.divider_at(frame, true, 10, 19), Divider::Horizontal);
  EXPECT_EQ(cfg.divider_at(frame, true, 10, 20), Divider::Horizontal);
}

TEST(LayoutDividerAt, TinyFrames) {
  const LayoutConfig cfg{};
  // One column at column 0: E is 0, so there is no divider at all.
  EXPECT_EQ(cfg.divider_at(Rect{0, 0, 1, 24}, true, 0, 0), std::nullopt);
  EXPECT_EQ(cfg.divider_at(Rect{0, 0, 1, 24}, true, 0, 14), std::nullopt);
  // Two columns: E is 1, both cells are the vertical divider.
  EXPECT_EQ(cfg.divider_at(Rect{0, 0, 2, 24}, true, 0, 3), Divider::Vertical);
  // Widths under 40 are halved, so two columns give a left column of one cell and an entry that
  // starts at column 1.
  EXPECT_EQ(cfg.divider_at(Rect{0, 0, 2, 24}, true, 1, 3), Divider::Vertical);
  // Four rows: matches list of height 0, so F = 3; the divider is the search
  // box's bottom row and the first inflections row.
  const Rect low{0, 0, 80, 4};
  EXPECT_EQ(cfg.divider_at(low, true, 5, 1), std::nullopt);
  EXPECT_EQ(cfg.divider_at(low, true, 5, 2), Divider::Horizontal);
  EXPECT_EQ(cfg.divider_at(low, true, 5, 3), Divider::Horizontal);
  // No rows: nothing is inside.
  EXPECT_EQ(cfg.divider_at(Rect{0, 0, 80, 0}, true, 31, 0), std::nullopt);
}

// One drag step: the pointer cell, the divider being held, and the config before and after. The
// pointer may lie outside the frame, as a drag can leave it.
struct DragCase {
  Rect frame;
  bool has_inflections;
  Divider divider;
  std::uint16_t column, row;
  LayoutConfig before, after;
};

// Used through PrintToString for the trace in the loop below, so a failure names the drag that
// caused it.
void PrintTo(const DragCase& c, std::ostream* os) {
  *os << "frame(" << c.frame.x << "," << c.frame.y << "," << c.frame.width << ","
      << c.frame.height << ") " << (c.divider == Divider::Vertical ? "V" : "H") << " to ("
      << c.column << "," << c.row << ") infl=" << c.has_inflections;
}

TEST(LayoutDrag, StoresTheShareEndingAtThePointer) {
  const Rect f80{0, 0, 80, 24};
  // Worked through: column 55 gives 56 * 100 / 80 = 70, and row 14 gives 12 * 100 / 21 = 57. The
  // cut to 16 bits comes before the clamp to 10..90, so 65550 becomes 14 and not 90. Cases that
  // must change nothing start from out-of-range shares such as 0 and 99, so that a stray clamp
  // would show as well.
  const DragCase cases[] = {
      // Vertical: N = column - x + 1, V = N * 100 / W.
      {f80, true, Divider::Vertical, 0, 5, {40, 60}, {10, 60}},
      {f80, true, Divider::Vertical, 79, 5, {40, 60}, {90, 60}},
      {f80, true, Divider::Vertical, 31, 5, {40, 60}, {40, 60}},
      {f80, true, Divider::Vertical, 55, 65535, {40, 60}, {70, 60}},
      {f80, false, Divider::Vertical, 55, 0, {40, 60}, {70, 60}},
      {{0, 0, 30, 24}, true, Divider::Vertical, 20, 5, {40, 60}, {70, 60}},
      {{20, 0, 80, 24}, true, Divider::Vertical, 5, 5, {40, 60}, {10, 60}},
      {{20, 0, 80, 24}, true, Divider::Vertical, 51, 5, {40, 60}, {40, 60}},
      {f80, true, Divider::Vertical, 65535, 5, {40, 60}, {90, 60}},
      // N * 100 / W past 16 bits keeps its low 16 bits: 65600 -> 64.
      {{0, 0, 1, 24}, true, Divider::Vertical, 655, 0, {40, 60}, {64, 60}},
      {{0, 0, 1, 24}, true, Divider::Vertical, 654, 0, {40, 60}, {90, 60}},
      {{0, 0, 2, 24}, true, Divider::Vertical, 1310, 0, {40, 60}, {14, 60}},
      // Width 0 changes nothing, not even the other value.
      {{0, 0, 0, 24}, true, Divider::Vertical, 5, 5, {3, 200}, {3, 200}},
      // The other value is clamped whenever a value is stored.
      {f80, true, Divider::Vertical, 31, 5, {40, 200}, {40, 90}},
      {f80, true, Divider::Vertical, 31, 5, {40, 0}, {40, 10}},

      // Horizontal: T = y + min(H, 3), N = row - T + 1, V = N * 100 / (H - 3).
      {f80, true, Divider::Horizontal, 0, 3, {40, 60}, {40, 10}},
      {f80, true, Divider::Horizontal, 70, 14, {40, 60}, {40, 57}},
      {f80, true, Divider::Horizontal, 65535, 23, {40, 60}, {40, 90}},
      {f80, true, Divider::Horizontal, 5, 1000, {40, 60}, {40, 90}},
      {{0, 0, 80, 13}, true, Divider::Horizontal, 5, 9, {40, 60}, {40, 70}},
      {{0, 4, 80, 13}, true, Divider::Horizontal, 5, 13, {40, 60}, {40, 70}},
      {{0, 0, 80, 4}, true, Divider::Horizontal, 5, 658, {40, 60}, {40, 64}},
      {{0, 0, 80, 4}, true, Divider::Horizontal, 5, 657, {40, 60}, {40, 90}},
      {{0, 0, 80, 7}, true, Divider::Horizontal, 5, 3, {40, 60}, {40, 25}},
      // Onto the search box, in a frame under 4 rows, or without inflections:
      // nothing changes.
      {f80, true, Divider::Horizontal, 5, 2, {0, 99}, {0, 99}},
      {{0, 5, 80, 24}, true, Divider::Horizontal, 5, 7, {0, 99}, {0, 99}},
      {{0, 0, 80, 3}, true, Divider::Horizontal, 5, 2, {0, 99}, {0, 99}},
      {{0, 0, 80, 3}, true, Divider::Horizontal, 5, 100, {0, 99}, {0, 99}},
      {f80, false, Divider::Horizontal, 5, 14, {0, 99}, {0, 99}},
      {f80, true, Divider::Horizontal, 5, 14, {0, 99}, {10, 57}},
      {f80, true, Divider::Horizontal, 5, 14, {500, 99}, {90, 57}},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c));
    // Drag changes the config in place, so each case works on a copy; both shares are compared to
    // catch a change to the one not dragged.
    LayoutConfig cfg = c.before;
    cfg.drag(c.frame, c.has_inflections, c.divider, c.column, c.row);
    EXPECT_EQ(cfg.left_pct, c.after.left_pct);
    EXPECT_EQ(cfg.matches_pct, c.after.matches_pct);
  }
}

TEST(LayoutDrag, AStoredShareDrawsTheDividerAtThePointer) {
  // Dragging to column 31 of 80 stores 40, which draws a left column 32 wide
  // whose last column is 31.
  LayoutConfig cfg{70, 60};
  const Rect frame{0, 0, 80, 24};
  cfg.drag(frame, true, Divider::Vertical, 31, 0);
  EXPECT_EQ(cfg.columns(frame).left.width, 32);
  // The left column ends at 32, so column 31 is the first of the divider's two cells and the
  // pointer still holds it after the drag.
  EXPECT_EQ(cfg.divider_at(frame, true, 31, 0), Divider::Vertical);
}

}  // namespace
}  // namespace qm
