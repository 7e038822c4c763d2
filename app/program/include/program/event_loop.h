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

// Runs until a quit (success) or an error while waiting for input, reading
// it or drawing a frame.
Result<void> run_event_loop(term::Terminal& terminal, term::EventSource& events, App& app, view::ViewState& view);

}  // namespace qm::program
