/*
 * Switches a terminal between its own settings and raw mode, keeping the earlier settings so that
 * they can be put back. The free functions share one RawMode for the process, made on the first
 * enable over the descriptor that input_fd finds.
 */
#include "input/raw_mode.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "base/os_error.h"

namespace qm::term {
namespace {

Result<void> set_attributes(int fd, const termios& settings) {
  while (tcsetattr(fd, TCSANOW, &settings) != 0) {
    if (errno != EINTR) return fail(last_os_error());
  }
  return {};
}

std::optional<RawMode>& process_raw_mode() {
  static std::optional<RawMode> raw;
  return raw;
}

}  // namespace

Result<int> input_fd() {
  // Stays -1 after a failure, so the next call tries again; a descriptor once found is kept.
  static int fd = -1;
  if (fd >= 0) return fd;
  if (isatty(STDIN_FILENO)) {
    fd = STDIN_FILENO;
    return fd;
  }
  int opened;
  do {
    opened = open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
  } while (opened < 0 && errno == EINTR);
  if (opened < 0) return fail(last_os_error());
  fd = opened;
  return fd;
}

Result<void> RawMode::enable() {
  if (saved_) return {};
  termios original{};
  if (tcgetattr(fd_, &original) != 0) return fail(last_os_error());
  termios raw = original;
  cfmakeraw(&raw);
  QM_TRY(set_attributes(fd_, raw));
  // Kept only once raw mode is applied: after a failed enable the object still counts as off.
  saved_ = original;
  return {};
}

Result<void> RawMode::disable() {
  if (!saved_) return {};
  QM_TRY(set_attributes(fd_, *saved_));
  // Reached only when the restore succeeded, so a failed disable can be tried again.
  saved_.reset();
  return {};
}

Result<void> enable_raw_mode() {
  auto& raw = process_raw_mode();
  if (!raw) {
    QM_TRY(const int fd, input_fd());
    raw.emplace(fd);
  }
  return raw->enable();
}

Result<void> disable_raw_mode() {
  auto& raw = process_raw_mode();
  if (!raw) return {};
  return raw->disable();
}

bool is_raw_mode_enabled() {
  const auto& raw = process_raw_mode();
  return raw && raw->enabled();
}

}  // namespace qm::term
