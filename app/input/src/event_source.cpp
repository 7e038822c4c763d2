/*
 * Merges the input device and the signal pipe into one queue, ready_, which poll fills and read
 * empties from the front. Input bytes pass through decoder_, and when they leave a sequence
 * unfinished, pending_deadline_ says when poll may flush it. Caught signals become events in
 * queue_signals.
 */
#include "input/event_source.h"

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <poll.h>
#include <unistd.h>

#include "base/os_error.h"
#include "input/raw_mode.h"
#include "input/size.h"
#include "deadline.h"
#include "signal_pipe.h"

namespace qm::term {
namespace {

using detail::Clock;
using detail::ms_until;

// The size after a change, or 0 by 0 when it cannot be read.
ResizeEvent current_size(int fd) {
  const Size size = fd_size(fd).value_or(Size{});
  return {size.width, size.height};
}

}  // namespace

Result<EventSource> EventSource::open() {
  QM_TRY(const int fd, input_fd());
  return over(fd);
}

Result<EventSource> EventSource::over(int fd) {
  QM_TRY(detail::signal_pipe());
  return EventSource(fd);
}

// A hang-up without readable bytes counts as no input, so poll then flushes the kept sequence
// before read_input meets the end.
bool EventSource::input_waiting() const {
  pollfd fds[1] = {{fd_, POLLIN, 0}};
  int r = 0;
  do {
    r = ::poll(fds, 1, 0);
  } while (r < 0 && errno == EINTR);
  return r > 0 && (fds[0].revents & POLLIN) != 0;
}

void EventSource::queue(std::vector<Event> events) {
  for (auto& e : events) ready_.push_back(std::move(e));
}

void EventSource::queue_signals(int pipe) {
  // The drain comes first: a signal caught after it leaves a byte that wakes the next poll,
  // whereas draining last could swallow the byte of a signal not yet taken.
  detail::drain_signal_pipe(pipe);
  const detail::CaughtSignals caught = detail::take_signals();
  if (caught.window_changed) ready_.push_back(current_size(fd_));
  if (caught.stop) ready_.push_back(SignalEvent{SIGTSTP});
  if (caught.continued) ready_.push_back(SignalEvent{SIGCONT});
  if (caught.termination != 0) ready_.push_back(SignalEvent{caught.termination});
}

Result<void> EventSource::read_input() {
  char buf[1024];
  const ssize_t n = ::read(fd_, buf, sizeof buf);
  if (n < 0) {
    if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) return {};
    return fail(last_os_error());
  }
  if (n == 0) return fail("input closed");
  queue(decoder_.feed(std::string_view(buf, static_cast<std::size_t>(n))));
  // Each read that leaves a sequence unfinished starts the 30 ms afresh.
  if (decoder_.has_pending()) pending_deadline_ = Clock::now() + ESCAPE_WAIT;
  return {};
}

Result<bool> EventSource::poll(std::chrono::milliseconds timeout) {
  QM_TRY(const int pipe, detail::signal_pipe());
  const bool forever = timeout.count() < 0;
  const Clock::time_point deadline = Clock::now() + (forever ? std::chrono::milliseconds{0} : timeout);
  for (;;) {
    if (!ready_.empty()) return true;
    const Clock::time_point now = Clock::now();
    const bool pending = decoder_.has_pending();
    if (pending && now >= pending_deadline_) {
      // The wait is over, but input that arrived meanwhile (while the
      // program was busy) continues the sequence rather than ending it.
      if (input_waiting()) {
        QM_TRY(read_input());
      } else {
        queue(decoder_.flush());
      }
      continue;
    }
    int wait = forever ? -1 : ms_until(deadline, now);
    if (pending) {
      const int pending_wait = ms_until(pending_deadline_, now);
      // A wait of -1 means no limit, so min would pick it over a pending wait of 30 ms; it is
      // replaced instead.
      wait = wait < 0 ? pending_wait : std::min(wait, pending_wait);
    }
    pollfd fds[2] = {{fd_, POLLIN, 0}, {pipe, POLLIN, 0}};
    const int r = ::poll(fds, 2, wait);
    if (r < 0) {
      if (errno == EINTR) continue;
      return fail(last_os_error());
    }
    if (r == 0) {
      const Clock::time_point later = Clock::now();
      // Checked before the caller's timeout, so that when both have run out the kept sequence is
      // still dealt with before false can be returned.
      if (decoder_.has_pending() && later >= pending_deadline_) continue;
      if (!forever && later >= deadline) return false;
      continue;
    }
    // Signals are queued before the read, so a failing read does not lose them: the next poll
    // finds them in ready_.
    if (fds[1].revents & POLLIN) queue_signals(pipe);
    if (fds[0].revents & POLLNVAL) return fail(os_error(EBADF));
    // A hang-up or error is read too, so that read_input can report it; left alone it would make
    // each poll(2) return at once.
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) QM_TRY(read_input());
  }
}

Result<Event> EventSource::read() {
  while (ready_.empty()) {
    QM_TRY(poll(std::chrono::milliseconds{-1}));
  }
  Event event = std::move(ready_.front());
  ready_.pop_front();
  return event;
}

}  // namespace qm::term
