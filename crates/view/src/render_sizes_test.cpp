/*
 * Each test walks the table of states, builds a new app for each and runs its setup once. One app
 * and one view then go through all the sizes, so a frame meets whatever the frame before it left
 * behind. The checks after each draw read the view and the app, because drawing writes its results
 * back into both.
 */
#include "view/render.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "view_fixture.h"

// Frames of every small size, and a few extreme ones, in every kind of
// state: drawing never fails, the recorded panes lie inside the frame, and
// the scroll offsets come back within their bounds.

namespace qm::view {
namespace {

using testing::draw;
using testing::make_app;
using testing::small_dictionary;
using testing::type;

// An empty pane passes wherever it is placed, since it covers no cell. For others the far edges
// may touch the frame's: x 3 and width 2 fit a frame of width 5.
bool inside(ui::Rect r, ui::Rect frame) {
  if (r.empty()) return true;
  return r.x >= frame.x && r.y >= frame.y && r.right() <= frame.right() && r.bottom() <= frame.bottom();
}

struct State {
  const char* name;
  std::function<void(App&)> setup;
};

std::vector<State> states() {
  return {
      {"empty query", [](App&) {}},
      {"entry shown", [](App& a) { type(a, "k"); }},
      {"no match", [](App& a) { type(a, "zz"); }},
      {"inflections focused", [](App& a) {
         type(a, "k");
         a.apply(Action{Action::Tab{}});
       }},
      {"dimmed previous entry", [](App& a) {
         type(a, "kissa");
         a.apply(Action{Action::Enter{}});
       }},
      {"fullscreen", [](App& a) {
         type(a, "k");
         a.apply(Action{Action::ToggleFullscreen{}});
       }},
      {"documents viewer", [](App& a) { a.apply(Action{Action::ToggleLegal{}}); }},
      {"last document", [](App& a) {
         a.apply(Action{Action::ToggleLegal{}});
         for (int i = 0; i < 3; ++i) a.apply(Action{Action::Tab{}});
       }},
  };
}

void check_frame(App& app, ViewState& view, std::uint16_t width, std::uint16_t height) {
  // Set again before every draw: an offset already lowered by the previous frame would pass the
  // checks below even if this draw left it alone.
  app.entry_scroll = 65535;
  if (app.legal) app.legal->scroll = 65535;
  const ui::Buffer b = draw(app, view, width, height);
  const ui::Rect frame{0, 0, width, height};
  EXPECT_EQ(view.frame_area, frame);
  EXPECT_TRUE(inside(view.matches_area, frame));
  EXPECT_TRUE(inside(view.entry_area, frame));
  if (view.inflections_area) {
    EXPECT_TRUE(inside(*view.inflections_area, frame));
  }
  EXPECT_EQ(b.cells().size(), std::size_t{width} * height);
  if (app.legal) {
    EXPECT_LT(app.legal->scroll, 65535);
  } else {
    // Equality is allowed, and an entry without lines forces the offset to 0.
    EXPECT_LE(app.entry_scroll, view.entry_cache.lines.lines.size());
  }
}

TEST(RenderSizes, EverySmallFrameDraws) {
  for (const State& s : states()) {
    SCOPED_TRACE(s.name);
    auto app = make_app(small_dictionary());
    s.setup(*app);
    ViewState view;
    for (std::uint16_t w = 0; w <= 45; ++w) {
      for (std::uint16_t h = 0; h <= 12; ++h) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        check_frame(*app, view, w, h);
      }
    }
  }
}

TEST(RenderSizes, ExtremeFramesDraw) {
  // One side is at the 16-bit limit and the other stays small, which keeps the buffer affordable:
  // 65535x5 is 327675 cells, while 65535x65535 would be over four billion.
  const std::vector<std::pair<std::uint16_t, std::uint16_t>> sizes = {
      {65535, 1}, {65535, 3}, {65535, 5}, {1, 65535}, {4, 65535}, {65535, 0}, {0, 65535}};
  for (const State& s : states()) {
    SCOPED_TRACE(s.name);
    auto app = make_app(small_dictionary());
    s.setup(*app);
    ViewState view;
    for (const auto& [w, h] : sizes) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
      check_frame(*app, view, w, h);
    }
  }
}

}  // namespace
}  // namespace qm::view
