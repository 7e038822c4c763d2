/*
 * Asks the terminal driver for the window size: 80 columns by 24 rows give Size{80, 24}.
 */
#include "input/size.h"

#include <cerrno>

#include <sys/ioctl.h>

#include "base/os_error.h"

namespace qm::term {

Result<Size> fd_size(int fd) {
  winsize ws{};
  if (::ioctl(fd, TIOCGWINSZ, &ws) != 0) return fail(os_error(errno));
  return Size{ws.ws_col, ws.ws_row};
}

}  // namespace qm::term
