// Node layouts, from the lowest byte up to the state byte at the address:
//   Chained  [input if uncoded] state=11cccccc
//   Single   output delta sizes [input if uncoded] state=10cccccc
//   Multi    [final output] outputs deltas inputs [index] sizes [count] state=0Fnnnnnn
// Positions are worked out in signed 64-bit so that a corrupt node can never
// make them wrap; decode() rejects any node whose bytes reach below offset 0,
// so the transition reads below stay inside the node.
#include <cstring>

#include "fst/node.h"

namespace qm::fst {
namespace {

constexpr std::uint8_t STATE_KIND_MASK = 0xC0;
constexpr std::uint8_t STATE_CHAINED = 0xC0;
constexpr std::uint8_t STATE_SINGLE = 0x80;
constexpr std::uint8_t STATE_FINAL = 0x40;
constexpr std::uint8_t STATE_LOW = 0x3F;
constexpr std::int64_t INDEX_LEN = 256;

inline std::uint64_t load_le(const std::uint8_t* p, unsigned n) {
  std::uint64_t value = 0;
  for (unsigned i = 0; i < n; ++i) value |= std::uint64_t{p[i]} << (8 * i);
  return value;
}

inline unsigned target_width(std::uint8_t sizes) { return sizes >> 4; }
inline unsigned output_width(std::uint8_t sizes) { return sizes & 0x0F; }
inline bool widths_valid(std::uint8_t sizes) {
  return target_width(sizes) >= 1 && target_width(sizes) <= 8 && output_width(sizes) <= 8;
}

// 1 when the input byte is stored below the state byte (code 0), else 0.
inline std::int64_t input_len(std::uint8_t state) { return (state & STATE_LOW) == 0 ? 1 : 0; }

// The one input of a Chained or Single node.
inline std::uint8_t coded_input(const Node& n) {
  const unsigned code = n.state & STATE_LOW;
  if (code != 0) return static_cast<std::uint8_t>(CODED_INPUTS[code - 1]);
  return n.data[n.start - 1];
}

// Position of a Multi node's pack-sizes byte.
inline std::int64_t multi_sizes_pos(const Node& n) {
  return std::int64_t{n.start} - 1 - ((n.state & STATE_LOW) == 0 ? 1 : 0);
}

inline std::int64_t multi_index_len(std::uint64_t version, std::uint32_t ntrans) {
  return version >= 2 && ntrans > INDEX_THRESHOLD ? INDEX_LEN : 0;
}

// The target of a stored delta; nothing when it cannot be an address.
inline std::optional<std::uint32_t> read_target(const std::uint8_t* p, unsigned tsize,
                                                std::uint32_t node_end) {
  const std::uint64_t delta = load_le(p, tsize);
  if (delta == 0) return LEAF_ADDRESS;
  if (delta > node_end) return std::nullopt;
  return static_cast<std::uint32_t>(node_end - delta);
}

}  // namespace

std::optional<Node> Node::decode(std::uint64_t version, std::uint32_t address, Bytes file) {
  Node n;
  n.version = version;
  if (address == LEAF_ADDRESS) return n;
  if (address >= file.size()) return std::nullopt;

  const std::uint8_t* d = file.data();
  const std::int64_t a = address;
  n.data = file.first(address + std::size_t{1});
  n.start = address;
  n.state = d[a];
  n.is_final = false;

  if ((n.state & STATE_KIND_MASK) == STATE_CHAINED) {
    n.kind = NodeKind::Chained;
    n.end = static_cast<std::uint32_t>(a - input_len(n.state));
    n.ntrans = 1;
    return n;
  }
  if ((n.state & STATE_KIND_MASK) == STATE_SINGLE) {
    const std::int64_t p = a - 1 - input_len(n.state);
    if (p < 0) return std::nullopt;
    n.sizes = d[p];
    if (!widths_valid(n.sizes)) return std::nullopt;
    const std::int64_t end = p - target_width(n.sizes) - output_width(n.sizes);
    if (end < 0) return std::nullopt;
    n.kind = NodeKind::Single;
    n.end = static_cast<std::uint32_t>(end);
    n.ntrans = 1;
    return n;
  }

  n.kind = NodeKind::Multi;
  n.is_final = (n.state & STATE_FINAL) != 0;
  n.ntrans = n.state & STATE_LOW;
  if (n.ntrans == 0) {
    const std::uint8_t count = d[a - 1];  // a >= 1 here
    n.ntrans = count == 1 ? 256 : count;
  }
  const std::int64_t p = multi_sizes_pos(n);
  if (p < 0) return std::nullopt;
  n.sizes = d[p];
  if (!widths_valid(n.sizes)) return std::nullopt;
  const std::int64_t tsize = target_width(n.sizes);
  const std::int64_t osize = output_width(n.sizes);
  const std::int64_t end = p - multi_index_len(version, n.ntrans) -
                           std::int64_t{n.ntrans} * (1 + tsize + osize) - (n.is_final ? osize : 0);
  if (end < 0) return std::nullopt;
  n.end = static_cast<std::uint32_t>(end);
  if (n.is_final && osize > 0) n.final_output = load_le(d + end, static_cast<unsigned>(osize));
  return n;
}

std::optional<Transition> Node::transition(std::uint32_t i) const {
  if (i >= ntrans) return std::nullopt;
  const std::uint8_t* d = data.data();
  switch (kind) {
    case NodeKind::Chained:
      // The target is the node whose state byte lies just below this node.
      if (end == 0) return std::nullopt;
      return Transition{.input = coded_input(*this), .output = 0, .target = end - 1};
    case NodeKind::Single: {
      const std::int64_t p = std::int64_t{start} - 1 - input_len(state);
      const unsigned tsize = target_width(sizes);
      const unsigned osize = output_width(sizes);
      const auto target = read_target(d + p - tsize, tsize, end);
      if (!target) return std::nullopt;
      return Transition{.input = coded_input(*this), .output = load_le(d + end, osize), .target = *target};
    }
    case NodeKind::Multi: {
      const std::int64_t base = multi_sizes_pos(*this) - multi_index_len(version, ntrans);
      const std::int64_t nt = ntrans;
      const std::int64_t tsize = target_width(sizes);
      const std::int64_t osize = output_width(sizes);
      const std::int64_t k = i;
      const auto target =
          read_target(d + base - nt - tsize * (k + 1), static_cast<unsigned>(tsize), end);
      if (!target) return std::nullopt;
      const std::uint64_t output =
          load_le(d + base - nt * (1 + tsize) - osize * (k + 1), static_cast<unsigned>(osize));
      return Transition{.input = d[base - 1 - k], .output = output, .target = *target};
    }
    case NodeKind::Leaf:
      break;
  }
  return std::nullopt;
}

std::optional<std::uint32_t> Node::find_transition(std::uint8_t b) const {
  switch (kind) {
    case NodeKind::Chained:
    case NodeKind::Single:
      if (coded_input(*this) == b) return 0;
      return std::nullopt;
    case NodeKind::Multi: {
      if (ntrans == 0) return std::nullopt;
      const std::uint8_t* d = data.data();
      const std::int64_t p = multi_sizes_pos(*this);
      const std::int64_t index = multi_index_len(version, ntrans);
      if (index != 0) {
        const std::uint32_t v = d[p - INDEX_LEN + b];
        if (v < ntrans) return v;
        return std::nullopt;
      }
      // Inputs run from transition ntrans - 1 at the lowest address upward.
      const std::uint8_t* lowest = d + p - ntrans;
      const void* hit = std::memchr(lowest, b, ntrans);
      if (hit == nullptr) return std::nullopt;
      const auto j = static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(hit) - lowest);
      return ntrans - 1 - j;
    }
    case NodeKind::Leaf:
      break;
  }
  return std::nullopt;
}

}  // namespace qm::fst
