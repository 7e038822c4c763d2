/*
 * Turns SIGWINCH into bytes on a pipe, where a reader can find them outside the handler.
 * resize_pipe sets up both, and drain_resize_pipe folds however many signals came into one yes or
 * no.
 */
#include "resize_signal.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

#include "base/os_error.h"

namespace qm::term::detail {
namespace {

int write_end = -1;

extern "C" void on_window_change(int) {
  // write may change errno, which the interrupted code may still need.
  const int saved = errno;
  [[maybe_unused]] const ssize_t n = write(write_end, "", 1);
  errno = saved;
}

}  // namespace

Result<int> resize_pipe() {
  static int read_end = -1;
  if (read_end >= 0) return read_end;
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return fail(last_os_error());
  // Set before sigaction, since the handler can run as soon as it is installed.
  write_end = fds[1];
  struct sigaction action{};
  action.sa_handler = on_window_change;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  if (sigaction(SIGWINCH, &action, nullptr) != 0) {
    // Taken before the closes, which can overwrite errno.
    const Error error = last_os_error();
    close(fds[0]);
    close(fds[1]);
    write_end = -1;
    return fail(error);
  }
  read_end = fds[0];
  return read_end;
}

bool drain_resize_pipe(int fd) {
  bool any = false;
  char buf[64];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      any = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return any;  // EAGAIN: empty
  }
}

}  // namespace qm::term::detail
