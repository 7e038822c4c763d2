// Where the terminal's output bytes go: a file descriptor for the program,
// a string for tests.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "format/error.h"

namespace qm::term {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Takes bytes; they may be held until flush.
  virtual Result<void> write(std::string_view bytes) = 0;
  // Hands every byte taken so far on.
  virtual Result<void> flush() = 0;
};

// Holds written bytes and writes them to fd on flush (retrying interrupted
// and partial writes). Errors read as os_error. Does not own fd.
class FdSink final : public ByteSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  Result<void> write(std::string_view bytes) override;
  Result<void> flush() override;

 private:
  int fd_;
  std::string pending_;
};

// Collects everything written, for tests.
class StringSink final : public ByteSink {
 public:
  std::string data;                  // every byte written, flushed or not
  std::vector<std::size_t> flushes;  // data.size() at each flush
  std::optional<int> fail_errno;     // when set, write and flush fail with this OS error

  Result<void> write(std::string_view bytes) override;
  Result<void> flush() override;
};

}  // namespace qm::term
