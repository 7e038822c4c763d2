// The terminal sequences the program writes, and the two ends of the
// full-screen session.
#pragma once

#include <string_view>

#include "base/error.h"

namespace qm::term {

inline constexpr std::string_view ENTER_ALTERNATE_SCREEN = "\x1b[?1049h";
inline constexpr std::string_view LEAVE_ALTERNATE_SCREEN = "\x1b[?1049l";
// Presses and releases, motion with a button held, all motion, then the
// two extended coordinate encodings, SGR last.
inline constexpr std::string_view MOUSE_ON =
    "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1015h\x1b[?1006h";
// The reverse order of MOUSE_ON.
inline constexpr std::string_view MOUSE_OFF =
    "\x1b[?1006l\x1b[?1015l\x1b[?1003l\x1b[?1002l\x1b[?1000l";
inline constexpr std::string_view SHOW_CURSOR = "\x1b[?25h";
inline constexpr std::string_view HIDE_CURSOR = "\x1b[?25l";
inline constexpr std::string_view CLEAR_SCREEN = "\x1b[2J";

// Flushes the C library's buffer of standard output (for output that went
// through stdio rather than write_all).
Result<void> flush_stdout();

// ENTER_ALTERNATE_SCREEN then MOUSE_ON on standard output, then a flush.
Result<void> enter_screen();

// Gives the terminal back, stopping at the first step that fails: raw mode
// off (disable_raw_mode), MOUSE_OFF, LEAVE_ALTERNATE_SCREEN, flush.
Result<void> restore_terminal();

}  // namespace qm::term
