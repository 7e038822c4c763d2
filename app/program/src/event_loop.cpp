/*
 * Waits for terminal events, turns each into an outcome and redraws when the outcome calls for it.
 * Each pass draws if the last event asked for it, polls, reads one event and hands it to dispatch,
 * which changes the app and view but never touches the terminal. The loop itself then saves the
 * layout, suspends, resumes or invalidates, so those steps come before the next draw. It ends with
 * success on a quit, or with the first error from drawing, polling, reading, suspending or
 * resuming.
 */
#include "program/event_loop.h"

#include <csignal>
#include <type_traits>
#include <utility>
#include <variant>

#include "layout/layout_file.h"
#include "view/render.h"
#include "program/keys.h"
#include "program/mouse.h"
#include "program/startup.h"

namespace qm::program {

Dispatched dispatch(const term::Event& event, App& app, view::ViewState& view) {
  return std::visit(
      [&](const auto& e) -> Dispatched {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, term::KeyEvent>) {
          // Not const, so that the action can be moved out of the variant below. Whether the legal
          // view is open decides if Esc and ctrl+c close or quit.
          auto result = key_result(e, app.legal.has_value());
          if (std::holds_alternative<Quit>(result)) return {Outcome::Quit};
          if (auto* action = std::get_if<Action>(&result)) {
            app.apply(std::move(*action));
            return {Outcome::Redraw};
          }
          return {Outcome::Quiet};
        } else if constexpr (std::is_same_v<E, term::MouseEvent>) {
          const MouseOutcome out = dispatch_mouse(e, app, view);
          return {out.redraw ? Outcome::Redraw : Outcome::Quiet, out.save_layout};
        } else if constexpr (std::is_same_v<E, term::ResizeEvent>) {
          // The size may have changed and changed back before this frame
          // reads it, and the terminal may have lost or moved cells meanwhile.
          return {Outcome::Repaint};
        } else if constexpr (std::is_same_v<E, term::SignalEvent>) {
          // The terminating signals end the loop as a quit does; main then
          // ends the process by the signal.
          if (e.number == SIGTSTP) return {Outcome::Suspend};
          if (e.number == SIGCONT) return {Outcome::Resume};
          // Every signal other than the two above ends up here.
          return {Outcome::Quit};
        } else {
          return {Outcome::Quiet};
        }
      },
      event);
}

Result<void> run_event_loop(term::Terminal& terminal, term::EventSource& events, App& app, view::ViewState& view) {
  bool redraw = true;
  for (;;) {
    if (redraw) {
      QM_TRY(terminal.draw([&](ui::Frame& frame) { view::render(frame, app, view); }));
    }
    QM_TRY(const bool ready, events.poll(POLL_INTERVAL));
    if (!ready) {
      // A timeout changed nothing, so an idle program polls again without drawing.
      redraw = false;
      continue;
    }
    QM_TRY(term::Event event, events.read());
    const auto [outcome, save_layout] = dispatch(event, app, view);
    if (save_layout) layout::save_layout(app.layout);
    if (outcome == Outcome::Quit) return {};
    // Suspend returns only after the process has been continued and the terminal taken back, and
    // resume has already invalidated the screen by then.
    if (outcome == Outcome::Suspend) QM_TRY(suspend(terminal));
    if (outcome == Outcome::Resume) QM_TRY(resume(terminal));
    if (outcome == Outcome::Repaint) terminal.invalidate();
    // Suspend, Resume and Repaint count as redraws too; after the invalidation the next draw
    // covers the whole screen.
    redraw = outcome != Outcome::Quiet;
  }
}

}  // namespace qm::program
