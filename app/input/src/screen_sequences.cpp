#include "input/screen_sequences.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include <poll.h>
#include <unistd.h>

#include "base/os_error.h"
#include "input/raw_mode.h"

namespace qm::term {

Result<void> write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A non-blocking descriptor: wait until it takes more.
      pollfd p{fd, POLLOUT, 0};
      if (::poll(&p, 1, -1) < 0 && errno != EINTR) return fail(last_os_error());
      continue;
    }
    if (n == 0) return fail("failed to write whole buffer");
    return fail(last_os_error());
  }
  return {};
}

Result<void> flush_stdout() {
  if (std::fflush(stdout) != 0) return fail(last_os_error());
  return {};
}

Result<void> enter_screen() {
  std::string setup(ENTER_ALTERNATE_SCREEN);
  setup += MOUSE_ON;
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
