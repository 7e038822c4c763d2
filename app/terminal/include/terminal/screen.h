// The terminal object: draws frames over the whole terminal, writing only
// the cells that changed since the frame before.
//
//   term::Sink out = term::Sink::to_fd(STDOUT_FILENO);
//   auto terminal = term::Terminal::create(out, term::fd_size_source(STDOUT_FILENO));
//   terminal->draw([&](ui::Frame& frame) { /* widgets into frame.buffer */ });
//   terminal->show_cursor();
#pragma once

#include <array>
#include <functional>

#include "base/error.h"
#include "ui/buffer.h"
#include "ui/frame.h"
#include "ui/rect.h"
#include "terminal/sink.h"
#include "terminal/size.h"

namespace qm::term {

class Terminal {
 public:
  // Reads the size and makes both cell buffers blank at it; writes nothing.
  // The sink must outlive the terminal object.
  static Result<Terminal> create(Sink& sink, SizeSource size);

  Terminal(Terminal&& other) noexcept;
  Terminal& operator=(Terminal&&) = delete;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;
  // Shows the cursor when it is still recorded as hidden; if that fails,
  // writes "Failed to show the cursor: " and the message to standard error.
  ~Terminal();

  // One frame:
  // 1. reads the size; when it differs from the last known size, both
  //    buffers take it, ESC "[2J" is written and flushed at once, and the
  //    previous frame counts as blank;
  // 2. render draws into a Frame over the whole area (0, 0, width, height)
  //    of a blank buffer;
  // 3. every cell that differs from the previous frame is written
  //    (write_diff), then ESC "[0m";
  // 4. ESC "[?25l", and the cursor is recorded as hidden;
  // 5. the buffers swap roles and the output is flushed.
  // An error of the size source or the sink is the frame's error.
  Result<void> draw(const std::function<void(ui::Frame&)>& render);

  // Writes ESC "[?25h", flushes, and records the cursor as shown.
  Result<void> show_cursor();

  // The last known size, as the frame area.
  ui::Rect area() const { return ui::Rect{0, 0, size_.width, size_.height}; }
  bool cursor_hidden() const { return cursor_hidden_; }
  // The cells of the frame drawn last.
  const ui::Buffer& last_frame() const { return buffers_[1 - current_]; }

 private:
  Terminal(Sink& sink, SizeSource size_source, Size size);

  Sink* sink_;
  SizeSource size_source_;
  Size size_;
  std::array<ui::Buffer, 2> buffers_;
  int current_ = 0;
  bool cursor_hidden_ = false;
};

}  // namespace qm::term
