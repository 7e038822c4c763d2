// Encodes one node of a map being written, in the fewest bytes its kind
// allows, onto the end of the file.
#pragma once

#include <cstdint>
#include <vector>

#include "fst/transition.h"

namespace qm::fst::detail {

// A node whose transitions all have their targets written.
struct NodeContent {
  bool is_final = false;
  std::uint64_t final_output = 0;
  std::vector<Transition> transitions;  // ascending by input
};

// Whether the node is the leaf, which is never written (address 0).
bool is_leaf(const NodeContent& node);

// Appends the node to the file and gives its address (its state byte).
std::uint32_t write_node(const NodeContent& node, std::vector<std::uint8_t>& file);

// Whether the node stored at address holds exactly this content.
bool stored_node_equals(const NodeContent& node, std::uint32_t address,
                        const std::vector<std::uint8_t>& file);

std::uint64_t hash_node(const NodeContent& node);

}  // namespace qm::fst::detail
