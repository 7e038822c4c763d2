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

// The most columns and rows a frame covers. No real terminal is larger, but
// a bogus size report can say up to 65535 by 65535 (over four billion
// cells); such a terminal gets frames over its top-left 2048 by 1024 cells,
// so that no size makes the cell buffers too big to allocate.
inline constexpr std::uint16_t MAX_FRAME_WIDTH = 2048;
inline constexpr std::uint16_t MAX_FRAME_HEIGHT = 1024;

class Terminal {
 public:
  // Reads the output's size and makes both cell buffers blank at it (at most
  // MAX_FRAME_WIDTH by MAX_FRAME_HEIGHT); writes nothing. The output must
  // outlive the terminal object.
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
  //    or after invalidate(), both buffers take it, ESC "[2J" is written
  //    and flushed at once, and the previous frame counts as blank;
  // 2. render draws into a Frame over the whole area (0, 0, width, height),
  //    each side clipped to its MAX_FRAME_ bound, of a blank buffer;
  // 3. every cell that differs from the previous frame is written
  //    (write_diff), then ESC "[0m";
  // 4. ESC "[?25l", and the cursor is recorded as hidden;
  // 5. the buffers swap roles and the output is flushed.
  // An error of the output, its size included, is the frame's error.
  Result<void> draw(const std::function<void(ui::Frame&)>& render);

  // Writes ESC "[?25h", flushes, and records the cursor as shown.
  Result<void> show_cursor();

  // The screen no longer shows the last frame (the terminal was given away
  // and taken back): the next frame is drawn in full, as after a change of
  // size.
  void invalidate() { invalidated_ = true; }

 private:
  friend struct TerminalProbe;  // the tests' view of the state below

  Terminal(Output& output, Size size);

  // The frame area of the last known size.
  ui::Rect area() const;

  Output* output_;
  Size size_;
  std::array<ui::Buffer, 2> buffers_;
  int current_ = 0;
  bool cursor_hidden_ = false;
  bool invalidated_ = false;
};

}  // namespace qm::term
