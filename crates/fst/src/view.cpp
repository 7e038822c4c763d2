/*
 * Decodes nodes from the map's bytes on each call; the empty key has an output only if the root is
 * final.
 */
#include "fst/node.h"

namespace qm::fst {

std::optional<Node> FstView::node(std::uint32_t address) const {
  return Node::decode(fst_->version, address, fst_->data);
}

std::optional<Node> FstView::root() const { return node(fst_->root_address); }

std::optional<std::uint64_t> FstView::empty_key_output() const {
  const auto r = root();
  if (!r || !r->is_final) return std::nullopt;
  return r->final_output;
}

}  // namespace qm::fst
