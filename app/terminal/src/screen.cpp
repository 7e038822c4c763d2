/*
 * Draws frames with two buffers that swap roles: one takes the new frame, the other holds the last
 * one, and only their difference is written. A new size or an invalidation blanks both and clears
 * the screen, so that buffers and screen agree again.
 */
#include "terminal/screen.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "input/screen_sequences.h"
#include "terminal/encode.h"

namespace qm::term {

Result<Terminal> Terminal::create(Output& output) {
  QM_TRY(const Size current, output.size());
  return Terminal(output, current);
}

Terminal::Terminal(Output& output, Size size) : output_(&output), size_(size) {
  for (auto& b : buffers_) b.resize(area());
}

// The source gives up its hidden-cursor flag, so only the new object shows the cursor on
// destruction.
Terminal::Terminal(Terminal&& other) noexcept
    : output_(other.output_),
      size_(other.size_),
      buffers_(std::move(other.buffers_)),
      current_(other.current_),
      cursor_hidden_(std::exchange(other.cursor_hidden_, false)),
      invalidated_(other.invalidated_) {}

ui::Rect Terminal::area() const {
  return ui::Rect{0, 0, std::min(size_.width, MAX_FRAME_WIDTH), std::min(size_.height, MAX_FRAME_HEIGHT)};
}

Terminal::~Terminal() {
  if (!cursor_hidden_) return;
  if (auto shown = show_cursor(); !shown) {
    const std::string text = "Failed to show the cursor: " + shown.error().message() + "\n";
    std::fputs(text.c_str(), stderr);
  }
}

Result<void> Terminal::draw(const std::function<void(ui::Frame&)>& render) {
  QM_TRY(const Size size, output_->size());
  if (size != size_ || invalidated_) {
    size_ = size;
    invalidated_ = false;
    for (auto& b : buffers_) b.resize(area());
    QM_TRY(output_->write(CLEAR_SCREEN));
    QM_TRY(output_->flush());
  }

  ui::Buffer& next = buffers_[current_];
  ui::Frame frame{next};
  render(frame);

  std::string out;
  write_diff(buffers_[1 - current_], next, out);
  // The next diff starts from the default style, so each frame must end in it.
  out += "\x1b[0m";
  QM_TRY(output_->write(out));
  QM_TRY(output_->write(HIDE_CURSOR));
  // Set before the flush: if that fails, the destructor still tries to show the cursor.
  cursor_hidden_ = true;

  current_ = 1 - current_;
  // This buffer still holds the frame before last, and render must start from blank cells.
  buffers_[current_].reset();
  return output_->flush();
}

Result<void> Terminal::show_cursor() {
  QM_TRY(output_->write(SHOW_CURSOR));
  QM_TRY(output_->flush());
  cursor_hidden_ = false;
  return {};
}

}  // namespace qm::term
