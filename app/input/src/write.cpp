#include "input/write.h"

#include <cerrno>
#include <optional>

#include <poll.h>
#include <unistd.h>

#include "base/os_error.h"
#include "deadline.h"

namespace qm::term {

Result<void> write_all(int fd, std::string_view bytes, std::chrono::milliseconds stall_limit) {
  // Set by an EAGAIN, cleared by every byte taken.
  std::optional<detail::Clock::time_point> give_up;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      give_up.reset();
      continue;
    }
    if (n == 0) return fail("failed to write whole buffer");
    const int error = errno;
    if (error == EINTR) continue;
    if (error != EAGAIN && error != EWOULDBLOCK) return fail(os_error(error));
    const auto now = detail::Clock::now();
    if (!give_up) give_up = now + stall_limit;
    if (now >= *give_up) return fail(os_error(error));
    // Readiness, an error or a hang-up all end the wait; the next write
    // tells which.
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, detail::ms_until(*give_up, now)) < 0 && errno != EINTR) return fail(last_os_error());
  }
  return {};
}

}  // namespace qm::term
