// Test helpers: checks that a written map obeys the writer's rules, and
// compares a map with the key set it was built from.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "crc32c.h"
#include "fst/node.h"
#include "fst/stream.h"
#include "node_format.h"

namespace qm::fst::test {

// 0 needs no byte, 255 needs one and 256, with 9 bits, needs (9 + 7) / 8 = 2.
inline unsigned fewest_bytes(std::uint64_t v) {
  return static_cast<unsigned>((std::bit_width(v) + 7) / 8);
}

// Every rule a writer must follow, checked on the nodes reachable from the
// root; the nodes must also fill the node area without a gap.
inline void expect_writer_rules(const std::vector<std::uint8_t>& file) {
  const auto fst = Fst::open(file);
  ASSERT_TRUE(fst.has_value());
  EXPECT_EQ(fst->version, 3u);
  EXPECT_EQ(fst->file_type, 0u);
  ASSERT_TRUE(fst->checksum.has_value());
  EXPECT_EQ(*fst->checksum,
            detail::mask_checksum(detail::crc32c(Bytes(file).first(file.size() - 4))));
  // With the leaf as root no node is written: 16 bytes of header and 20 of footer remain.
  if (fst->root_address == LEAF_ADDRESS) {
    EXPECT_EQ(file.size(), 36u);
    return;
  }
  // A node's address is that of its highest byte, and the root's lies just before the 20-byte
  // footer.
  EXPECT_EQ(fst->root_address, file.size() - 21);

  const FstView view = fst->view();
  // Shared nodes are reached along several paths; a second visit would show up as an overlap in
  // extents.
  std::set<std::uint32_t> seen;
  std::vector<std::uint32_t> todo = {fst->root_address};
  std::vector<std::pair<std::uint32_t, std::uint32_t>> extents;  // (end, start)
  while (!todo.empty()) {
    const std::uint32_t address = todo.back();
    todo.pop_back();
    if (address == LEAF_ADDRESS || !seen.insert(address).second) continue;
    const auto node = view.node(address);
    ASSERT_TRUE(node.has_value()) << address;
    extents.emplace_back(node->end, node->start);
    const unsigned low = node->state & detail::STATE_LOW;
    const unsigned tsize = detail::target_width(node->sizes);
    const unsigned osize = detail::output_width(node->sizes);
    std::uint64_t max_delta = 0;
    // The final output is stored in the same width as the transitions' outputs, so it counts
    // toward the maximum.
    std::uint64_t max_output = node->is_final ? node->final_output : 0;
    for (std::uint32_t i = 0; i < node->ntrans; ++i) {
      const auto t = node->transition(i);
      ASSERT_TRUE(t.has_value());
      // Children are written before their parents. This also keeps the subtraction below from
      // wrapping.
      ASSERT_LT(t->target, node->end);
      // A leaf target does not widen the deltas, however far the node lies from address 0.
      if (t->target != LEAF_ADDRESS) max_delta = std::max<std::uint64_t>(max_delta, node->end - t->target);
      max_output = std::max(max_output, t->output);
      if (i > 0) {
        EXPECT_LT(node->transition(i - 1)->input, t->input);
      }
      todo.push_back(t->target);
    }
    if (!node->is_final && node->ntrans == 1) {
      const auto t = *node->transition(0);
      // A Chained node stores neither output nor target, so it fits only when the output is 0 and
      // the child ends right below this node.
      const bool chain = t.output == 0 && t.target != LEAF_ADDRESS && t.target == node->end - 1;
      EXPECT_EQ(node->kind, chain ? NodeKind::Chained : NodeKind::Single) << address;
      const bool coded = detail::CODED_INPUTS.find(static_cast<char>(t.input)) != std::string_view::npos;
      EXPECT_EQ(low != 0, coded) << address;
      if (node->kind == NodeKind::Single) {
        // The width is at least 1 even when every target is the leaf, because decode() refuses a
        // width of 0.
        EXPECT_EQ(tsize, std::max(1u, fewest_bytes(max_delta))) << address;
        EXPECT_EQ(osize, fewest_bytes(max_output)) << address;
      }
      continue;
    }
    EXPECT_EQ(node->kind, NodeKind::Multi) << address;
    EXPECT_FALSE(node->is_final && node->ntrans == 0 && node->final_output == 0 &&
                 address != fst->root_address)
        << "a leaf was written at " << address;
    EXPECT_EQ(tsize, std::max(1u, fewest_bytes(max_delta))) << address;
    EXPECT_EQ(osize, fewest_bytes(max_output)) << address;
    // A count of 256 does not fit in the extra byte and is written there as 1, which is not
    // ambiguous because a true 1 goes into the state byte.
    if (node->ntrans >= 1 && node->ntrans <= 63) {
      EXPECT_EQ(low, node->ntrans) << address;
    } else {
      EXPECT_EQ(low, 0u) << address;
      EXPECT_EQ(file[address - 1], node->ntrans == 256 ? 1 : node->ntrans) << address;
    }
    if (node->ntrans > detail::INDEX_THRESHOLD) {
      // The index lies below the state byte, the count byte if there is one, and one more byte.
      // For address 1000 with a count byte it covers 742 to 997.
      const std::size_t index = address - (low == 0 ? 2 : 1) - 256;
      for (unsigned b = 0; b < 256; ++b) {
        const auto i = node->find_transition(static_cast<std::uint8_t>(b));
        // 255 marks a missing input. It is also the number of the last transition in a node of
        // 256, but such a node misses no input.
        EXPECT_EQ(file[index + b], i ? *i : 255u) << address;
      }
    }
  }
  // Sorted by lowest byte, the nodes must start right after the 16-byte header, follow each other
  // directly and end with the root, so an unreachable node would show as a gap.
  std::sort(extents.begin(), extents.end());
  ASSERT_FALSE(extents.empty());
  EXPECT_EQ(extents.front().first, 16u);
  for (std::size_t i = 1; i < extents.size(); ++i) {
    EXPECT_EQ(extents[i].first, extents[i - 1].second + 1) << "gap or overlap at " << extents[i].first;
  }
  EXPECT_EQ(extents.back().second, fst->root_address);
}

using KeyMap = std::map<std::string, std::uint64_t>;

// The key view lasts only until the next call of next(), so each key is copied.
inline std::vector<std::pair<std::string, std::uint64_t>> drain(FstStream s) {
  std::vector<std::pair<std::string, std::uint64_t>> out;
  while (auto item = s.next()) out.emplace_back(std::string(item->first), item->second);
  return out;
}

// get, the all-keys stream and prefix streams agree with the key set.
inline void expect_same_map(const std::vector<std::uint8_t>& file, const KeyMap& keys,
                            const std::vector<std::string>& probes) {
  const auto fst = Fst::open(file);
  ASSERT_TRUE(fst.has_value());
  EXPECT_EQ(fst->key_count, keys.size());
  for (const auto& [k, v] : keys) ASSERT_EQ(fst->get(k), v) << k;
  const std::vector<std::pair<std::string, std::uint64_t>> all(keys.begin(), keys.end());
  EXPECT_EQ(drain(FstStream::all(fst->view())), all);
  for (const std::string& p : probes) {
    const auto it = keys.find(p);
    EXPECT_EQ(fst->get(p), it == keys.end() ? std::nullopt : std::optional(it->second)) << p;
    std::vector<std::pair<std::string, std::uint64_t>> want;
    // Keys that begin with p stand together in the sorted map, from the first one not below p; an
    // empty p takes them all.
    for (auto i = keys.lower_bound(p); i != keys.end() && i->first.starts_with(p); ++i) {
      want.push_back(*i);
    }
    EXPECT_EQ(drain(FstStream::prefixed(fst->view(), p)), want) << p;
  }
}

}  // namespace qm::fst::test
