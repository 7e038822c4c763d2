#include "fst/key_walk.h"

#include "path_read.h"

namespace qm::fst {

namespace {

// Takes the transition on b out of the node at address into t; false when
// there is none or the node or transition is unreadable. A node of one
// transition is decoded and its transition read in one pass before its input
// is compared.
bool follow(const detail::MapBytes& m, std::uint32_t address, std::uint8_t b, Transition& t) {
  switch (detail::one_transition(m, address, t)) {
    case detail::OneTransition::Unreadable:
      return false;
    case detail::OneTransition::Read:
      return t.input == b;
    case detail::OneTransition::NotOne:
      break;
  }
  PathNode node;
  std::uint64_t final_output;
  if (!detail::decode_path(node, final_output, m, address)) return false;
  const std::int64_t i = detail::find_path_transition(node, b, m);
  return i >= 0 && detail::path_transition(node, static_cast<std::uint32_t>(i), m, t);
}

}  // namespace

void KeyWalk::feed(std::string_view bytes) {
  if (!alive_) return;
  const detail::MapBytes m = detail::map_bytes(*fst_);
  for (const char c : bytes) {
    Transition t;
    if (!follow(m, address_, static_cast<std::uint8_t>(c), t)) {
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
