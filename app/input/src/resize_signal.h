// The SIGWINCH handler and its self-pipe, one for the process.
#pragma once

#include "base/error.h"

namespace qm::term::detail {

// Installs the handler once (later calls return the same pipe): each signal
// writes one byte to a non-blocking pipe, so no change is lost while the
// reader is busy. Returns the pipe's read end.
Result<int> resize_pipe();

// Empties the pipe; true when at least one byte was there.
bool drain_resize_pipe(int fd);

}  // namespace qm::term::detail
