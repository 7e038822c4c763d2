// The terminal's size in cells.
#pragma once

#include <cstdint>

#include "base/error.h"

namespace qm::term {

struct Size {
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  bool operator==(const Size&) const = default;
};

// The window size of the terminal on fd (ioctl TIOCGWINSZ); an os_error
// when fd is not a terminal. The one place the size is read: the frames
// and the resize events both take it from here.
Result<Size> fd_size(int fd);

}  // namespace qm::term
