// What the main routine keeps beside App for drawing and pointer input: the
// cached entry text, where the panes of the last frame were drawn and the
// divider being dragged, with the hit tests of left-button presses, drags
// and clicks.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "layout/layout.h"
#include "state/app.h"
#include "ui/rect.h"
#include "view/entry.h"

namespace qm::view {

// The entry text of the last rebuild and the (App.generation, wrap width) it
// was built for; key absent before the first build.
struct EntryCache {
  std::optional<std::pair<std::uint64_t, std::uint16_t>> key;
  EntryLines lines;
};

// A cell relative to the inside of a bordered rectangle.
struct Point {
  std::uint16_t column = 0;
  std::uint16_t row = 0;
  bool operator==(const Point&) const = default;
};

struct ViewState {
  EntryCache entry_cache;
  // The panes of the last frame; zero (or absent) when not drawn.
  ui::Rect matches_area;
  ui::Rect entry_area;
  ui::Rect frame_area;
  std::optional<ui::Rect> inflections_area;
  std::optional<layout::Divider> drag;

  // A left-button press: grabs the divider under the pointer (none in
  // full-screen mode or with the documents viewer open). True when a drag
  // has started; every press replaces drag.
  bool press_divider(const App& app, std::uint16_t column, std::uint16_t row);
  // A left-button drag step: moves the held divider to the pointer. True when
  // the frame must be redrawn; ends the drag when full-screen mode or the
  // documents viewer has come up meanwhile.
  bool drag_divider(App& app, std::uint16_t column, std::uint16_t row);
  // The action of a left click that grabbed no divider: a list row, a link,
  // the entry pane's top row (full-screen toggle) or a list pane's focus.
  std::optional<Action> click(const App& app, std::uint16_t column, std::uint16_t row) const;
};

// The point relative to the inside of r's one-cell border; none on the
// border, outside, or when r is under 2 cells wide or high.
std::optional<Point> inner_point(ui::Rect r, std::uint16_t column, std::uint16_t row);

// The list item under the point in a bordered list pane whose first inner
// row shows item `first`; none when the point is not inside or below the
// last of `count` items.
std::optional<std::uint32_t> list_row_at(ui::Rect r, std::uint16_t column, std::uint16_t row,
                                         std::uint32_t first, std::uint32_t count);

// The item on the first inner row of a list pane r as draw_list draws it,
// keeping its selected item in view (ui::list_offset from the top):
// selected - h + 1 when selected >= h, else 0, with h the inner rows and the
// selection taken as at most count - 1.
std::uint32_t first_shown(ui::Rect r, std::uint32_t selected, std::uint32_t count);

}  // namespace qm::view
