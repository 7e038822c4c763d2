// The node reads behind Node::decode, Node::transition and
// Node::find_transition, inline so that lookups and streams run them without
// a call per step.
//
// Node layouts, from the lowest byte up to the state byte at the address:
//   Chained  [input if uncoded] state=11cccccc
//   Single   output delta sizes [input if uncoded] state=10cccccc
//   Multi    [final output] outputs deltas inputs [index] sizes [count] state=0Fnnnnnn
// Positions are worked out in signed 64-bit so that a corrupt node can never
// make them wrap; decoding rejects any node whose bytes reach below offset 0,
// so the transition reads stay inside the node.
#pragma once

#include <array>
#include <cstring>

#include "base/bytes.h"
#include "fst/node.h"

namespace qm::fst::detail {

inline constexpr std::uint8_t STATE_KIND_MASK = 0xC0;
inline constexpr std::uint8_t STATE_CHAINED = 0xC0;
inline constexpr std::uint8_t STATE_SINGLE = 0x80;
inline constexpr std::uint8_t STATE_FINAL = 0x40;
inline constexpr std::uint8_t STATE_LOW = 0x3F;
inline constexpr std::int64_t INDEX_LEN = 256;

inline unsigned target_width(std::uint8_t sizes) { return sizes >> 4; }
inline unsigned output_width(std::uint8_t sizes) { return sizes & 0x0F; }
// Whether a pack-sizes byte holds a target width of 1 to 8 and an output
// width of at most 8, for each of its 256 values.
inline constexpr auto VALID_WIDTHS = [] {
  std::array<bool, 256> valid{};
  for (unsigned s = 0; s < 256; ++s) valid[s] = (s >> 4) >= 1 && (s >> 4) <= 8 && (s & 0x0F) <= 8;
  return valid;
}();
inline bool widths_valid(std::uint8_t sizes) { return VALID_WIDTHS[sizes]; }

// 1 when the input byte is stored below the state byte (code 0), else 0.
inline std::int64_t input_len(std::uint8_t state) { return (state & STATE_LOW) == 0 ? 1 : 0; }

// The one input of a Chained or Single node.
inline std::uint8_t one_input(const Node& n) {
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

// The target of a stored delta; false when it cannot be an address (2^32 or
// more, or below offset 0).
inline bool read_target(const std::uint8_t* p, unsigned tsize, std::uint32_t node_end,
                        std::uint32_t& target) {
  const std::uint64_t delta = load_le(p, tsize);
  if (delta > node_end) return false;
  target = delta == 0 ? LEAF_ADDRESS : static_cast<std::uint32_t>(node_end - delta);
  return true;
}

// Decodes the node at address into n; false when it is unreadable.
inline bool decode_node(Node& n, std::uint64_t version, std::uint32_t address, Bytes file) {
  n.version = version;
  n.final_output = 0;
  if (address == LEAF_ADDRESS) {
    n.data = Bytes{};
    n.start = n.end = n.ntrans = 0;
    n.kind = NodeKind::Leaf;
    n.state = n.sizes = 0;
    n.is_final = true;
    return true;
  }
  if (address >= file.size()) return false;

  const std::uint8_t* d = file.data();
  const std::int64_t a = address;
  n.data = Bytes(d, address + std::size_t{1});
  n.start = address;
  n.state = d[a];
  n.is_final = false;
  n.sizes = 0;
  n.ntrans = 1;

  if ((n.state & STATE_KIND_MASK) == STATE_CHAINED) {
    n.kind = NodeKind::Chained;
    n.end = static_cast<std::uint32_t>(a - input_len(n.state));
    return true;
  }
  if ((n.state & STATE_KIND_MASK) == STATE_SINGLE) {
    const std::int64_t p = a - 1 - input_len(n.state);
    if (p < 0) return false;
    n.sizes = d[p];
    if (!widths_valid(n.sizes)) return false;
    const std::int64_t end = p - target_width(n.sizes) - output_width(n.sizes);
    if (end < 0) return false;
    n.kind = NodeKind::Single;
    n.end = static_cast<std::uint32_t>(end);
    return true;
  }

  n.kind = NodeKind::Multi;
  n.is_final = (n.state & STATE_FINAL) != 0;
  n.ntrans = n.state & STATE_LOW;
  if (n.ntrans == 0) {
    const std::uint8_t count = d[a - 1];  // a >= 1 here
    n.ntrans = count == 1 ? 256 : count;
  }
  const std::int64_t p = multi_sizes_pos(n);
  if (p < 0) return false;
  n.sizes = d[p];
  if (!widths_valid(n.sizes)) return false;
  const std::int64_t tsize = target_width(n.sizes);
  const std::int64_t osize = output_width(n.sizes);
  const std::int64_t end = p - multi_index_len(version, n.ntrans) -
                           std::int64_t{n.ntrans} * (1 + tsize + osize) - (n.is_final ? osize : 0);
  if (end < 0) return false;
  n.end = static_cast<std::uint32_t>(end);
  if (n.is_final && osize > 0) n.final_output = load_le(d + end, static_cast<unsigned>(osize));
  return true;
}

// Transition number i of n into t; false when there is none or it is unreadable.
inline bool read_transition(const Node& n, std::uint32_t i, Transition& t) {
  if (i >= n.ntrans) return false;
  const std::uint8_t* d = n.data.data();
  switch (n.kind) {
    case NodeKind::Chained:
      // The target is the node whose state byte lies just below this node.
      if (n.end == 0) return false;
      t = Transition{.input = one_input(n), .output = 0, .target = n.end - 1};
      return true;
    case NodeKind::Single: {
      const std::int64_t p = std::int64_t{n.start} - 1 - input_len(n.state);
      const unsigned tsize = target_width(n.sizes);
      if (!read_target(d + p - tsize, tsize, n.end, t.target)) return false;
      t.input = one_input(n);
      t.output = load_le(d + n.end, output_width(n.sizes));
      return true;
    }
    case NodeKind::Multi: {
      const std::int64_t base = multi_sizes_pos(n) - multi_index_len(n.version, n.ntrans);
      const std::int64_t nt = n.ntrans;
      const std::int64_t tsize = target_width(n.sizes);
      const std::int64_t osize = output_width(n.sizes);
      const std::int64_t k = i;
      if (!read_target(d + base - nt - tsize * (k + 1), static_cast<unsigned>(tsize), n.end,
                       t.target)) {
        return false;
      }
      t.input = d[base - 1 - k];
      t.output = load_le(d + base - nt * (1 + tsize) - osize * (k + 1), static_cast<unsigned>(osize));
      return true;
    }
    case NodeKind::Leaf:
      break;
  }
  return false;
}

// Where b stands among the count inputs of a Multi node without an index,
// which run from its last transition at lowest upward: the number of its
// transition, or -1. There are at most 32; memchr compares a vector of them
// at a time.
inline std::int64_t find_input(const std::uint8_t* lowest, std::int64_t count, std::uint8_t b) {
  std::int64_t j = 0;
  if (count <= 8) {
    while (j < count && lowest[j] != b) ++j;
    if (j == count) return -1;
  } else {
    const void* at = std::memchr(lowest, b, static_cast<std::size_t>(count));
    if (at == nullptr) return -1;
    j = static_cast<const std::uint8_t*>(at) - lowest;
  }
  return count - 1 - j;
}

// The number of n's transition whose input is b, or -1.
inline std::int64_t find_transition(const Node& n, std::uint8_t b) {
  switch (n.kind) {
    case NodeKind::Chained:
    case NodeKind::Single:
      return one_input(n) == b ? 0 : -1;
    case NodeKind::Multi: {
      const std::uint8_t* d = n.data.data();
      const std::int64_t p = multi_sizes_pos(n);
      if (multi_index_len(n.version, n.ntrans) != 0) {
        const std::uint32_t v = d[p - INDEX_LEN + b];
        return v < n.ntrans ? std::int64_t{v} : -1;
      }
      return find_input(d + p - n.ntrans, n.ntrans, b);
    }
    case NodeKind::Leaf:
      break;
  }
  return -1;
}

}  // namespace qm::fst::detail
