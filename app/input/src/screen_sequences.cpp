/*
 * Takes the terminal into and out of the full-screen session by writing escape sequences straight
 * to the descriptor, past stdio's buffer.
 */
#include "input/screen_sequences.h"

#include <cstdio>
#include <string>

#include <unistd.h>

#include "base/os_error.h"
#include "input/raw_mode.h"
#include "input/write.h"

namespace qm::term {

Result<void> flush_stdout() {
  if (std::fflush(stdout) != 0) return fail(last_os_error());
  return {};
}

Result<void> enter_screen() {
  std::string setup(ENTER_ALTERNATE_SCREEN);
  setup += MOUSE_ON;
  // Text still buffered in stdout goes out first, or it would land on the alternate screen.
  QM_TRY(flush_stdout());
  QM_TRY(write_all(STDOUT_FILENO, setup));
  return flush_stdout();
}

Result<void> restore_terminal() {
  QM_TRY(disable_raw_mode());
  QM_TRY(flush_stdout());
  QM_TRY(write_all(STDOUT_FILENO, MOUSE_OFF));
  QM_TRY(write_all(STDOUT_FILENO, LEAVE_ALTERNATE_SCREEN));
  return flush_stdout();
}

}  // namespace qm::term
