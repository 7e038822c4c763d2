/*
 * Starts the chain with one message and puts each new context in front, so the front stays the
 * outermost.
 */
#include "format/error.h"

namespace qm {

Error::Error(std::string message) { chain_.push_back(std::move(message)); }

Error Error::context(std::string message) && {
  chain_.insert(chain_.begin(), std::move(message));
  return std::move(*this);
}

Error Error::context(std::string message) const& {
  Error copy = *this;
  return std::move(copy).context(std::move(message));
}

}  // namespace qm
