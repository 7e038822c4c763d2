#include "program/startup.h"

#include <utility>

#include "input/raw_mode.h"
#include "input/screen_sequences.h"
#include "input/signals.h"

namespace qm::program {

namespace {

// The terminal as it was before the session: restore_terminal, then the
// cursor shown.
Result<void> give_back(term::Terminal& terminal) {
  QM_TRY(term::restore_terminal());
  return terminal.show_cursor();
}

}  // namespace

Result<term::Terminal> set_up_terminal(term::Output& out) {
  QM_TRY(term::enable_raw_mode());
  // The terminal object's buffers are allocated here: an exception is a
  // set-up failure like any other.
  Result<term::Terminal> terminal = catch_exceptions([&]() -> Result<term::Terminal> {
    QM_TRY(term::enter_screen());
    return term::Terminal::create(out);
  });
  if (!terminal) QM_TRY(term::restore_terminal());
  return terminal;
}

Result<void> tear_down(term::Terminal& terminal, Result<void> loop_result) {
  QM_TRY(give_back(terminal));
  return loop_result;
}

Result<void> suspend(term::Terminal& terminal) {
  QM_TRY(give_back(terminal));
  term::stop_process();
  return resume(terminal);
}

Result<void> resume(term::Terminal& terminal) {
  // Off (the saved settings put back) and on again: when raw mode was still
  // on, the shell may have changed the settings while the process was
  // stopped.
  QM_TRY(term::disable_raw_mode());
  QM_TRY(term::enable_raw_mode());
  QM_TRY(term::enter_screen());
  terminal.invalidate();
  return {};
}

}  // namespace qm::program
