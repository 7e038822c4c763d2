// The node reads of lookups and streams: decoding into a PathNode and reading
// its transitions with the positions worked out at decoding. They accept and
// reject exactly the nodes and transitions that Node::decode and
// Node::transition do, and give the same results; every read stays inside
// the node's bytes, except that a field may be fetched with one 8-byte load
// reaching above it while those 8 bytes lie inside the file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/bytes.h"
#include "fst/path_node.h"
#include "node_read.h"

namespace qm::fst::detail {

// The bytes of an opened map and its version.
struct MapBytes {
  const std::uint8_t* data;
  std::size_t size;
  std::uint64_t version;
};

inline MapBytes map_bytes(const Fst& f) { return MapBytes{f.data.data(), f.data.size(), f.version}; }

// Decodes the node at address into n and its final output (0 unless final);
// false when the node is unreadable.
inline bool decode_path(PathNode& n, std::uint64_t& final_output, const MapBytes& m,
                        std::uint32_t address) {
  final_output = 0;
  if (address == LEAF_ADDRESS) {
    n = PathNode{};
    return true;
  }
  if (address >= m.size) return false;
  const std::uint8_t* d = m.data;
  const std::int64_t a = address;
  const std::uint8_t state = d[a];
  const unsigned code = state & STATE_LOW;

  if ((state & STATE_KIND_MASK) == STATE_CHAINED) {
    n.kind = NodeKind::Chained;
    n.ntrans = 1;
    n.is_final = false;
    n.inputs = code != 0 ? static_cast<std::uint8_t>(CODED_INPUTS[code - 1]) : d[a - 1];
    n.end = static_cast<std::uint32_t>(a - (code == 0 ? 1 : 0));
    return true;
  }
  if ((state & STATE_KIND_MASK) == STATE_SINGLE) {
    const std::int64_t p = a - 1 - (code == 0 ? 1 : 0);
    if (p < 0) return false;
    const std::uint8_t sizes = d[p];
    if (!widths_valid(sizes)) return false;
    const std::int64_t tsize = target_width(sizes);
    const std::int64_t end = p - tsize - output_width(sizes);
    if (end < 0) return false;
    n.kind = NodeKind::Single;
    n.ntrans = 1;
    n.is_final = false;
    n.inputs = code != 0 ? static_cast<std::uint8_t>(CODED_INPUTS[code - 1]) : d[a - 1];
    n.tsize = static_cast<std::uint8_t>(tsize);
    n.osize = static_cast<std::uint8_t>(output_width(sizes));
    n.end = static_cast<std::uint32_t>(end);
    n.deltas = static_cast<std::uint32_t>(p - tsize);
    n.outputs = n.end;
    return true;
  }

  const bool is_final = (state & STATE_FINAL) != 0;
  std::int64_t nt = code;
  if (nt == 0) {
    const std::uint8_t count = d[a - 1];  // a >= 1 here
    nt = count == 1 ? 256 : count;
  }
  const std::int64_t p = a - 1 - (code == 0 ? 1 : 0);
  if (p < 0) return false;
  const std::uint8_t sizes = d[p];
  if (!widths_valid(sizes)) return false;
  const std::int64_t tsize = target_width(sizes);
  const std::int64_t osize = output_width(sizes);
  // Below the pack sizes: the index (if any), then inputs, deltas, outputs.
  const std::int64_t top = p - multi_index_len(m.version, static_cast<std::uint32_t>(nt));
  const std::int64_t end = top - nt * (1 + tsize + osize) - (is_final ? osize : 0);
  if (end < 0) return false;
  n.kind = NodeKind::Multi;
  n.ntrans = static_cast<std::uint32_t>(nt);
  n.is_final = is_final;
  n.tsize = static_cast<std::uint8_t>(tsize);
  n.osize = static_cast<std::uint8_t>(osize);
  n.end = static_cast<std::uint32_t>(end);
  // Without transitions these positions may lie below 0; they are never used.
  n.inputs = static_cast<std::uint32_t>(top - 1);
  n.deltas = static_cast<std::uint32_t>(top - nt - tsize);
  n.outputs = static_cast<std::uint32_t>(top - nt * (1 + tsize) - osize);
  if (is_final && osize > 0) {
    final_output = read_le_at(d, m.size, static_cast<std::size_t>(end), static_cast<unsigned>(osize));
  }
  return true;
}

enum class OneTransition { Read, Unreadable, NotOne };

// When the node at address is Chained or Single: decodes it and reads its
// one transition into t, in a single pass (Read, or Unreadable when either
// step fails as decode_path or path_transition would). NotOne for the leaf
// and for a Multi node, which are left to decode_path.
inline OneTransition one_transition(const MapBytes& m, std::uint32_t address, Transition& t) {
  // The leaf (address 0) and an address past the end, in one test: both
  // wrap below 1 to past every other address (an opened map is never empty).
  static_assert(LEAF_ADDRESS == 0);
  if (std::size_t{address} - 1 >= m.size - 1) [[unlikely]] {
    return address == LEAF_ADDRESS ? OneTransition::NotOne : OneTransition::Unreadable;
  }
  const std::uint8_t* d = m.data;
  const std::int64_t a = address;
  const std::uint8_t state = d[a];
  if ((state & STATE_SINGLE) == 0) return OneTransition::NotOne;
  const unsigned code = state & STATE_LOW;
  t.input = code != 0 ? static_cast<std::uint8_t>(CODED_INPUTS[code - 1]) : d[a - 1];
  const std::int64_t below = a - (code == 0 ? 1 : 0);  // the end of a Chained node
  if ((state & STATE_KIND_MASK) == STATE_CHAINED) {
    if (below == 0) return OneTransition::Unreadable;
    t.output = 0;
    t.target = static_cast<std::uint32_t>(below - 1);
    return OneTransition::Read;
  }
  const std::int64_t p = below - 1;
  if (p < 0) return OneTransition::Unreadable;
  const std::uint8_t sizes = d[p];
  if (!widths_valid(sizes)) return OneTransition::Unreadable;
  const unsigned tsize = target_width(sizes);
  const unsigned osize = output_width(sizes);
  const std::int64_t end = p - tsize - osize;
  if (end < 0) return OneTransition::Unreadable;
  // Both fields lie below the state byte: 8 bytes from it in the file let
  // both be fetched with one load each.
  std::uint64_t delta;
  std::uint64_t output;
  if (std::size_t{address} + 8 <= m.size) [[likely]] {
    delta = load_le_word(d + (p - tsize), tsize);
    output = load_le_word(d + end, osize);
  } else {
    delta = load_le(d + (p - tsize), tsize);
    output = load_le(d + end, osize);
  }
  if (delta > static_cast<std::uint64_t>(end)) return OneTransition::Unreadable;
  t.target = delta == 0 ? LEAF_ADDRESS : static_cast<std::uint32_t>(end - static_cast<std::int64_t>(delta));
  t.output = output;
  return OneTransition::Read;
}

// Transition number i (below n.ntrans) of n into t; false when unreadable.
inline bool path_transition(const PathNode& n, std::uint32_t i, const MapBytes& m, Transition& t) {
  if (n.kind == NodeKind::Chained) {
    // The target is the node whose state byte lies just below this node.
    if (n.end == 0) return false;
    t.input = static_cast<std::uint8_t>(n.inputs);
    t.output = 0;
    t.target = n.end - 1;
    return true;
  }
  const std::uint64_t delta =
      read_le_at(m.data, m.size, std::size_t{n.deltas} - std::size_t{n.tsize} * i, n.tsize);
  if (delta > n.end) return false;
  t.target = delta == 0 ? LEAF_ADDRESS : static_cast<std::uint32_t>(n.end - delta);
  t.output = read_le_at(m.data, m.size, std::size_t{n.outputs} - std::size_t{n.osize} * i, n.osize);
  t.input = n.kind == NodeKind::Multi ? m.data[n.inputs - i] : static_cast<std::uint8_t>(n.inputs);
  return true;
}

// The transition on b of the Multi node whose state byte is at a, into t;
// false when there is none or the node is unreadable. Accepts and reads
// exactly what Node::decode, Node::find_transition and Node::transition do,
// working out only the positions this one transition needs.
inline bool follow_multi(const MapBytes& m, std::int64_t a, std::uint8_t state, std::uint8_t b, Transition& t) {
  const std::uint8_t* d = m.data;
  const unsigned code = state & STATE_LOW;
  std::int64_t nt = code;
  std::int64_t p = a - 1;
  if (code == 0) {
    const std::uint8_t count = d[a - 1];  // a >= 1: the byte at 0 is the version's, never 0
    nt = count == 1 ? 256 : count;
    p = a - 2;
  }
  if (p < 0) return false;
  const std::uint8_t sizes = d[p];
  if (!widths_valid(sizes)) return false;
  const std::int64_t tsize = target_width(sizes);
  const std::int64_t osize = output_width(sizes);
  const std::int64_t index_len = multi_index_len(m.version, static_cast<std::uint32_t>(nt));
  const std::int64_t top = p - index_len;
  const std::int64_t end = top - nt * (1 + tsize + osize) - ((state & STATE_FINAL) != 0 ? osize : 0);
  if (end < 0) return false;
  std::int64_t i;
  if (index_len != 0) {
    i = d[top + b];
    if (i >= nt) return false;
  } else {
    i = find_input(d + (top - nt), nt, b);
    if (i < 0) return false;
  }
  const std::uint64_t delta =
      read_le_at(d, m.size, static_cast<std::size_t>(top - nt - tsize - tsize * i), static_cast<unsigned>(tsize));
  if (delta > static_cast<std::uint64_t>(end)) return false;
  t.input = d[top - 1 - i];  // b, unless a damaged index points elsewhere
  t.target = delta == 0 ? LEAF_ADDRESS : static_cast<std::uint32_t>(end - static_cast<std::int64_t>(delta));
  t.output = read_le_at(d, m.size, static_cast<std::size_t>(top - nt * (1 + tsize) - osize - osize * i),
                        static_cast<unsigned>(osize));
  return true;
}

// Takes the transition on b out of the node at address into t; false when
// there is none or the node or transition is unreadable. A node of one
// transition is decoded and its transition read in one pass before its input
// is compared.
inline bool follow_transition(const MapBytes& m, std::uint32_t address, std::uint8_t b, Transition& t) {
  switch (one_transition(m, address, t)) {
    case OneTransition::Unreadable:
      return false;
    case OneTransition::Read:
      return t.input == b;
    case OneTransition::NotOne:
      break;
  }
  if (address == LEAF_ADDRESS) return false;
  return follow_multi(m, address, m.data[address], b, t);
}

}  // namespace qm::fst::detail
