// The node decoder against a slow reader written straight from the node
// layout, byte by byte and with a bounds check on every byte; and its
// single-field readers on known nodes.
#include "node_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "fst/builder.h"
#include "fst/node.h"
#include "test_files.h"

namespace qm::fst {
namespace {

using test::File;

// A node as the reference reader sees it: every transition, nothing where
// one cannot be read, and the transition found for each input byte.
struct ReferenceNode {
  // The defaults describe the leaf at address 0, final and without transitions, and node() returns
  // them as they stand for that address.
  NodeKind kind = NodeKind::Leaf;
  std::uint32_t end = 0;
  bool is_final = true;
  std::uint64_t final_output = 0;
  std::uint8_t state = 0;
  std::uint8_t sizes = 0;
  std::vector<std::optional<Transition>> transitions;
  std::array<std::optional<std::uint32_t>, 256> found{};
};

// The masks, code string and width limits are spelled out again here, and only types such as
// Transition and NodeKind are shared with the decoder. Calling the decoder's own helpers would let
// one mistake pass on both sides of the comparison.
class ReferenceReader {
 public:
  ReferenceReader(Bytes file, std::uint64_t version) : file_(file), version_(version) {}

  std::optional<ReferenceNode> node(std::uint32_t address) const {
    if (address == 0) return ReferenceNode{};
    const std::int64_t a = address;
    const auto s = byte(a);
    if (!s) return std::nullopt;
    ReferenceNode n;
    n.state = *s;
    n.is_final = false;
    const unsigned low = *s & 0x3F;
    // Low bits of 0 mean that the input, or a Multi node's count, takes a byte of its own just
    // below the state, which moves everything else down by one.
    const std::int64_t low_len = low == 0 ? 1 : 0;
    if ((*s & 0x80) != 0) {
      // Codes count from 1: state 0x85 has low bits 5 and gives the fifth character, 'a'.
      const auto input = low != 0 ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(
                                        "te/oasripcnw.hlm-du012g=:bf3y5&_4v9678k%?xCDASFIBEjPTzRNM+LOqHG"[low - 1]))
                                  : byte(a - 1);
      if (!input) return std::nullopt;
      if ((*s & 0xC0) == 0xC0) {
        n.kind = NodeKind::Chained;
        n.end = static_cast<std::uint32_t>(a - low_len);
        // The target is the byte right below the node. With state 0xC0 at address 1 the input
        // takes offset 0 and end is 0, so the node decodes but its transition cannot be read.
        n.transitions.push_back(n.end >= 1 ? std::optional(Transition{*input, 0, n.end - 1}) : std::nullopt);
      } else {
        n.kind = NodeKind::Single;
        const std::int64_t p = a - 1 - low_len;
        const auto sizes = byte(p);
        if (!sizes || !widths_valid(*sizes)) return std::nullopt;
        n.sizes = *sizes;
        const unsigned tsize = *sizes >> 4;
        const unsigned osize = *sizes & 0x0F;
        const std::int64_t end = p - tsize - osize;
        if (end < 0) return std::nullopt;
        n.end = static_cast<std::uint32_t>(end);
        const auto delta = uint(p - tsize, tsize);
        const auto output = uint(end, osize);
        if (!delta || !output) return std::nullopt;
        n.transitions.push_back(transition(*input, *output, *delta, n.end));
      }
      // Set even when the transition could not be read: finding an input and reading its target
      // are separate outcomes.
      n.found[*input] = 0;
      return n;
    }
    n.kind = NodeKind::Multi;
    n.is_final = (*s & 0x40) != 0;
    std::int64_t ntrans = low;
    if (low == 0) {
      const auto count = byte(a - 1);
      if (!count) return std::nullopt;
      // A count of 1 fits in the state byte, so in the count byte 1 can stand for 256. A count of
      // 0 stays 0.
      ntrans = *count == 1 ? 256 : *count;
    }
    const std::int64_t p = a - 1 - low_len;
    const auto sizes = byte(p);
    if (!sizes || !widths_valid(*sizes)) return std::nullopt;
    n.sizes = *sizes;
    const std::int64_t tsize = *sizes >> 4;
    const std::int64_t osize = *sizes & 0x0F;
    const std::int64_t index = version_ >= 2 && ntrans > 32 ? 256 : 0;
    // For a final node at address 48 with two transitions and sizes 0x12, p is 47, there is no
    // index, the transitions take 2 * (1 + 1 + 2) = 8 bytes and the final output 2, so end is 37.
    const std::int64_t end = p - index - ntrans * (1 + tsize + osize) - (n.is_final ? osize : 0);
    // Past this check everything from end up to the state byte lies in the file, which is why the
    // reads below are dereferenced untested.
    if (end < 0) return std::nullopt;
    n.end = static_cast<std::uint32_t>(end);
    if (n.is_final && osize > 0) n.final_output = *uint(end, static_cast<unsigned>(osize));
    std::vector<std::uint8_t> inputs;
    for (std::int64_t i = 0; i < ntrans; ++i) {
      // Transitions are numbered downward in each block. In the node at 48 the inputs of
      // transitions 0 and 1 are at 46 and 45, their deltas at 44 and 43, and their outputs start
      // at 41 and 39.
      const std::uint8_t input = *byte(p - index - 1 - i);
      inputs.push_back(input);
      const auto delta = uint(p - index - ntrans - tsize * (i + 1), static_cast<unsigned>(tsize));
      const auto output = uint(p - index - ntrans * (1 + tsize) - osize * (i + 1), static_cast<unsigned>(osize));
      n.transitions.push_back(transition(input, *output, *delta, n.end));
    }
    for (unsigned b = 0; b < 256; ++b) {
      if (index != 0) {
        // With an index the input bytes are not consulted. An entry that is not below the count
        // means no transition.
        const std::uint8_t v = *byte(p - 256 + b);
        if (v < ntrans) n.found[b] = v;
        continue;
      }
      // Scanned from the lowest input up: the last transition first.
      for (std::int64_t i = ntrans - 1; i >= 0 && !n.found[b]; --i) {
        // The order matters once damage leaves an input twice: the higher-numbered transition
        // wins, as it does in find_input() in node_read.h, which also searches from the lowest
        // byte up.
        if (inputs[static_cast<std::size_t>(i)] == b) n.found[b] = static_cast<std::uint32_t>(i);
      }
    }
    return n;
  }

