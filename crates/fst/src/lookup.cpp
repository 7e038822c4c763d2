#include "path_read.h"

namespace qm::fst {

std::optional<std::uint64_t> FstView::get(std::string_view key) const {
  const detail::MapBytes m = detail::map_bytes(*fst_);
  PathNode node;
  std::uint64_t final_output = 0;
  if (!detail::decode_path(node, final_output, m, fst_->root_address)) return std::nullopt;
  std::uint64_t sum = 0;
  for (const char c : key) {
    const std::int64_t i = detail::find_path_transition(node, static_cast<std::uint8_t>(c), m);
    if (i < 0) return std::nullopt;
    Transition t;
    if (!detail::path_transition(node, static_cast<std::uint32_t>(i), m, t)) return std::nullopt;
    sum += t.output;  // wraps modulo 2^64
    if (!detail::decode_path(node, final_output, m, t.target)) return std::nullopt;
  }
  if (!node.is_final) return std::nullopt;
  return sum + final_output;
}

}  // namespace qm::fst
