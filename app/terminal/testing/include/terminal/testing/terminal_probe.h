// What tests read of a terminal object's state between frames.
#pragma once

#include "ui/buffer.h"
#include "ui/rect.h"
#include "terminal/screen.h"

namespace qm::term {

struct TerminalProbe {
  // The last known size, as the frame area.
  static ui::Rect area(const Terminal& t) { return t.area(); }
  static bool cursor_hidden(const Terminal& t) { return t.cursor_hidden_; }
  // The cells of the frame drawn last.
  static const ui::Buffer& last_frame(const Terminal& t) { return t.buffers_[1 - t.current_]; }
};

}  // namespace qm::term
