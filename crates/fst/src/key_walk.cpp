/*
 * Follows a key byte by byte through the map, summing transition outputs; value() adds the final
 * output of the node reached without altering the walk, so feeding can continue.
 */
#include "fst/key_walk.h"

#include "path_read.h"

namespace qm::fst {

void KeyWalk::feed(std::string_view bytes) {
  if (!alive_) return;
  const detail::MapBytes m = detail::map_bytes(*fst_);
  for (const char c : bytes) {
    Transition t;
    if (!detail::follow_transition(m, address_, static_cast<std::uint8_t>(c), t)) {
      // Permanent: later feeds return at once, even with empty input.
      alive_ = false;
      return;
    }
    sum_ += t.output;  // wraps modulo 2^64
    address_ = t.target;
  }
}

std::optional<std::uint64_t> KeyWalk::value() const {
  if (!alive_) return std::nullopt;
  PathNode node;
  std::uint64_t final_output;
  if (!detail::decode_path(node, final_output, detail::map_bytes(*fst_), address_) || !node.is_final) {
    return std::nullopt;
  }
  return sum_ + final_output;
}

}  // namespace qm::fst
