// Setting the terminal up for the full-screen session.
#pragma once

#include "base/error.h"
#include "terminal/output.h"
#include "terminal/screen.h"

namespace qm::program {

// Raw mode on, then the alternate screen and mouse reporting (flushed), then
// the terminal object over out, which reads the size. A raw-mode failure
// leaves the terminal as it was; a later failure gives the terminal back
// first (and when that fails too, its error is the result).
Result<term::Terminal> set_up_terminal(term::Output& out);

// After the loop: the terminal given back, then the cursor shown; stops at
// the first step that fails and gives its error, else the loop's result.
Result<void> tear_down(term::Terminal& terminal, Result<void> loop_result);

}  // namespace qm::program
