// Whole sessions of the program without a terminal: a small dictionary
// written and loaded from the input (session_input.h), then its terminal
// input decoded into keys and mouse reports and carried out as the event
// loop does, with size changes between them, and a frame drawn after every
// event that asks for one.
//
// Every frame's bytes are replayed on a model terminal that has seen all
// frames before, and the frame is also drawn whole on a blank one. Cell by
// cell, both must show what the frame holds: the changed cells written over
// the last frame leave the screen as a full redraw does. The frame must
// also be the one drawn afresh, without the entry text cached beside App.
// Nothing the program writes may be bytes a terminal would take otherwise
// than meant, nothing may be left outside the frame, and no cell may hold
// more than a base character and a handful of zero-width characters, or
// output would grow with the square of what is typed.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/utf8.h"
#include "check.h"
#include "dictionary/testing/fixture.h"
#include "input/decoder.h"
#include "program/event_loop.h"
#include "session_input.h"
#include "state/app.h"
#include "terminal/encode.h"
#include "terminal/screen.h"
#include "terminal/testing/captured_output.h"
#include "terminal/testing/screen_model.h"
#include "terminal/testing/terminal_probe.h"
#include "ui/buffer.h"
#include "view/render.h"
#include "view/view_state.h"

namespace {

using qm::fuzz::check;

// Cells compared in one input, at most; a session of many large frames ends
// there.
constexpr std::size_t CELL_BUDGET = std::size_t{1} << 17;
// A base character and the zero-width characters a cell keeps after it.
constexpr std::size_t MAX_CELL_CHARS = 1 + qm::ui::MAX_ZERO_WIDTH;
constexpr std::string_view FRAME_END = "\x1b[0m\x1b[?25l";

class Session {
 public:
  Session(qm::App& app, qm::term::Size size) : out_(size), screen_(size.width, size.height), app_(&app) {
    auto terminal = qm::term::Terminal::create(out_);
    check(terminal.has_value());
    terminal_.emplace(std::move(*terminal));
  }

  bool within_budget() const { return cells_ < CELL_BUDGET; }

  // The terminal takes another size; the program hears of it at the next
  // signal_resize.
  void resize(qm::term::Size size) {
    if (size == screen_.size()) return;  // no change, no signal
    out_.set_size(size);
    screen_.resize(size.width, size.height);
    resized_ = true;
  }
  void signal_resize() {
    if (!std::exchange(resized_, false)) return;
    event(qm::term::ResizeEvent{screen_.size().width, screen_.size().height});
  }

  // The program's own dispatch. A quit would end the session here, and a
  // drag's end would save the layout: the session goes on without the key,
  // and no file is written.
  void event(const qm::term::Event& e) {
    using qm::program::Outcome;
    const Outcome outcome = qm::program::dispatch(e, *app_, view_).outcome;
    if (outcome == Outcome::Repaint) terminal_->invalidate();
    if (outcome == Outcome::Redraw || outcome == Outcome::Repaint) frame();
  }

  void frame() {
    out_.clear();
    check(terminal_->draw([&](qm::ui::Frame& f) { qm::view::render(f, *app_, view_); }).has_value());
    const std::string& bytes = out_.captured();
    check(bytes.ends_with(FRAME_END));
    screen_.feed(bytes);

    const qm::ui::Buffer& drawn = qm::term::TerminalProbe::last_frame(*terminal_);
    // The entry text cached beside App gives what a first frame gives.
    qm::view::ViewState first;
    qm::ui::Buffer again(drawn.area());
    qm::ui::Frame again_frame{again};
    qm::view::render(again_frame, *app_, first);
    check(again.cells() == drawn.cells());
    check(first.matches_area == view_.matches_area && first.entry_area == view_.entry_area &&
          first.inflections_area == view_.inflections_area && first.frame_area == view_.frame_area);

    std::string whole;
    qm::term::write_diff(qm::ui::Buffer(), drawn, whole);
    qm::term::ScreenModel fresh(screen_.size().width, screen_.size().height);
    fresh.feed(whole);
    compare(drawn, fresh);
  }

 private:
  void compare(const qm::ui::Buffer& drawn, const qm::term::ScreenModel& fresh) {
    check(screen_.unexpected() == 0 && fresh.unexpected() == 0);
    const qm::ui::Rect area = drawn.area();
    check(screen_.blank_outside(area) && fresh.blank_outside(area));
    for (std::uint16_t y = area.y; y < area.bottom(); ++y) {
      for (std::uint16_t x = area.x; x < area.right(); ++x) {
        const qm::ui::Cell& cell = drawn.cell(x, y);
        const qm::term::ScreenModel::Cell& shown = screen_.at(x, y);
        check(shown == fresh.at(x, y));
        check(!shown.unknown && shown.symbol == cell.symbol);
        check(!qm::utf8::has_at_least_scalars(cell.symbol, MAX_CELL_CHARS + 1));
        // The right half of a wide character shows in the style of its left.
        if (!cell.is_continuation()) check(shown.style == cell.style);
      }
    }
    cells_ += std::size_t{area.width} * area.height + 1;
  }

  qm::term::CapturedOutput out_;
  std::optional<qm::term::Terminal> terminal_;
  qm::term::ScreenModel screen_;
  qm::App* app_;
  qm::view::ViewState view_;
  std::size_t cells_ = 0;
  bool resized_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<qm::fuzz::SessionInput> input;
  std::optional<qm::testing::Dataset> dataset;
  try {
    input.emplace(qm::fuzz::parse_session_input(std::string_view(reinterpret_cast<const char*>(data), size)));
    dataset.emplace(input->dictionary.build());
  } catch (const std::exception&) {
    return 0;  // more than the data files can hold
  }
  qm::App app(std::move(dataset->glosses), std::move(dataset->morphology), input->layout);
  Session session(app, input->size);
  session.frame();

  qm::term::Decoder decoder;
  const auto events = [&](const std::vector<qm::term::Event>& list) {
    for (const auto& e : list) {
      if (session.within_budget()) session.event(e);
    }
  };
  using Kind = qm::fuzz::SessionStep::Kind;
  const std::vector<qm::fuzz::SessionStep>& steps = input->steps;
  for (std::size_t i = 0; i < steps.size() && session.within_budget(); ++i) {
    switch (steps[i].kind) {
      case Kind::Input: events(decoder.feed(steps[i].bytes)); break;
      case Kind::Pause: events(decoder.flush()); break;
      case Kind::Resize:
        session.resize(steps[i].size);
        // Size changes in a row reach the program together, as when the
        // window is dragged faster than the program draws.
        if (i + 1 == steps.size() || steps[i + 1].kind != Kind::Resize) session.signal_resize();
        break;
    }
  }
  events(decoder.flush());
  return 0;
}
