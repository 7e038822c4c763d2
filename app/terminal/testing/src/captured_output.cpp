/*
 * Plays the terminal in memory, with one error setting for size reads and another shared by write
 * and flush.
 */
#include "terminal/testing/captured_output.h"

#include "base/os_error.h"

namespace qm::term {

Result<Size> CapturedOutput::size() {
  if (size_errno_) return fail(os_error(*size_errno_));
  return size_;
}

Result<void> CapturedOutput::write(std::string_view bytes) {
  if (write_errno_) return fail(os_error(*write_errno_));
  captured_.append(bytes);
  return {};
}

Result<void> CapturedOutput::flush() {
  // A failed flush records no position.
  if (write_errno_) return fail(os_error(*write_errno_));
  flushes_.push_back(captured_.size());
  return {};
}

// The size and both error settings stay as they are.
void CapturedOutput::clear() {
  captured_.clear();
  flushes_.clear();
}

}  // namespace qm::term
