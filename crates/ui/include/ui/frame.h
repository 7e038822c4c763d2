// The surface a frame is drawn on: the buffer and the whole terminal area
// (column 0, row 0 to the terminal's size). The terminal object hands one
// to the drawing callback; widgets draw with the render_* functions.
// A frame never places the cursor.
#pragma once

#include "ui/buffer.h"
#include "ui/rect.h"

namespace qm::ui {

struct Frame {
  Buffer& buffer;

  Rect area() const { return buffer.area(); }
};

}  // namespace qm::ui
