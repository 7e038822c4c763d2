// A node on the path of a lookup or a stream, decoded to just what reading
// its transitions needs, with every position worked out once.
#pragma once

#include <cstdint>

#include "fst/node.h"

namespace qm::fst {

struct PathNode {
  std::uint32_t end = 0;     // address of the node's lowest byte
  std::uint32_t ntrans = 0;  // 1 for Chained and Single, 0 for the leaf
  // Multi: position of transition 0's input byte (transition i's is i below).
  // Chained and Single: the one input byte itself.
  std::uint32_t inputs = 0;
  // Single and Multi: positions of transition 0's target delta and output;
  // transition i's lie i widths below.
  std::uint32_t deltas = 0;
  std::uint32_t outputs = 0;
  NodeKind kind = NodeKind::Leaf;
  std::uint8_t tsize = 0;  // target width
  std::uint8_t osize = 0;  // output width
  bool is_final = true;
};

}  // namespace qm::fst
