// The event loop: draw when the last event asked for it, wait for input,
// dispatch it.
#pragma once

#include <chrono>

#include "base/error.h"
#include "state/app.h"
#include "view/view_state.h"
#include "input/event_source.h"
#include "terminal/screen.h"

namespace qm::program {

inline constexpr std::chrono::milliseconds POLL_INTERVAL{250};

// Runs until a quit or a terminating signal (success) or an error while
// waiting for input, reading it, drawing a frame, or giving the terminal
// back and taking it again around a stop (SIGTSTP) or after SIGCONT.
Result<void> run_event_loop(term::Terminal& terminal, term::EventSource& events, App& app, view::ViewState& view);

}  // namespace qm::program
