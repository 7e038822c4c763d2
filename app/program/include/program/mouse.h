// The mouse bindings: left presses, drags and releases go to the pointer
// hit tests of the last frame; the wheel scrolls wherever the pointer is.
#pragma once

#include <cstdint>

#include "state/app.h"
#include "view/view_state.h"
#include "input/event.h"

namespace qm::program {

// What a mouse event stands for, before the hit tests.
enum class MouseCommand : std::uint8_t {
  Ignore,       // moves, other buttons, wheel left or right
  LeftPress,
  LeftRelease,
  LeftDrag,
  ScrollDown,   // Action::Scroll +1
  ScrollUp,     // Action::Scroll -1
};

MouseCommand mouse_command(const term::MouseEvent& mouse);

struct MouseOutcome {
  bool redraw = false;
  // A divider drag ended: the layout file is to be saved.
  bool save_layout = false;
  bool operator==(const MouseOutcome&) const = default;
};

// Carries a mouse event out on app and view (at most one App::apply).
MouseOutcome dispatch_mouse(const term::MouseEvent& mouse, App& app, view::ViewState& view);

}  // namespace qm::program
