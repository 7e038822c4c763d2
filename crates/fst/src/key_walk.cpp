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
  const auto node = detail::NodeLayout::decode(m, address_);
  if (!node || !node->is_final) return std::nullopt;
  return sum_ + node->final_output(m);
}

}  // namespace qm::fst
