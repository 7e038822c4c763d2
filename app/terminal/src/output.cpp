/*
 * Gathers written bytes in memory and hands them to the descriptor together on flush.
 */
#include "terminal/output.h"

#include "input/write.h"

namespace qm::term {

Result<Size> FdOutput::size() { return fd_size(fd_); }

Result<void> FdOutput::write(std::string_view bytes) {
  pending_.append(bytes);
  return {};
}

Result<void> FdOutput::flush() {
  Result<void> written = write_all(fd_, pending_);
  // Cleared after a failure too, so a later flush starts fresh.
  pending_.clear();
  return written;
}

}  // namespace qm::term
