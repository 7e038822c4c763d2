#include "path_read.h"

namespace qm::fst {

// Every unreadable node or transition on the path gives no value, so a node
// of one transition is decoded and its transition read in one pass before
// its input is compared.
std::optional<std::uint64_t> FstView::get(std::string_view key) const {
  const detail::MapBytes m = detail::map_bytes(*fst_);
  std::uint32_t address = fst_->root_address;
  std::uint64_t sum = 0;
  for (const char c : key) {
    const auto b = static_cast<std::uint8_t>(c);
    Transition t;
    switch (detail::one_transition(m, address, t)) {
      case detail::OneTransition::Unreadable:
        return std::nullopt;
      case detail::OneTransition::Read:
        if (t.input != b) return std::nullopt;
        break;
      case detail::OneTransition::NotOne: {
        PathNode node;
        std::uint64_t final_output;
        if (!detail::decode_path(node, final_output, m, address)) return std::nullopt;
        const std::int64_t i = detail::find_path_transition(node, b, m);
        if (i < 0) return std::nullopt;
        if (!detail::path_transition(node, static_cast<std::uint32_t>(i), m, t)) return std::nullopt;
        break;
      }
    }
    sum += t.output;  // wraps modulo 2^64
    address = t.target;
  }
  PathNode node;
  std::uint64_t final_output;
  if (!detail::decode_path(node, final_output, m, address) || !node.is_final) return std::nullopt;
  return sum + final_output;
}

}  // namespace qm::fst
