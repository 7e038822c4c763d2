/*
 * Brackets the full-screen session: one function takes the terminal over, the other gives it back.
 * Raw mode comes first, and a failure in a later setup step runs the same restore call that ends a
 * normal session.
 */
#include "startup.h"

#include <unistd.h>

#include <utility>

#include "input/raw_mode.h"
#include "input/screen_sequences.h"
#include "terminal/size.h"

namespace qm::program {

Result<term::Terminal> set_up_terminal(term::Sink& out) {
  if (auto raw = term::enable_raw_mode(); !raw) return std::unexpected(std::move(raw.error()));
  // The lambda joins the two later steps into one result, so a single check below handles the
  // failure of either.
  Result<term::Terminal> terminal = [&]() -> Result<term::Terminal> {
    if (auto entered = term::enter_screen(); !entered) return std::unexpected(std::move(entered.error()));
    return term::Terminal::create(out, term::fd_size_source(STDOUT_FILENO));
  }();
  if (!terminal) {
    if (auto restored = term::restore_terminal(); !restored) return std::unexpected(std::move(restored.error()));
  }
  return terminal;
}

Result<void> tear_down(term::Terminal& terminal, Result<void> loop_result) {
  if (auto restored = term::restore_terminal(); !restored) return restored;
  if (auto shown = terminal.show_cursor(); !shown) return shown;
  return loop_result;
}

}  // namespace qm::program
