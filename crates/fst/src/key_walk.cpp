/*
 * Follows a key's bytes from node to node, adding up the transition outputs. A byte without a
 * readable transition ends the walk for good, and later pieces change nothing.
 */
#include "fst/key_walk.h"

#include "node_layout.h"

namespace qm::fst {

void KeyWalk::feed(std::string_view bytes) {
  if (!alive_) return;
  const detail::MapBytes m = detail::map_bytes(*fst_);
  for (const char c : bytes) {
    Transition t;
    if (!detail::follow(m, address_, static_cast<std::uint8_t>(c), t)) {
      alive_ = false;
      return;
    }
    sum_ += t.output;  // wraps modulo 2^64
    address_ = t.target;
  }
}

std::optional<std::uint64_t> KeyWalk::value() const {
  if (!alive_) return std::nullopt;
  const detail::MapBytes m = detail::map_bytes(*fst_);
  std::optional<std::uint64_t> value;
  detail::read_node(m, address_, [&](const detail::NodeLayout& n) {
    // A node that is not final, or cannot be read, leaves value empty.
    if (n.is_final) value = sum_ + n.final_output(m);
    return true;
  });
  return value;
}

}  // namespace qm::fst
