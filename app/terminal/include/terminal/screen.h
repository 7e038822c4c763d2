// The terminal object: draws frames over the whole terminal, writing only
// the cells that changed since the frame before.
//
//   term::FdOutput out(STDOUT_FILENO);
//   auto terminal = term::Terminal::create(out);
//   terminal->draw([&](ui::Frame& frame) { /* widgets into frame.buffer */ });
//   terminal->show_cursor();
#pragma once

#include <array>
#include <functional>

#include "base/error.h"
#include "input/size.h"
#include "terminal/output.h"
#include "ui/buffer.h"
#include "ui/frame.h"
#include "ui/rect.h"

namespace qm::term {

class Terminal {
 public:
  // Reads the output's size and makes both cell buffers blank at it; writes
  // nothing. The output must outlive the terminal object.
  static Result<Terminal> create(Output& output);

  Terminal(Terminal&& other) noexcept;
  Terminal& operator=(Terminal&&) = delete;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;
  // Shows the cursor when it is still recorded as hidden; if that fails,
  // writes "Failed to show the cursor: " and the message to standard error.
  ~Terminal();

  // One frame:
  // 1. reads the output's size; when it differs from the last known size,
  //    both buffers take it, ESC "[2J" is written and flushed at once, and
  //    the previous frame counts as blank;
  // 2. render draws into a Frame over the whole area (0, 0, width, height)
  //    of a blank buffer;
  // 3. every cell that differs from the previous frame is written
  //    (write_diff), then ESC "[0m";
  // 4. ESC "[?25l", and the cursor is recorded as hidden;
  // 5. the buffers swap roles and the output is flushed.
  // An error of the output, its size included, is the frame's error.
  Result<void> draw(const std::function<void(ui::Frame&)>& render);

  // Writes ESC "[?25h", flushes, and records the cursor as shown.
  Result<void> show_cursor();

 private:
  friend struct TerminalProbe;  // the tests' view of the state below

  Terminal(Output& output, Size size);

  // The last known size, as the frame area.
  ui::Rect area() const { return ui::Rect{0, 0, size_.width, size_.height}; }

  Output* output_;
  Size size_;
  std::array<ui::Buffer, 2> buffers_;
  int current_ = 0;
  bool cursor_hidden_ = false;
};

}  // namespace qm::term
