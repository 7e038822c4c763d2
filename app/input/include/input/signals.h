// The signals that end, stop and continue the full-screen session. Their
// handler only notes the signal and writes a byte to the self-pipe that the
// event source waits on (as for window changes), so the event loop hears of
// them as SignalEvent values in the ordinary event order and does the work
// itself: giving the terminal back, stopping, setting it up again.
#pragma once

#include "base/error.h"

namespace qm::term {

// Catches SIGTERM, SIGHUP, SIGINT and SIGQUIT (the session is to end),
// SIGTSTP (it is to stop) and SIGCONT (the process was continued). A signal
// that was ignored when the program started (as nohup leaves SIGHUP) stays
// ignored.
Result<void> catch_session_signals();

// The first of SIGTERM, SIGHUP, SIGINT and SIGQUIT that was caught, or 0.
// Once caught it stays so: the process is to end by that signal.
int caught_termination();

// Ends the process as the signal does by default (the status a parent sees
// is death by that signal): the default action is restored and the signal
// raised.
[[noreturn]] void die_of(int signal);

// Stops the process as SIGTSTP does by default, and returns once it is
// continued; the SIGCONT of that continuation is not reported as an event.
// Where the kernel discards the stop (a process group with no parent in
// the session to continue it) this returns at once.
void stop_process();

}  // namespace qm::term
