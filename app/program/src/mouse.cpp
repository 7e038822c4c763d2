/*
 * Handles a mouse event in two steps: mouse_command reduces it to a command, then dispatch_mouse
 * carries that out on the app and view. The returned flags tell the event loop whether to draw and
 * whether to save the layout. A divider drag spans several events, and view.drag holds it between
 * them.
 */
#include "program/mouse.h"

#include <utility>

namespace qm::program {

MouseCommand mouse_command(const term::MouseEvent& mouse) {
  const bool left = mouse.button == term::MouseButton::Left;
  switch (mouse.kind) {
    // The button matters only for presses, releases and drags; the wheel cases below ignore it.
    case term::MouseKind::Down: return left ? MouseCommand::LeftPress : MouseCommand::Ignore;
    case term::MouseKind::Up: return left ? MouseCommand::LeftRelease : MouseCommand::Ignore;
    case term::MouseKind::Drag: return left ? MouseCommand::LeftDrag : MouseCommand::Ignore;
    case term::MouseKind::ScrollDown: return MouseCommand::ScrollDown;
    case term::MouseKind::ScrollUp: return MouseCommand::ScrollUp;
    default: return MouseCommand::Ignore;
  }
}

MouseOutcome dispatch_mouse(const term::MouseEvent& mouse, App& app, view::ViewState& view) {
  switch (mouse_command(mouse)) {
    case MouseCommand::LeftPress: {
      // The divider is tried first, so a press that grabs it never counts as a click. Nothing
      // visible has changed yet, hence no redraw.
      if (view.press_divider(app, mouse.column, mouse.row)) return {};
      if (auto action = view.click(app, mouse.column, mouse.row)) app.apply(std::move(*action));
      return {.redraw = true};
    }
    case MouseCommand::LeftRelease: {
      // Reads and clears the drag in one step, so the layout is saved once per drag, and a plain
      // click's release saves nothing.
      const bool held = std::exchange(view.drag, std::nullopt).has_value();
      return {.save_layout = held};
    }
    case MouseCommand::LeftDrag:
      return {.redraw = view.drag_divider(app, mouse.column, mouse.row)};
    case MouseCommand::ScrollDown:
      app.apply(Action::Scroll{+1});
      return {.redraw = true};
    case MouseCommand::ScrollUp:
      app.apply(Action::Scroll{-1});
      return {.redraw = true};
    case MouseCommand::Ignore:
      break;
  }
  return {};
}

}  // namespace qm::program
