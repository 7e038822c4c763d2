// An Output for tests: keeps every byte written, flushed or not, and where
// each flush fell; the test sets the size and can make the calls fail.
//
//   term::CapturedOutput out({80, 24});
//   auto terminal = term::Terminal::create(out);
//   terminal->draw(...);
//   out.captured(); out.flushes();
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/output.h"

namespace qm::term {

class CapturedOutput final : public Output {
 public:
  explicit CapturedOutput(Size size = {}) : size_(size) {}

  Result<Size> size() override;
  Result<void> write(std::string_view bytes) override;
  Result<void> flush() override;

  // The size that later reads give.
  void set_size(Size size) { size_ = size; }
  // When set, every later size read fails with this OS error.
  void fail_size_with(std::optional<int> errnum) { size_errno_ = errnum; }
  // When set, every later write and flush fails with this OS error.
  void fail_with(std::optional<int> errnum) { write_errno_ = errnum; }

  // The bytes written, and captured().size() at each flush.
  const std::string& captured() const { return captured_; }
  const std::vector<std::size_t>& flushes() const { return flushes_; }
  // Forgets the captured bytes and flushes.
  void clear();

 private:
  Size size_;
  std::optional<int> size_errno_;
  std::optional<int> write_errno_;
  std::string captured_;
  std::vector<std::size_t> flushes_;
};

}  // namespace qm::term
