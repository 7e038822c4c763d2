// The terminal's size in cells.
#pragma once

#include <cstdint>
#include <functional>

#include "base/error.h"

namespace qm::term {

struct Size {
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  bool operator==(const Size&) const = default;
};

// Where the terminal object reads the size from at every frame.
using SizeSource = std::function<Result<Size>()>;

// The window size of the terminal on fd (ioctl TIOCGWINSZ); an os_error
// when fd is not a terminal.
Result<Size> fd_size(int fd);

// A size source reading fd_size(fd).
inline SizeSource fd_size_source(int fd) {
  return [fd] { return fd_size(fd); };
}

}  // namespace qm::term
