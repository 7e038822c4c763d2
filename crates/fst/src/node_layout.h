// The decoder of a map's nodes: it works out a node's field positions once,
// from its state, count and pack-sizes bytes, and reads the node's fields
// and transitions at those positions. Node, exact lookups, key walks and
// streams all read nodes through it; it is inline so that they run it
// without a call per step.
//
// Every bounds check of a node read is made here. Decoding rejects a node at
// or past the end of the bytes, one whose bytes would reach below offset 0,
// and widths out of range, so that every field read afterwards lies inside
// the node; a transition whose delta leads below offset 0 (or is 2^32 or
// more) cannot be read. Positions are worked out in signed 64-bit so that a
// corrupt node cannot make them wrap. A field may be fetched with one 8-byte
// load that reaches above it while those 8 bytes lie inside the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "base/bytes.h"
#include "fst/fst.h"
#include "fst/transition.h"
#include "node_format.h"

namespace qm::fst::detail {

// The bytes nodes are read from (a whole map, or a node's bytes from offset
// 0 up to its state byte) and the map's version. Empty bytes hold only the
// leaf, and the decoder must not be asked for another address in them.
struct MapBytes {
  const std::uint8_t* data;
  std::size_t size;
  std::uint64_t version;
};

inline MapBytes map_bytes(const Fst& f) { return MapBytes{f.data.data(), f.data.size(), f.version}; }

// Where b stands among the count inputs of a Multi node without an index,
// which run from its last transition at lowest upward: the number of its
// transition, or -1. memchr compares a vector of them at a time.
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

// One decoded node: its kind and counts, and the positions of its fields.
// The readers that can fail give a bool and their result through a
// reference: an optional's flag would be kept in memory on the lookup's path.
struct NodeLayout {
  std::uint32_t end = 0;     // the node's lowest byte (0 for the leaf)
  std::uint32_t ntrans = 0;  // 1 for Chained and Single, 0 for the leaf
  // Multi: the position just above the inputs (where the index begins, or
  // the pack-sizes byte); transition i's input lies i + 1 below.
  std::uint32_t inputs = 0;
  // Single and Multi: the positions of transition 0's target delta and
  // output; transition i's lie i widths below.
  std::uint32_t deltas = 0;
  std::uint32_t outputs = 0;
  NodeKind kind = NodeKind::Leaf;
  std::uint8_t state = 0;
  std::uint8_t input = 0;  // Chained and Single: the one input byte
  std::uint8_t tsize = 0;  // target width
  std::uint8_t osize = 0;  // output width
  bool is_final = true;
  bool indexed = false;  // Multi: the index lies just above the inputs

  // The node at address; nothing when it cannot be read (read_node).
  static std::optional<NodeLayout> decode(const MapBytes& m, std::uint32_t address);

  bool has_one_transition() const { return kind == NodeKind::Chained || kind == NodeKind::Single; }
  std::uint8_t sizes() const { return pack_sizes(tsize, osize); }  // 0 for Chained and the leaf
  // Only a final Multi node has one other than 0.
  std::uint64_t final_output(const MapBytes& m) const {
    return is_final && osize > 0 ? read_le_at(m.data, m.size, end, osize) : 0;
  }

  // Chained and Single: the coded input byte, when it has a code; whether
  // the input byte is stored below the state byte (1) or not (0); the input.
  std::optional<std::uint8_t> input_is_coded() const {
    if ((state & STATE_LOW) == 0) return std::nullopt;
    return input;
  }
  unsigned input_len() const { return (state & STATE_LOW) == 0 ? 1 : 0; }
  std::uint8_t chained_input() const { return input; }
  std::uint8_t single_input() const { return input; }

