// Where the terminal object's bytes go, and the size of the screen they
// draw on.
//
//   term::FdOutput out(STDOUT_FILENO);
//   out.write("\x1b[?25h"); out.flush();
#pragma once

#include <string>
#include <string_view>

#include "base/error.h"
#include "input/size.h"

namespace qm::term {

class Output {
 public:
  virtual ~Output() = default;

  // The screen's size in cells.
  virtual Result<Size> size() = 0;
  // Takes bytes; they may be held until flush.
  virtual Result<void> write(std::string_view bytes) = 0;
  // Hands every byte taken so far on.
  virtual Result<void> flush() = 0;
};

// A terminal's descriptor, which stays the caller's: bytes are held until
// flush and then written with write_all; errors read as os_error. A flush
// that fails drops what it could not write. The size is fd_size(fd).
class FdOutput final : public Output {
 public:
  explicit FdOutput(int fd) : fd_(fd) {}

  Result<Size> size() override;
  Result<void> write(std::string_view bytes) override;
  Result<void> flush() override;

 private:
  int fd_;
  std::string pending_;  // bytes not yet written
};

}  // namespace qm::term
