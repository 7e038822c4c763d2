// Putting the terminal into full-screen mode and giving it back.
#pragma once

#include <string_view>

#include "format/error.h"
#include "input/raw_mode.h"
#include "terminal/sink.h"

namespace qm::program {

// Enter the alternate screen, then mouse reporting: presses and releases,
// motion with a button held, all motion, the two extended coordinate
// encodings (SGR last).
inline constexpr std::string_view ENTER_SEQUENCES =
    "\x1b[?1049h\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1015h\x1b[?1006h";
// Mouse reporting off in the reverse order.
inline constexpr std::string_view MOUSE_OFF_SEQUENCES =
    "\x1b[?1006l\x1b[?1015l\x1b[?1003l\x1b[?1002l\x1b[?1000l";
inline constexpr std::string_view LEAVE_ALTERNATE_SCREEN = "\x1b[?1049l";

// Writes ENTER_SEQUENCES and flushes.
Result<void> enter_full_screen(term::Sink& out);

// Raw mode off, mouse reporting off, the alternate screen left, the output
// flushed; stops at the first step that fails.
Result<void> restore_terminal(term::RawMode& raw, term::Sink& out);

}  // namespace qm::program