  // Transition i's target delta and output, in a Single (i = 0) or Multi
  // node. The output lies below the delta, so one test tells whether both
  // can be fetched with one 8-byte load each.
  void read_fields(const MapBytes& m, std::uint32_t i, std::uint64_t& delta, std::uint64_t& output) const {
    const std::size_t at_delta = std::size_t{deltas} - std::size_t{tsize} * i;
    const std::size_t at_output = std::size_t{outputs} - std::size_t{osize} * i;
    if (at_delta + 8 <= m.size) [[likely]] {
      delta = load_le_word(m.data + at_delta, tsize);
      output = load_le_word(m.data + at_output, osize);
    } else {
      delta = load_le(m.data + at_delta, tsize);
      output = load_le(m.data + at_output, osize);
    }
  }
  // The target that a stored delta gives: the leaf for 0, else end - delta;
  // false when that is no address (below offset 0, which includes 2^32 or
  // more).
  bool target_of_delta(std::uint64_t delta, std::uint32_t& target) const {
    if (delta > end) return false;
    target = delta == 0 ? LEAF_ADDRESS : static_cast<std::uint32_t>(end - delta);
    return true;
  }
  // Transition i's target: its stored delta read and turned into an address
  // as target_of_delta does.
  bool read_target(const MapBytes& m, std::uint32_t i, std::uint32_t& target) const {
    std::uint64_t delta;
    std::uint64_t output;
    read_fields(m, i, delta, output);
    return target_of_delta(delta, target);
  }
  std::uint64_t output_at(const MapBytes& m, std::uint32_t i) const {
    std::uint64_t delta;
    std::uint64_t output;
    read_fields(m, i, delta, output);
    return output;
  }
  bool single_target(const MapBytes& m, std::uint32_t& target) const { return read_target(m, 0, target); }
  std::uint64_t single_output(const MapBytes& m) const { return output_at(m, 0); }
  std::uint8_t multi_input(const MapBytes& m, std::uint32_t i) const { return m.data[inputs - 1 - i]; }
  bool multi_target(const MapBytes& m, std::uint32_t i, std::uint32_t& target) const {
    return read_target(m, i, target);
  }
  std::uint64_t multi_output(const MapBytes& m, std::uint32_t i) const { return output_at(m, i); }

