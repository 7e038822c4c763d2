#include "input/signals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

#include "base/os_error.h"
#include "signal_pipe.h"

namespace qm::term {
namespace {

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs lock-free flags");

// The pipe's write end, set before the first handler is installed.
int write_end = -1;

// What the handler noted and take_signals has not taken yet.
std::atomic<int> window_changed{0};
std::atomic<int> stop_requested{0};
std::atomic<int> continued{0};
// The first terminating signal; never cleared.
std::atomic<int> termination{0};
// Whether take_signals has given the termination (main flow only).
bool termination_taken = false;

constexpr int kSessionSignals[] = {SIGTSTP, SIGCONT, SIGTERM, SIGHUP, SIGINT, SIGQUIT};

extern "C" void on_signal(int signal) {
  switch (signal) {
    case SIGWINCH:
      window_changed.store(1);
      break;
    // A stop and a continuation cancel each other, as the kernel's pending
    // stop signals and SIGCONT do.
    case SIGTSTP:
      stop_requested.store(1);
      continued.store(0);
      break;
    case SIGCONT:
      continued.store(1);
      stop_requested.store(0);
      break;
    default: {
      int none = 0;
      termination.compare_exchange_strong(none, signal);
      break;
    }
  }
  const int saved = errno;
  [[maybe_unused]] const ssize_t n = write(write_end, "", 1);
  errno = saved;
}

// Installs the handler for signal; it runs with every other caught signal
// blocked. With keep_ignored, a signal that is ignored stays so.
Result<void> install(int signal, bool keep_ignored) {
  if (keep_ignored) {
    struct sigaction current{};
    if (sigaction(signal, nullptr, &current) != 0) return fail(last_os_error());
    if (current.sa_handler == SIG_IGN) return {};
  }
  struct sigaction action{};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGWINCH);
  for (const int s : kSessionSignals) sigaddset(&action.sa_mask, s);
  action.sa_flags = SA_RESTART;
  if (sigaction(signal, &action, nullptr) != 0) return fail(last_os_error());
  return {};
}

}  // namespace

namespace detail {

Result<int> signal_pipe() {
  static int read_end = -1;
  if (read_end >= 0) return read_end;
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return fail(last_os_error());
  write_end = fds[1];
  if (auto installed = install(SIGWINCH, false); !installed) {
    close(fds[0]);
    close(fds[1]);
    write_end = -1;
    return fail(std::move(installed).error());
  }
  read_end = fds[0];
  return read_end;
}

void drain_signal_pipe(int fd) {
  char buf[64];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0 || (n < 0 && errno == EINTR)) continue;
    return;  // EAGAIN: empty
  }
}

CaughtSignals take_signals() {
  CaughtSignals caught;
  caught.window_changed = window_changed.exchange(0) != 0;
  caught.stop = stop_requested.exchange(0) != 0;
  caught.continued = continued.exchange(0) != 0;
  // Both seen: the continuation came last and cancels the stop.
  if (caught.continued) caught.stop = false;
  if (!termination_taken) {
    caught.termination = termination.load();
    termination_taken = caught.termination != 0;
  }
  return caught;
}

}  // namespace detail

Result<void> catch_session_signals() {
  QM_TRY(detail::signal_pipe());
  for (const int signal : kSessionSignals) QM_TRY(install(signal, true));
  return {};
}

int caught_termination() { return termination.load(); }

void die_of(int signal) {
  std::signal(signal, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
  // Not reached for the signals caught here, whose default ends the process.
  std::_Exit(128 + signal);
}

void stop_process() {
  struct sigaction stop{};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction ours{};
  sigaction(SIGTSTP, &stop, &ours);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
  continued.store(0);
}

}  // namespace qm::term
