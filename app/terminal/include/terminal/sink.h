// Where the terminal's output bytes go: a file descriptor for the program,
// or a string that captures them for tests. The mode is fixed when the sink
// is made.
//
//   term::Sink out = term::Sink::to_fd(STDOUT_FILENO);
//   out.write("\x1b[?25h"); out.flush();
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace qm::term {

class Sink {
 public:
  // Holds written bytes and writes them to fd on flush, retrying interrupted
  // and partial writes; errors read as os_error. Does not own fd.
  static Sink to_fd(int fd);
  // Keeps every byte written, flushed or not, and where each flush fell.
  static Sink capturing();

  // Takes bytes; they may be held until flush.
  Result<void> write(std::string_view bytes);
  // Hands every byte taken so far on.
  Result<void> flush();

  // Capturing sinks: the bytes written, and captured().size() at each flush.
  const std::string& captured() const { return captured_; }
  const std::vector<std::size_t>& flushes() const { return flushes_; }
  // Forgets the captured bytes and flushes.
  void clear();
  // When set, every later write and flush fails with this OS error.
  void fail_with(std::optional<int> errnum) { fail_errno_ = errnum; }

 private:
  enum class Mode : std::uint8_t { Fd, Capture };
  Sink(Mode mode, int fd) : mode_(mode), fd_(fd) {}

  Mode mode_;
  int fd_;
  std::string pending_;  // Fd: bytes not yet written
  std::string captured_;
  std::vector<std::size_t> flushes_;
  std::optional<int> fail_errno_;
};

}  // namespace qm::term
