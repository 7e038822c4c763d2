// Raw mode of the terminal's input device: the line settings are saved,
// replaced by cfmakeraw's (no echo, no line editing, no signal keys, no flow
// control, no input or output translation) and later put back.
#pragma once

#include <optional>

#include <termios.h>

#include "base/error.h"

namespace qm::term {

// The terminal input device: standard input when it is a terminal, else the
// controlling terminal "/dev/tty", opened on first use and kept open.
Result<int> input_fd();

class RawMode {
 public:
  explicit RawMode(int fd) : fd_(fd) {}
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

  // Saves the settings and switches to raw mode; nothing when already on.
  Result<void> enable();
  // Puts the saved settings back; nothing when raw mode is not on.
  Result<void> disable();
  bool enabled() const { return saved_.has_value(); }
  int fd() const { return fd_; }

 private:
  int fd_;
  std::optional<termios> saved_;
};

// Raw mode of input_fd() for the whole process.
Result<void> enable_raw_mode();
Result<void> disable_raw_mode();
bool is_raw_mode_enabled();

}  // namespace qm::term
