// Node, the decoded node of the map's interface, read through the decoder.
#include "fst/node.h"

#include "node_layout.h"

namespace qm::fst {
namespace {

// The decoder reads no byte of empty bytes, which hold only the leaf.
std::optional<detail::NodeLayout> decode_layout(const detail::MapBytes& m, std::uint32_t address) {
  if (m.size == 0 && address != LEAF_ADDRESS) return std::nullopt;
  return detail::NodeLayout::decode(m, address);
}

detail::MapBytes bytes_of(const Node& n) { return detail::MapBytes{n.data.data(), n.data.size(), n.version}; }

}  // namespace

std::optional<Node> Node::decode(std::uint64_t version, std::uint32_t address, Bytes file) {
  const detail::MapBytes m{file.data(), file.size(), version};
  const auto layout = decode_layout(m, address);
  if (!layout) return std::nullopt;
  return Node{.version = version,
              .final_output = layout->final_output(m),
              .data = address == LEAF_ADDRESS ? Bytes{} : file.first(address + std::size_t{1}),
              .start = address,
              .end = layout->end,
              .ntrans = layout->ntrans,
              .kind = layout->kind,
              .state = layout->state,
              .sizes = layout->sizes(),
              .is_final = layout->is_final};
}

// A Node keeps its bytes, not its layout: the layout is worked out again
// from them, as it was at decoding.
std::optional<Transition> Node::transition(std::uint32_t i) const {
  const detail::MapBytes m = bytes_of(*this);
  const auto layout = decode_layout(m, start);
  Transition t;
  if (!layout || i >= layout->ntrans || !layout->transition(m, i, t)) return std::nullopt;
  return t;
}

std::optional<std::uint32_t> Node::find_transition(std::uint8_t b) const {
  const detail::MapBytes m = bytes_of(*this);
  const auto layout = decode_layout(m, start);
  if (!layout) return std::nullopt;
  const std::int64_t i = layout->find_transition(m, b);
  if (i < 0) return std::nullopt;
  return static_cast<std::uint32_t>(i);
}

}  // namespace qm::fst