 private:
  // A target width of 0 is refused, while an output width of 0 is allowed and reads as output 0.
  // The limit of 8 keeps the shifts in uint() below 64.
  static bool widths_valid(std::uint8_t sizes) {
    return (sizes >> 4) >= 1 && (sizes >> 4) <= 8 && (sizes & 0x0F) <= 8;
  }

  static std::optional<Transition> transition(std::uint8_t input, std::uint64_t output, std::uint64_t delta,
                                              std::uint32_t end) {
    // Deltas count down from end, not from the address: 13 with end 37 gives 24. A delta of 0
    // means the leaf, and a delta equal to end also arrives at 0.
    if (delta >= (std::uint64_t{1} << 32) || delta > end) return std::nullopt;
    return Transition{input, output, delta == 0 ? 0 : static_cast<std::uint32_t>(end - delta)};
  }

  std::optional<std::uint8_t> byte(std::int64_t pos) const {
    if (pos < 0 || pos >= static_cast<std::int64_t>(file_.size())) return std::nullopt;
    return file_[static_cast<std::size_t>(pos)];
  }

  // Little-endian: 0x34 0x12 reads as 0x1234. Width 0 gives 0 without touching the file, and one
  // byte out of range voids the whole number.
  std::optional<std::uint64_t> uint(std::int64_t pos, unsigned n) const {
    std::uint64_t v = 0;
    for (unsigned i = 0; i < n; ++i) {
      const auto b = byte(pos + i);
      if (!b) return std::nullopt;
      v |= std::uint64_t{*b} << (8 * i);
    }
    return v;
  }

