// The self-pipe of the process's signal handlers, and what the handlers
// noted since the event source last looked.
#pragma once

#include "base/error.h"

namespace qm::term::detail {

// Makes the pipe and installs the window-change handler once (later calls
// return the same pipe): every caught signal writes one byte to the
// non-blocking pipe, so none is lost while the reader is busy. Returns the
// pipe's read end.
Result<int> signal_pipe();

// Empties the pipe.
void drain_signal_pipe(int fd);

struct CaughtSignals {
  bool window_changed = false;
  bool stop = false;       // SIGTSTP
  bool continued = false;  // SIGCONT
  int termination = 0;     // the terminating signal, given once, or 0
};

// Takes what the handlers noted since the last call. Drain the pipe first,
// so that every byte drained is matched by what this gives.
CaughtSignals take_signals();

}  // namespace qm::term::detail
