// The event loop: draw when the last event asked for it, wait for input,
// dispatch it.
#pragma once

#include <chrono>
#include <cstdint>

#include "base/error.h"
#include "state/app.h"
#include "view/view_state.h"
#include "input/event.h"
#include "input/event_source.h"
#include "terminal/screen.h"

namespace qm::program {

inline constexpr std::chrono::milliseconds POLL_INTERVAL{250};

// What an event leaves the loop to do.
enum class Outcome : std::uint8_t {
  Quiet,    // nothing; no frame
  Redraw,   // draw the next frame
  Repaint,  // draw the next frame in full: the screen may no longer show the last one
  Quit,     // end the loop: a quit key or a terminating signal
  Suspend,  // SIGTSTP: give the terminal back, stop, and take it back
  Resume,   // SIGCONT: take the terminal back
};

struct Dispatched {
  Outcome outcome = Outcome::Quiet;
  // A divider drag ended: the layout file is to be saved.
  bool save_layout = false;
};

// Carries an event out on app and view (at most one App::apply) and tells
// the loop what is left to do; touches neither the terminal nor any file.
Dispatched dispatch(const term::Event& event, App& app, view::ViewState& view);

// Runs until a quit or a terminating signal (success) or an error while
// waiting for input, reading it, drawing a frame, or giving the terminal
// back and taking it again around a stop (SIGTSTP) or after SIGCONT.
Result<void> run_event_loop(term::Terminal& terminal, term::EventSource& events, App& app, view::ViewState& view);

}  // namespace qm::program
