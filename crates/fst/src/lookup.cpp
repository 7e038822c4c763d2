#include "node_read.h"

namespace qm::fst {

std::optional<std::uint64_t> FstView::get(std::string_view key) const {
  const Fst& f = *fst_;
  Node node;
  if (!detail::decode_node(node, f.version, f.root_address, f.data)) return std::nullopt;
  std::uint64_t sum = 0;
  for (const char c : key) {
    const std::int64_t i = detail::find_transition(node, static_cast<std::uint8_t>(c));
    if (i < 0) return std::nullopt;
    Transition t;
    if (!detail::read_transition(node, static_cast<std::uint32_t>(i), t)) return std::nullopt;
    sum += t.output;  // wraps modulo 2^64
    if (!detail::decode_node(node, f.version, t.target, f.data)) return std::nullopt;
  }
  if (!node.is_final) return std::nullopt;
  return sum + node.final_output;
}

}  // namespace qm::fst
