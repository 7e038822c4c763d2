/*
 * Matches keys byte by byte against a prefix: a state counts agreeing bytes while Partial, and
 * once Complete or Rejected it no longer changes.
 */
#include "fst/stream.h"

namespace qm::fst {

PrefixState Prefix::start() const {
  // An empty prefix matches before any byte is read.
  if (prefix_.empty()) return PrefixState{.tag = PrefixState::Complete};
  return PrefixState{.tag = PrefixState::Partial, .count = 0};
}

PrefixState Prefix::step(PrefixState state, std::uint8_t b) const {
  if (state.tag != PrefixState::Partial) return state;
  const std::size_t c = state.count;
  if (c >= prefix_.size() || static_cast<std::uint8_t>(prefix_[c]) != b) {
    return PrefixState{.tag = PrefixState::Rejected};
  }
  if (c + 1 == prefix_.size()) return PrefixState{.tag = PrefixState::Complete};
  return PrefixState{.tag = PrefixState::Partial, .count = state.count + 1};
}

}  // namespace qm::fst
