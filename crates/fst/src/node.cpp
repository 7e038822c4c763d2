/*
 * Turns the failure results of the inline node reads, false or -1, into empty optionals, so that
 * no half-filled Node or Transition reaches the caller.
 */
#include "node_read.h"

namespace qm::fst {

std::optional<Node> Node::decode(std::uint64_t version, std::uint32_t address, Bytes file) {
  Node n;
  if (!detail::decode_node(n, version, address, file)) return std::nullopt;
  return n;
}

std::optional<Transition> Node::transition(std::uint32_t i) const {
  Transition t;
  if (!detail::read_transition(*this, i, t)) return std::nullopt;
  return t;
}

std::optional<std::uint32_t> Node::find_transition(std::uint8_t b) const {
  const std::int64_t i = detail::find_transition(*this, b);
  // Transition numbers stay below 256, so the narrowing loses nothing.
  if (i < 0) return std::nullopt;
  return static_cast<std::uint32_t>(i);
}

}  // namespace qm::fst
