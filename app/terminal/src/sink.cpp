/*
 * Takes output bytes in one of two modes fixed by the factory: held for a descriptor until flush,
 * or recorded along with the length at each flush. An error set for tests comes before either
 * mode.
 */
#include "terminal/sink.h"

#include <cerrno>

#include <unistd.h>

#include "base/os_error.h"

namespace qm::term {

Sink Sink::to_fd(int fd) { return Sink(Mode::Fd, fd); }

// No descriptor is needed, since a capturing flush returns before it would use one.
Sink Sink::capturing() { return Sink(Mode::Capture, -1); }

void Sink::clear() {
  captured_.clear();
  flushes_.clear();
}

Result<void> Sink::write(std::string_view bytes) {
  if (fail_errno_) return fail(os_error(*fail_errno_));
  if (mode_ == Mode::Capture) {
    captured_.append(bytes);
  } else {
    pending_.append(bytes);
  }
  return {};
}

Result<void> Sink::flush() {
  if (fail_errno_) return fail(os_error(*fail_errno_));
  if (mode_ == Mode::Capture) {
    flushes_.push_back(captured_.size());
    return {};
  }
  std::size_t done = 0;
  Result<void> result;
  while (done < pending_.size()) {
    const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      result = fail(os_error(errno));
      break;
    }
    if (n == 0) {
      // Treated as an error, because retrying a write that takes nothing could loop forever.
      result = fail("failed to write whole buffer");
      break;
    }
    // If 5 of 8 bytes were taken, the next write starts at byte 5.
    done += static_cast<std::size_t>(n);
  }
  pending_.erase(0, done);
  return result;
}

}  // namespace qm::term
