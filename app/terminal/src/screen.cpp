#include "terminal/screen.h"

#include <cstdio>
#include <string>
#include <utility>

#include "terminal/encode.h"

namespace qm::term {

Result<Terminal> Terminal::create(Sink& sink, SizeSource size) {
  QM_TRY(const Size current, size());
  return Terminal(sink, std::move(size), current);
}

Terminal::Terminal(Sink& sink, SizeSource size_source, Size size)
    : sink_(&sink), size_source_(std::move(size_source)), size_(size) {
  for (auto& b : buffers_) b.resize(area());
}

Terminal::Terminal(Terminal&& other) noexcept
    : sink_(other.sink_),
      size_source_(std::move(other.size_source_)),
      size_(other.size_),
      buffers_(std::move(other.buffers_)),
      current_(other.current_),
      cursor_hidden_(std::exchange(other.cursor_hidden_, false)) {}

Terminal::~Terminal() {
  if (!cursor_hidden_) return;
  if (auto shown = show_cursor(); !shown) {
    const std::string text = "Failed to show the cursor: " + shown.error().message() + "\n";
    std::fputs(text.c_str(), stderr);
  }
}

Result<void> Terminal::draw(const std::function<void(ui::Frame&)>& render) {
  QM_TRY(const Size size, size_source_());
  if (size != size_) {
    size_ = size;
    for (auto& b : buffers_) b.resize(area());
    QM_TRY(sink_->write("\x1b[2J"));
    QM_TRY(sink_->flush());
  }

  ui::Buffer& next = buffers_[current_];
  ui::Frame frame{next};
  render(frame);

  std::string out;
  write_diff(buffers_[1 - current_], next, out);
  out += "\x1b[0m";
  QM_TRY(sink_->write(out));
  QM_TRY(sink_->write("\x1b[?25l"));
  cursor_hidden_ = true;

  current_ = 1 - current_;
  buffers_[current_].reset();
  return sink_->flush();
}

Result<void> Terminal::show_cursor() {
  QM_TRY(sink_->write("\x1b[?25h"));
  QM_TRY(sink_->flush());
  cursor_hidden_ = false;
  return {};
}

}  // namespace qm::term
