#include "program/startup.h"

#include <utility>

#include "input/raw_mode.h"
#include "input/screen_sequences.h"

namespace qm::program {

Result<term::Terminal> set_up_terminal(term::Output& out) {
  QM_TRY(term::enable_raw_mode());
  Result<term::Terminal> terminal = [&]() -> Result<term::Terminal> {
    QM_TRY(term::enter_screen());
    return term::Terminal::create(out);
  }();
  if (!terminal) QM_TRY(term::restore_terminal());
  return terminal;
}

Result<void> tear_down(term::Terminal& terminal, Result<void> loop_result) {
  QM_TRY(term::restore_terminal());
  QM_TRY(terminal.show_cursor());
  return loop_result;
}

}  // namespace qm::program
