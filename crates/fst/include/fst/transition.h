// The kinds of node an FST map stores, and one transition of a node.
#pragma once

#include <cstdint>

namespace qm::fst {

enum class NodeKind : std::uint8_t { Chained, Single, Multi, Leaf };

struct Transition {
  std::uint8_t input = 0;
  std::uint64_t output = 0;
  std::uint32_t target = 0;  // a node address; 0 is the leaf

  friend bool operator==(const Transition&, const Transition&) = default;
};

}  // namespace qm::fst