  // Transition number i, below ntrans; false when it cannot be read.
  bool transition(const MapBytes& m, std::uint32_t i, Transition& t) const;
  // The number of the transition whose input is b, or -1.
  std::int64_t find_transition(const MapBytes& m, std::uint8_t b) const;
};

// The decoders of the three stored kinds, for the node whose state byte s
// lies at address a, at least 1 and inside the bytes (so the byte below it
// exists). Each fills n and gives false when the node cannot be read.
// read_node picks one by the state byte; a walk that steers by the kind
// itself calls them directly.
//
// Chained and Single (s has STATE_ONE_TRANSITION): the input byte, by its
// code or stored below the state byte; and where the bytes below those
// begin.
inline std::int64_t decode_one_transition(const MapBytes& m, std::int64_t a, unsigned s, NodeLayout& n) {
  const unsigned low = s & STATE_LOW;
  n.state = static_cast<std::uint8_t>(s);
  n.is_final = false;
  n.ntrans = 1;
  n.input = low != 0 ? static_cast<std::uint8_t>(CODED_INPUTS[low - 1]) : m.data[a - 1];
  return a - (low == 0 ? 1 : 0);
}

// A Chained node can always be decoded (its transition cannot be read when
// it lies at the bottom of the bytes).
inline void decode_chained(const MapBytes& m, std::int64_t a, unsigned s, NodeLayout& n) {
  n.kind = NodeKind::Chained;
  n.end = static_cast<std::uint32_t>(decode_one_transition(m, a, s, n));
}

inline bool decode_single(const MapBytes& m, std::int64_t a, unsigned s, NodeLayout& n) {
  const std::int64_t p = decode_one_transition(m, a, s, n) - 1;  // the pack-sizes byte
  if (p < 0) return false;
  const std::uint8_t sizes = m.data[p];
  if (!VALID_SIZES[sizes]) return false;
  n.tsize = static_cast<std::uint8_t>(target_width(sizes));
  n.osize = static_cast<std::uint8_t>(output_width(sizes));
  const std::int64_t end = p - n.tsize - n.osize;
  if (end < 0) return false;
  n.kind = NodeKind::Single;
  n.end = static_cast<std::uint32_t>(end);
  n.deltas = static_cast<std::uint32_t>(p - n.tsize);
  n.outputs = n.end;
  return true;
}

inline bool decode_multi(const MapBytes& m, std::int64_t a, unsigned s, NodeLayout& n) {
  const unsigned low = s & STATE_LOW;
  n.state = static_cast<std::uint8_t>(s);
  n.kind = NodeKind::Multi;
  n.is_final = (s & STATE_FINAL) != 0;
  // The count byte below the state byte, when the state byte holds no count.
  n.ntrans = low != 0 ? low : count_of_byte(m.data[a - 1]);
  const std::int64_t p = a - 1 - (low == 0 ? 1 : 0);  // the pack-sizes byte
  if (p < 0) return false;
  const std::uint8_t sizes = m.data[p];
  if (!VALID_SIZES[sizes]) return false;
  const std::int64_t tsize = target_width(sizes);
  const std::int64_t osize = output_width(sizes);
  n.tsize = static_cast<std::uint8_t>(tsize);
  n.osize = static_cast<std::uint8_t>(osize);
  n.indexed = has_index(m.version, n.ntrans);
  // Below the pack sizes: the index (if any), then inputs, deltas, outputs.
  const std::int64_t top = p - (n.indexed ? std::int64_t{INDEX_LEN} : 0);
  const std::int64_t nt = n.ntrans;
  const std::int64_t end = top - nt * (1 + tsize + osize) - (n.is_final ? osize : 0);
  if (end < 0) return false;
  n.end = static_cast<std::uint32_t>(end);
  n.inputs = static_cast<std::uint32_t>(top);
  // Without transitions these may lie below 0; they are never used.
  n.deltas = static_cast<std::uint32_t>(top - nt - tsize);
  n.outputs = static_cast<std::uint32_t>(top - nt * (1 + tsize) - osize);
  return true;
}

// Whether address is the leaf or lies past the end of the bytes, in one
// test: both wrap below 1 to past every other address.
inline bool leaf_or_outside(const MapBytes& m, std::uint32_t address) {
  static_assert(LEAF_ADDRESS == 0);
  return std::size_t{address} - 1 >= m.size - 1;
}

// Decodes the node at address and hands its layout to on_node, which gives
// a bool: false when the node cannot be read, else what on_node gives.
// on_node is called from the branch of each kind, so that, inlined, it is
// compiled for each kind with the layout's constant fields folded in.
template <class OnNode>
inline bool read_node(const MapBytes& m, std::uint32_t address, OnNode&& on_node) {
  if (leaf_or_outside(m, address)) [[unlikely]] {
    if (address != LEAF_ADDRESS) return false;
    return on_node(NodeLayout{});
  }
  const std::int64_t a = address;
  const unsigned s = m.data[a];
  NodeLayout n;
  if ((s & STATE_ONE_TRANSITION) != 0) {
    if ((s & STATE_KIND_MASK) == STATE_CHAINED) {
      decode_chained(m, a, s, n);
      return on_node(n);
    }
    if (!decode_single(m, a, s, n)) return false;
    return on_node(n);
  }
  if (!decode_multi(m, a, s, n)) return false;
  return on_node(n);
}

inline std::optional<NodeLayout> NodeLayout::decode(const MapBytes& m, std::uint32_t address) {
  std::optional<NodeLayout> layout;
  read_node(m, address, [&](const NodeLayout& n) {
    layout = n;
    return true;
  });
  return layout;
}

inline bool NodeLayout::transition(const MapBytes& m, std::uint32_t i, Transition& t) const {
  if (kind == NodeKind::Chained) {
    // The target is the node whose state byte lies just below this node.
    if (end == 0) return false;
    t = Transition{.input = input, .output = 0, .target = end - 1};
    return true;
  }
  std::uint64_t delta;
  read_fields(m, i, delta, t.output);
  if (!target_of_delta(delta, t.target)) return false;
  t.input = kind == NodeKind::Multi ? multi_input(m, i) : input;
  return true;
}

inline std::int64_t NodeLayout::find_transition(const MapBytes& m, std::uint8_t b) const {
  switch (kind) {
    case NodeKind::Chained:
    case NodeKind::Single:
      return input == b ? 0 : -1;
    case NodeKind::Multi:
      if (indexed) {
        const std::uint32_t v = m.data[inputs + b];
        return v < ntrans ? std::int64_t{v} : -1;
      }
      return find_input(m.data + (inputs - ntrans), std::int64_t{ntrans}, b);
    case NodeKind::Leaf:
      break;
  }
  return -1;
}

// The transition on b out of the node at address into t: what
// find_transition and transition give there; false when there is none or
// the node or the transition cannot be read.
inline bool follow(const MapBytes& m, std::uint32_t address, std::uint8_t b, Transition& t) {
  return read_node(m, address, [&](const NodeLayout& n) {
    const std::int64_t i = n.find_transition(m, b);
    return i >= 0 && n.transition(m, static_cast<std::uint32_t>(i), t);
  });
}

}  // namespace qm::fst::detail
