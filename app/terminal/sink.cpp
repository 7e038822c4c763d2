/*
 * Two sinks for terminal output: one holds bytes until a flush writes them to a descriptor, the
 * other gathers them in a string and can be told to fail.
 */
#include "terminal/sink.h"

#include <cerrno>

#include <unistd.h>

#include "terminal/os_error.h"

namespace qm::term {

Result<void> FdSink::write(std::string_view bytes) {
  pending_.append(bytes);
  return {};
}

Result<void> FdSink::flush() {
  std::size_t done = 0;
  Result<void> result;
  while (done < pending_.size()) {
    const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      result = std::unexpected(os_error(errno));
      break;
    }
    // Without this check a write that makes no progress would loop forever.
    if (n == 0) {
      result = fail("failed to write whole buffer");
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  // Removes only what was written: after an error at 30 of 100 bytes, the other 70 stay pending
  // for the next flush.
  pending_.erase(0, done);
  return result;
}

Result<void> StringSink::write(std::string_view bytes) {
  if (fail_errno) return std::unexpected(os_error(*fail_errno));
  data.append(bytes);
  return {};
}

Result<void> StringSink::flush() {
  if (fail_errno) return std::unexpected(os_error(*fail_errno));
  // Records the length so far, which marks where this flush fell in the data.
  flushes.push_back(data.size());
  return {};
}

}  // namespace qm::term
