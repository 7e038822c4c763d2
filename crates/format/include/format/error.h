// The error value: a message with an ordered chain of context messages added
// on the way up, and the report that the program prints for it.
#pragma once

#include <expected>
#include <string>
#include <utility>
#include <vector>

namespace qm {

class Error {
 public:
  explicit Error(std::string message);

  // Wraps this error in a context message; the context becomes the outermost
  // message and everything so far becomes its causes.
  Error context(std::string message) &&;
  Error context(std::string message) const&;

  // Outermost message first.
  const std::vector<std::string>& chain() const { return chain_; }
  const std::string& message() const { return chain_.front(); }

  // "Error: " with the message, then, when there are causes, an empty line,
  // "Caused by:" and the causes, ending with a newline.
  std::string report() const;

 private:
  std::vector<std::string> chain_;
};

template <typename T>
using Result = std::expected<T, Error>;

inline std::unexpected<Error> fail(std::string message) {
  return std::unexpected(Error(std::move(message)));
}

}  // namespace qm
