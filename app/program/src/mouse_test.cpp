/*
 * Tests both mouse steps: the mapping from events to commands by table, and the dispatch against a
 * real app and view drawn into an 80 by 24 buffer. The dispatch tests type a letter and draw
 * before any mouse event, then take their coordinates from the areas in the view, so they don't
 * depend on fixed layout positions for the divider or the matches.
 */
#include "program/mouse.h"

#include <gtest/gtest.h>

#include <utility>

#include "dictionary/testing/fixture.h"
#include "ui/buffer.h"
#include "ui/frame.h"
#include "view/render.h"

namespace qm::program {
namespace {

using term::MouseButton;
using term::MouseEvent;
using term::MouseKind;

// Defaults to the left button at the top-left cell, so a case spells out only what matters to it.
MouseEvent ev(MouseKind kind, MouseButton button = MouseButton::Left, std::uint16_t column = 0,
              std::uint16_t row = 0) {
  MouseEvent m{};
  m.kind = kind;
  m.button = button;
  m.column = column;
  m.row = row;
  return m;
}

// Down, Up and Drag each appear with the left button and with another one, since only the left
// counts. Moved and sideways scrolling are ignored even though the event carries the left button.
TEST(MouseCommand, FollowsTheMouseTable) {
  const std::pair<MouseEvent, MouseCommand> cases[] = {
      {ev(MouseKind::Down), MouseCommand::LeftPress},
      {ev(MouseKind::Up), MouseCommand::LeftRelease},
      {ev(MouseKind::Drag), MouseCommand::LeftDrag},
      {ev(MouseKind::Moved), MouseCommand::Ignore},
      {ev(MouseKind::ScrollDown), MouseCommand::ScrollDown},
      {ev(MouseKind::ScrollUp), MouseCommand::ScrollUp},
      {ev(MouseKind::ScrollLeft), MouseCommand::Ignore},
      {ev(MouseKind::ScrollRight), MouseCommand::Ignore},
      {ev(MouseKind::Down, MouseButton::Right), MouseCommand::Ignore},
      {ev(MouseKind::Up, MouseButton::Middle), MouseCommand::Ignore},
      {ev(MouseKind::Drag, MouseButton::Right), MouseCommand::Ignore},
  };
  for (const auto& [event, expected] : cases) {
    EXPECT_EQ(mouse_command(event), expected) << static_cast<int>(event.kind) << " "
                                              << static_cast<int>(event.button);
  }
}

// Member order matters: app is built by moving the data out of ds, so ds must be declared first,
// and its glosses and morphology are not to be used afterwards.
struct World {
  testing::Dataset ds = testing::DatasetBuilder()
                            .headword("kissa", {{"noun", {"cat"}}})
                            .headword("koira", {{"noun", {"dog"}}})
                            .form("kissan", {"kissa"})
                            .build();
  App app{std::move(ds.glosses), std::move(ds.morphology), LayoutConfig{}};
  view::ViewState view;
  ui::Buffer buffer{ui::Rect{0, 0, 80, 24}};

  void draw() {
    // Blanks the cells first, so nothing from an earlier draw remains in the frame.
    buffer.reset();
    ui::Frame frame{buffer};
    view::render(frame, app, view);
  }
};

// Walks one drag through press, move and release. The press only records the divider, the move
// changes the layout and asks for a redraw, and the release asks for the save and clears
// view.drag.
TEST(DispatchMouse, DividerDragRedrawsOnlyWhileMovingAndSavesOnRelease) {
  World w;
  w.app.apply(Action::Char{U'k'});
  w.draw();
  // The entry area's left edge is the column where a press takes hold of the vertical divider.
  const std::uint16_t divider = w.view.entry_area.x;
  EXPECT_EQ(dispatch_mouse(ev(MouseKind::Down, MouseButton::Left, divider, 10), w.app, w.view), MouseOutcome{});
  EXPECT_EQ(w.view.drag, layout::Divider::Vertical);
  EXPECT_EQ(dispatch_mouse(ev(MouseKind::Drag, MouseButton::Left, 50, 10), w.app, w.view),
            MouseOutcome{.redraw = true});
  // The drag to column 50 has already altered the layout in memory, before any save is requested.
  EXPECT_NE(w.app.layout, LayoutConfig{});
  EXPECT_EQ(dispatch_mouse(ev(MouseKind::Up, MouseButton::Left, 50, 10), w.app, w.view),
            MouseOutcome{.save_layout = true});
  EXPECT_EQ(w.view.drag, std::nullopt);
  // A release without a drag saves nothing; a drag without one draws nothing.
  EXPECT_EQ(dispatch_mouse(ev(MouseKind::Up), w.app, w.view), MouseOutcome{});
  // view.drag is empty by now, so moving with the button held leaves the divider alone.
  EXPECT_EQ(dispatch_mouse(ev(MouseKind::Drag, MouseButton::Left, 30, 10), w.app, w.view), MouseOutcome{});
}

TEST(DispatchMouse, ClicksAndTheWheelGoToTheApp) {
  World w;
  w.app.apply(Action::Char{U'k'});
  w.draw();
  // Copied after the draw, as the later clicks need the matches list's position on screen. Its
  // first match is at m.y + 1, the second at m.y + 2.
  const ui::Rect m = w.view.matches_area;
  const auto generation = w.app.generation;
  // The second matches row.
  EXPECT_EQ(dispatch_mouse(ev(MouseKind::Down, MouseButton::Left, m.x + 2, m.y + 2), w.app, w.view),
            MouseOutcome{.redraw = true});
  // Index 1 is the second match: of the headwords starting with k, koira comes after kissa.
  EXPECT_EQ(w.app.selected[0], 1u);
  EXPECT_EQ(w.app.word, "koira");
  // A press on nothing still redraws, with no action.
  w.draw();
  const auto after_click = w.app.generation;
  EXPECT_GT(after_click, generation);
  EXPECT_EQ(dispatch_mouse(ev(MouseKind::Down, MouseButton::Left, 1, 1), w.app, w.view),
            MouseOutcome{.redraw = true});
  // An unchanged generation shows that no action reached the app, although a redraw was requested.
  EXPECT_EQ(w.app.generation, after_click);

  // The pointer is over the matches list, yet the entry scrolls from 0 to 1: the wheel ignores the
  // position.
  EXPECT_EQ(dispatch_mouse(ev(MouseKind::ScrollDown, MouseButton::Left, m.x + 1, m.y + 1), w.app, w.view),
            MouseOutcome{.redraw = true});
  EXPECT_EQ(w.app.entry_scroll, 1);
  EXPECT_EQ(dispatch_mouse(ev(MouseKind::ScrollUp), w.app, w.view), MouseOutcome{.redraw = true});
  EXPECT_EQ(w.app.entry_scroll, 0);
  EXPECT_EQ(dispatch_mouse(ev(MouseKind::Down, MouseButton::Right, m.x + 2, m.y + 1), w.app, w.view),
            MouseOutcome{});
  EXPECT_EQ(dispatch_mouse(ev(MouseKind::Moved, MouseButton::Left, m.x + 2, m.y + 1), w.app, w.view),
            MouseOutcome{});
  // The right press was on the first match; taken as a click, it would have moved the selection to
  // 0.
  EXPECT_EQ(w.app.selected[0], 1u);
}

}  // namespace
}  // namespace qm::program
