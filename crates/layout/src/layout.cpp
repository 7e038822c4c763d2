/*
 * Turns the two percentages into pane rectangles and pointer positions back into percentages.
 * Drawing goes through columns and then left_panes on the left column; divider_at repeats that
 * same path, so a hit test agrees with the panes. drag runs the calculation the other way and
 * stores its result clamped.
 */
#include "layout/layout.h"

#include <algorithm>

namespace qm {

namespace {

using u16 = std::uint16_t;
using u32 = std::uint32_t;

// Coordinate sums stay within 16 bits; a frame reaching past the last cell
// cannot push a pane back to column or row 0.
u16 add(u16 a, u16 b) { return static_cast<u16>(std::min<u32>(u32{a} + b, 65535u)); }

// Needs lo <= hi, as std::clamp does. The callers' thresholds ensure it: at width 40 both bounds
// are 16, and at 6 rows both are 3.
u16 clamp16(u32 v, u16 lo, u16 hi) { return static_cast<u16>(std::clamp<u32>(v, lo, hi)); }

// (n * 100) / divisor in 32 bits, narrowed to its low 16 bits.
u16 share(u16 n, u16 divisor) { return static_cast<u16>((u32{n} * 100u) / divisor); }

}  // namespace

layout::Columns LayoutConfig::columns(ui::Rect frame) const {
  const u16 w = frame.width;
  u16 left = 0;
  if (w < layout::NARROW_WIDTH) {
    left = static_cast<u16>(w / 2);
  } else {
    const u32 p = layout::clamp_pct(left_pct);
    // With 80 columns and 40 percent the left column gets 32 cells; with 50 columns and 90 percent
    // the 45 is cut to 26, leaving the entry pane its 24.
    left = clamp16((u32{w} * p) / 100u, layout::MIN_LEFT_WIDTH,
                   static_cast<u16>(w - layout::MIN_ENTRY_WIDTH));
  }
  return {
      .left = {frame.x, frame.y, left, frame.height},
      .entry = {add(frame.x, left), frame.y, static_cast<u16>(w - left), frame.height},
  };
}

layout::LeftPanes LayoutConfig::left_panes(ui::Rect area, bool has_inflections) const {
  const u16 s = std::min(area.height, layout::SEARCH_BOX_HEIGHT);
  const u16 rows = static_cast<u16>(area.height - s);
  const u16 top = add(area.y, s);
  layout::LeftPanes panes{
      .search = {area.x, area.y, area.width, s}, .matches = {}, .inflections = {}};
  if (!has_inflections) {
    panes.matches = {area.x, top, area.width, rows};
    return panes;
  }
  u16 m = 0;
  if (rows >= layout::MIN_SPLIT_HEIGHT) {
    const u32 q = layout::clamp_pct(matches_pct);
    m = clamp16((u32{rows} * q) / 100u, layout::MIN_LIST_HEIGHT,
                static_cast<u16>(rows - layout::MIN_LIST_HEIGHT));
  } else {
    m = static_cast<u16>(rows / 2);
  }
  panes.matches = {area.x, top, area.width, m};
  // The second list takes what is left after rounding down, so the two heights add up to rows.
  panes.inflections = ui::Rect{area.x, add(top, m), area.width, static_cast<u16>(rows - m)};
  return panes;
}

std::optional<layout::Divider> LayoutConfig::divider_at(ui::Rect frame, bool has_inflections,
                                                        u16 column, u16 row) const {
  if (!frame.contains(column, row)) return std::nullopt;
  const layout::Columns cols = columns(frame);
  const u16 e = add(cols.left.x, cols.left.width);
  // The divider is two cells wide: the last column on the left and the first of the entry pane.
  // When e is 0 there is no left column to drag, and column 0 must not count as a hit.
  if (e != 0 && (column == e - 1 || column == e)) return layout::Divider::Vertical;
  if (!has_inflections || column >= e) return std::nullopt;
  const layout::LeftPanes panes = left_panes(cols.left, true);
  const u16 f = add(panes.matches.y, panes.matches.height);
  if (f == 0) return std::nullopt;
  if (row == f - 1 || row == f) return layout::Divider::Horizontal;
  return std::nullopt;
}

void LayoutConfig::drag(ui::Rect frame, bool has_inflections, layout::Divider divider, u16 column,
                        u16 row) {
  if (divider == layout::Divider::Vertical) {
    const u16 w = frame.width;
    if (w == 0) return;
    const u16 offset = column > frame.x ? static_cast<u16>(column - frame.x) : u16{0};
    // The 1 makes the pointer's cell the last one of the left column: column 31 of an 80-wide
    // frame at x 0 gives 32 * 100 / 80 = 40 percent, which columns turns back into 32 cells.
    left_pct = layout::clamp_pct(share(add(offset, 1), w));
    matches_pct = layout::clamp_pct(matches_pct);
    return;
  }
  if (!has_inflections) return;
  const u16 h = frame.height;
  const u16 top = add(frame.y, std::min(h, layout::SEARCH_BOX_HEIGHT));
  // A height of at least 4 keeps the divisor below from being zero.
  if (h < 4 || row < top) return;
  const u16 n = add(static_cast<u16>(row - top), 1);
  matches_pct = layout::clamp_pct(share(n, static_cast<u16>(h - layout::SEARCH_BOX_HEIGHT)));
  left_pct = layout::clamp_pct(left_pct);
}

}  // namespace qm
