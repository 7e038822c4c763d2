#include "fst/node.h"

namespace qm::fst {

std::optional<std::uint64_t> FstView::get(std::string_view key) const {
  auto current = root();
  if (!current) return std::nullopt;
  std::uint64_t sum = 0;
  for (const char c : key) {
    const auto i = current->find_transition(static_cast<std::uint8_t>(c));
    if (!i) return std::nullopt;
    const auto t = current->transition(*i);
    if (!t) return std::nullopt;
    sum += t->output;  // wraps modulo 2^64
    current = node(t->target);
    if (!current) return std::nullopt;
  }
  if (!current->is_final) return std::nullopt;
  return sum + current->final_output;
}

}  // namespace qm::fst
