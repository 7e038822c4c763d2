/*
 * Builds the message chain by inserting each new context at the front, and prints it from there as
 * a report.
 */
#include "base/error.h"

#include <cstddef>
#include <string_view>

namespace qm {

Error::Error(std::string message) { chain_.push_back(std::move(message)); }

Error Error::context(std::string message) && {
  chain_.insert(chain_.begin(), std::move(message));
  return std::move(*this);
}

Error Error::context(std::string message) const& {
  // The copy takes the context through the rvalue overload, so this error stays unchanged.
  Error copy = *this;
  return std::move(copy).context(std::move(message));
}

namespace {

// Appends a cause's message; each line after a line break starts with indent.
void append_indented(std::string& out, std::string_view message, std::string_view indent) {
  std::size_t start = 0;
  while (true) {
    const std::size_t brk = message.find('\n', start);
    if (brk == std::string_view::npos) {
      out += message.substr(start);
      return;
    }
    // The piece includes its line break, so the indent lands at the start of the next line.
    out += message.substr(start, brk + 1 - start);
    out += indent;
    start = brk + 1;
  }
}

}  // namespace

std::string Error::report() const {
  std::string out = "Error: " + chain_.front();
  // The constructor stores one message and context() only adds, so this cannot wrap below zero
  // unless the error was moved from.
  const std::size_t causes = chain_.size() - 1;
  if (causes > 0) {
    out += "\n\nCaused by:";
    for (std::size_t n = 0; n < causes; ++n) {
      out += '\n';
      if (causes == 1) {
        out += "    ";
        append_indented(out, chain_[1], "    ");
      } else {
        const std::string number = std::to_string(n);
        // Five columns and ": " make seven, the width of the continuation indent below.
        if (number.size() < 5) out.append(5 - number.size(), ' ');
        out += number + ": ";
        append_indented(out, chain_[n + 1], "       ");
      }
    }
  }
  out += '\n';
  return out;
}

}  // namespace qm
