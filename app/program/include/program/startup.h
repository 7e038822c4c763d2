// Setting the terminal up for the full-screen session, giving it back at the
// end, and both around a stop of the process.
#pragma once

#include "base/error.h"
#include "terminal/output.h"
#include "terminal/screen.h"

namespace qm::program {

// Raw mode on, then the alternate screen and mouse reporting (flushed), then
// the terminal object over out, which reads the size. A raw-mode failure
// leaves the terminal as it was; a later failure, an exception included,
// gives the terminal back first (and when that fails too, its error is the
// result).
Result<term::Terminal> set_up_terminal(term::Output& out);

// After the loop: the terminal given back, then the cursor shown; stops at
// the first step that fails and gives its error, else the loop's result.
Result<void> tear_down(term::Terminal& terminal, Result<void> loop_result);

// A stop asked for by SIGTSTP: the terminal given back as at tear-down, the
// process stopped, and once it is continued the terminal taken back as
// resume does. Stops at the first step that fails and gives its error.
Result<void> suspend(term::Terminal& terminal);

// The process was continued, perhaps after a stop that left the terminal in
// the session's modes while the shell used it: raw mode applied afresh (the
// settings saved at the start stay the ones to restore), the alternate
// screen and mouse reporting turned on again as at start, and the next frame
// drawn in full.
Result<void> resume(term::Terminal& terminal);

}  // namespace qm::program