  Bytes file_;
  std::uint64_t version_;
};

std::vector<std::uint8_t> sample_map() {
  std::vector<std::string> keys;
  for (int i = 0; i < 300; ++i) {
    std::string k = std::string("k").append(std::to_string(i * 7919 % 1000));
    if (i % 4 == 0) k += "\xC3\xB6";
    if (i % 9 == 0) k += std::string(12, static_cast<char>('a' + i % 26));
    keys.push_back(k);
  }
  // Nodes of 40 and of 256 transitions (indexed from version 2 on).
  for (int b = 0; b < 256; ++b) keys.push_back(std::string("z").append(1, static_cast<char>(b)));
  for (int b = 0; b < 40; ++b) keys.push_back(std::string("y").append(1, static_cast<char>('0' + b)));
  // The builder gets its keys ascending and without repeats. std::string compares bytes as
  // unsigned, so "z\xFF" sorts after "z\x01" even where char is signed.
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  FstBuilder builder;
  // The outputs run 0, 65537, 61074 and so on below 70000, so they need different widths, up to
  // three bytes.
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_TRUE(builder.insert(keys[i], i * 0x10001 % 70000));
  return builder.finish();
}

// What follow() gives for each input byte at address.
std::array<std::optional<Transition>, 256> followed_at(const detail::MapBytes& m, std::uint32_t address) {
  std::array<std::optional<Transition>, 256> followed{};
  for (unsigned b = 0; b < 256; ++b) {
    Transition t;
    if (detail::follow(m, address, static_cast<std::uint8_t>(b), t)) followed[b] = t;
  }
  return followed;
}

// At every address: Node and the lookups' follow() read what the reference
// reads, and reject what it rejects.
void expect_reads_as_reference(Bytes file, std::uint64_t version) {
  const ReferenceReader reference(file, version);
  const detail::MapBytes m{file.data(), file.size(), version};
  // Addresses are tried whether or not a node starts there, and so are the two just past the last
  // byte, which must be refused.
  for (std::uint32_t a = 0; a < file.size() + 2; ++a) {
    SCOPED_TRACE(testing::Message() << "version " << version << ", address " << a);
    const auto want = reference.node(a);
    const auto node = Node::decode(version, a, file);
    ASSERT_EQ(node.has_value(), want.has_value());
    std::array<std::optional<Transition>, 256> want_followed{};
    if (!want) {
      EXPECT_EQ(followed_at(m, a), want_followed);
      continue;
    }
    EXPECT_EQ(node->kind, want->kind);
    EXPECT_EQ(node->start, a);
    EXPECT_EQ(node->data.size(), a == 0 ? 0 : a + 1);
    EXPECT_EQ(node->end, want->end);
    EXPECT_EQ(node->is_final, want->is_final);
    EXPECT_EQ(node->final_output, want->final_output);
    EXPECT_EQ(node->state, want->state);
    EXPECT_EQ(node->sizes, want->sizes);
    // This has to hold before the loop, which indexes the reference's list by the decoder's count.
    ASSERT_EQ(node->ntrans, want->transitions.size());
    for (std::uint32_t i = 0; i < node->ntrans; ++i) EXPECT_EQ(node->transition(i), want->transitions[i]) << i;
    EXPECT_EQ(node->transition(node->ntrans), std::nullopt);
    std::array<std::optional<std::uint32_t>, 256> found{};
    for (unsigned b = 0; b < 256; ++b) {
      found[b] = node->find_transition(static_cast<std::uint8_t>(b));
      // A found input whose target is unreadable stays empty here, so follow() must fail where
      // find_transition() succeeds.
      if (want->found[b]) want_followed[b] = want->transitions[*want->found[b]];
    }
    EXPECT_EQ(found, want->found);
    EXPECT_EQ(followed_at(m, a), want_followed);
  }
}

TEST(NodeLayout, ReadsAsTheReferenceOnIntactAndDamagedMaps) {
  const std::vector<std::uint8_t> good = sample_map();
  std::mt19937_64 rng(11);
  for (int round = 0; round < 24; ++round) {
    std::vector<std::uint8_t> bytes = good;
    if (round > 0) {
      for (int k = 1 + static_cast<int>(rng() % 8); k > 0; --k) bytes[rng() % bytes.size()] = rng();
    }
    if (round % 3 == 2) bytes.resize(bytes.size() - 1 - rng() % 200);  // nodes at the very end
    const test::ExactCopy exact(bytes);
    // The same bytes are read under each version and only agreement is checked. Above 32
    // transitions versions 2 and 3 expect an index and version 1 does not, so one address can give
    // different nodes.
    for (const std::uint64_t version : {1, 2, 3}) {
      expect_reads_as_reference(exact.bytes(), version);
      // An ASSERT in the helper leaves only the helper, so the remaining versions and rounds have
      // to be stopped here.
      if (HasFailure()) return;
    }
  }
}

// What a reader of a target gives, as an optional.
template <class Read>
std::optional<std::uint32_t> target_of(const Read& read) {
  std::uint32_t target = 0;
  if (!read(target)) return std::nullopt;
  return target;
}

detail::NodeLayout layout_at(const File& f, std::uint32_t address) {
  const auto layout = detail::NodeLayout::decode(detail::MapBytes{f.data(), f.size(), 3}, address);
  EXPECT_TRUE(layout.has_value()) << address;
  return layout.value_or(detail::NodeLayout{});
}

TEST(NodeLayout, SingleFieldReadersOfChainedAndSingleNodes) {
  const File f = test::single_and_chained_nodes();
  const detail::MapBytes m{f.data(), f.size(), 3};
  const auto single = layout_at(f, 18);
  EXPECT_EQ(single.kind, NodeKind::Single);
  EXPECT_EQ(single.input_is_coded(), 'a');
  EXPECT_EQ(single.input_len(), 0u);
  EXPECT_EQ(single.single_input(), 'a');
  EXPECT_EQ(target_of([&](auto& t) { return single.single_target(m, t); }), LEAF_ADDRESS);
  EXPECT_EQ(single.single_output(m), 0u);
  EXPECT_EQ(single.end, 16u);

  const auto chained = layout_at(f, 19);
  EXPECT_EQ(chained.kind, NodeKind::Chained);
  EXPECT_EQ(chained.input_is_coded(), 'w');
  EXPECT_EQ(chained.input_len(), 0u);
  EXPECT_EQ(chained.chained_input(), 'w');
  EXPECT_EQ(chained.end, 19u);

  // Inputs without a code, stored below the state byte; a Single node with
  // an output of two bytes and a delta of 2.
  File g = test::header(3);
  // The bytes land at offsets 16 to 23. For the Single node at 21 the input is at 20, the sizes
  // 0x12 at 19, the delta at 18 and the output at 16 and 17, so the target is 16 - 2 = 14.
  test::put_bytes(g, {0x34, 0x12, 0x02, 0x12, 0x7E, 0x80, 0x01, 0xC0});
  const detail::MapBytes mg{g.data(), g.size(), 3};
  const auto uncoded = layout_at(g, 21);
  EXPECT_EQ(uncoded.kind, NodeKind::Single);
  EXPECT_EQ(uncoded.input_is_coded(), std::nullopt);
  EXPECT_EQ(uncoded.input_len(), 1u);
  EXPECT_EQ(uncoded.single_input(), 0x7E);
  EXPECT_EQ(uncoded.single_output(mg), 0x1234u);
  EXPECT_EQ(target_of([&](auto& t) { return uncoded.single_target(mg, t); }), 14u);
  EXPECT_EQ(uncoded.end, 16u);
  const auto uncoded_chained = layout_at(g, 23);
  EXPECT_EQ(uncoded_chained.input_is_coded(), std::nullopt);
  EXPECT_EQ(uncoded_chained.input_len(), 1u);
  EXPECT_EQ(uncoded_chained.chained_input(), 0x01);
  EXPECT_EQ(uncoded_chained.end, 22u);
}

TEST(NodeLayout, SingleFieldReadersOfMultiNode) {
  const File f = test::multi_node_at_48();
  const detail::MapBytes m{f.data(), f.size(), 3};
  const auto n = layout_at(f, 48);
  EXPECT_EQ(n.kind, NodeKind::Multi);
  EXPECT_EQ(n.ntrans, 2u);
  EXPECT_TRUE(n.is_final);
  EXPECT_FALSE(n.indexed);
  EXPECT_EQ(n.sizes(), 0x12);
  EXPECT_EQ(n.multi_input(m, 0), 'a');
  EXPECT_EQ(n.multi_input(m, 1), 'p');
  // Targets count down from the node's end of 37: a delta of 13 gives 24, and a delta of 1 gives
  // 36.
  EXPECT_EQ(target_of([&](auto& t) { return n.multi_target(m, 0, t); }), 24u);
  EXPECT_EQ(target_of([&](auto& t) { return n.multi_target(m, 1, t); }), 36u);
  EXPECT_EQ(n.multi_output(m, 0), 417u);
  EXPECT_EQ(n.multi_output(m, 1), 445u);
  EXPECT_EQ(n.final_output(m), 0u);
  EXPECT_EQ(n.end, 37u);
}

TEST(NodeLayout, TargetOfDelta) {
  struct Case {
    std::uint64_t delta;
    std::uint32_t end;
    std::optional<std::uint32_t> target;
  };
  // The last two rows guard against cutting a delta to 32 bits before the comparison: 2^32 would
  // become 0 and pass for the leaf, and the all-ones value would become 0xFFFFFFFF and reach
  // offset 0.
  const Case cases[] = {
      {0, 37, LEAF_ADDRESS},
      {13, 37, 24},
      {37, 37, 0},  // down to offset 0
      {38, 37, std::nullopt},
      {0xFFFFFFFF, 0xFFFFFFFF, 0},
      {std::uint64_t{1} << 32, 0xFFFFFFFF, std::nullopt},
      {~std::uint64_t{0}, 0xFFFFFFFF, std::nullopt},
  };
  for (const Case& c : cases) {
    const detail::NodeLayout n{.end = c.end};
    EXPECT_EQ(target_of([&](auto& t) { return n.target_of_delta(c.delta, t); }), c.target) << c.delta;
  }
}

}  // namespace
}  // namespace qm::fst
