// The node reads of lookups and streams: decoding into a PathNode and reading
// its transitions with the positions worked out at decoding. They accept and
// reject exactly the nodes and transitions that Node::decode and
// Node::transition do, and give the same results; every read stays inside
// the node's bytes, except that a field may be fetched with one 8-byte load
// reaching above it while those 8 bytes lie inside the file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fst/path_node.h"
#include "le_read.h"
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

// The number of n's transition whose input is b, or -1.
inline std::int64_t find_path_transition(const PathNode& n, std::uint8_t b, const MapBytes& m) {
  switch (n.kind) {
    case NodeKind::Chained:
    case NodeKind::Single:
      return n.inputs == b ? 0 : -1;
    case NodeKind::Multi: {
      if (multi_index_len(m.version, n.ntrans) != 0) {
        // The index lies just above the inputs.
        const std::uint32_t v = m.data[std::size_t{n.inputs} + 1 + b];
        return v < n.ntrans ? std::int64_t{v} : -1;
      }
      if (n.ntrans == 0) return -1;
      // Inputs run from transition ntrans - 1 at the lowest address upward.
      const std::uint8_t* lowest = m.data + (std::size_t{n.inputs} + 1 - n.ntrans);
      for (std::uint32_t j = 0; j < n.ntrans; ++j) {
        if (lowest[j] == b) return std::int64_t{n.ntrans} - 1 - j;
      }
      return -1;
    }
    case NodeKind::Leaf:
      break;
  }
  return -1;
}

}  // namespace qm::fst::detail
