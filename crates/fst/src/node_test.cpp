/*
 * Decodes nodes laid down byte by byte and checks what Node::decode, transition and
 * find_transition give for them. Some tests append a node to a header, others take a ready file
 * from test_files.h, and the address is the offset of the state byte, the node's highest.
 * put_multi() writes Multi nodes from the lowest byte up, so an expected end of 16 means that the
 * decoder, working down, arrived at the first byte appended. The last test covers both ways to
 * fail: no node at all, or a node whose transition cannot be read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fst/node.h"
#include "test_files.h"

namespace qm::fst {
namespace {

using test::File;

// Appends a non-indexed or indexed Multi node with target width 1; transition
// i leads to the leaf with output i + 1. Gives the node's address.
std::uint32_t put_multi(File& f, const std::vector<std::uint8_t>& inputs, bool indexed,
                        bool is_final = false, unsigned osize = 2) {
  const std::size_t n = inputs.size();
  if (is_final) put_le(f, 0, osize);
  // The loops run backwards because transition 0 stands highest in each block, nearest the state
  // byte.
  for (std::size_t i = n; i-- > 0;) put_le(f, i + 1, osize);
  for (std::size_t i = n; i-- > 0;) f.push_back(0);
  for (std::size_t i = n; i-- > 0;) f.push_back(inputs[i]);
  if (indexed) {
    const std::size_t at = f.size();
    // 255 is not below any count up to 255, so it marks an input without a transition. With 256
    // inputs 255 is a real transition number, but then each entry is overwritten below.
    f.resize(at + 256, 255);
    for (std::size_t i = 0; i < n; ++i) f[at + inputs[i]] = static_cast<std::uint8_t>(i);
  }
  f.push_back(static_cast<std::uint8_t>(0x10 | osize));
  const std::uint8_t final_bit = is_final ? 0x40 : 0;
  if (n >= 1 && n <= 63) {
    f.push_back(static_cast<std::uint8_t>(final_bit | n));
  } else {
    // 256 does not fit in a byte and is written as 1. It cannot be mistaken for one transition,
    // whose count goes into the state byte.
    f.push_back(n == 256 ? 1 : static_cast<std::uint8_t>(n));
    f.push_back(final_bit);
  }
  return static_cast<std::uint32_t>(f.size() - 1);
}

// n distinct input bytes in ascending order.
std::vector<std::uint8_t> inputs_of(std::size_t n) {
  std::vector<std::uint8_t> in;
  // 167 is odd, so the values stay distinct modulo 256 for n up to 256. For n = 3 they are 5, 172
  // and 83, sorted to 5, 83, 172.
  for (std::size_t i = 0; i < n; ++i) in.push_back(static_cast<std::uint8_t>(i * 167 + 5));
  std::sort(in.begin(), in.end());
  return in;
}

TEST(Node, DecodesSingleAndChainedExample) {
  const File f = test::single_and_chained_nodes();
  const auto single = Node::decode(3, 18, f);
  ASSERT_TRUE(single.has_value());
  EXPECT_EQ(single->kind, NodeKind::Single);
  EXPECT_EQ(single->start, 18u);
  EXPECT_EQ(single->end, 16u);
  EXPECT_EQ(single->sizes, 0x10);
  EXPECT_EQ(single->ntrans, 1u);
  EXPECT_FALSE(single->is_final);
  EXPECT_EQ(single->data.size(), 19u);
  EXPECT_EQ(single->transition(0), (Transition{'a', 0, LEAF_ADDRESS}));
  EXPECT_EQ(single->find_transition('a'), 0u);
  EXPECT_EQ(single->find_transition('b'), std::nullopt);
  EXPECT_EQ(single->transition(1), std::nullopt);

  const auto chained = Node::decode(3, 19, f);
  ASSERT_TRUE(chained.has_value());
  EXPECT_EQ(chained->kind, NodeKind::Chained);
  EXPECT_EQ(chained->end, 19u);
  EXPECT_EQ(chained->sizes, 0);
  EXPECT_FALSE(chained->is_final);
  EXPECT_EQ(chained->transition(0), (Transition{'w', 0, 18}));
  EXPECT_EQ(chained->find_transition('w'), 0u);
}

TEST(Node, DecodesMultiExample) {
  const File f = test::multi_node_at_48();
  const auto n = Node::decode(3, 48, f);
  ASSERT_TRUE(n.has_value());
  EXPECT_EQ(n->kind, NodeKind::Multi);
  EXPECT_TRUE(n->is_final);
  EXPECT_EQ(n->final_output, 0u);
  EXPECT_EQ(n->ntrans, 2u);
  EXPECT_EQ(n->sizes, 0x12);
  EXPECT_EQ(n->end, 37u);
  EXPECT_EQ(n->transition(0), (Transition{'a', 417, 24}));
  EXPECT_EQ(n->transition(1), (Transition{'p', 445, 36}));
  EXPECT_EQ(n->transition(2), std::nullopt);
  EXPECT_EQ(n->find_transition('a'), 0u);
  EXPECT_EQ(n->find_transition('p'), 1u);
  EXPECT_EQ(n->find_transition('b'), std::nullopt);
}

TEST(Node, ChainedWithStoredInputEndsOneByteLower) {
  File f = test::header(3);
  // The bytes take offsets 16 to 20. State 0xC0 has code 0, so 0x7E at 19 is the input, end is 19
  // and the target is 18.
  test::put_bytes(f, {0x10, 0x00, 0x40, 0x7E, 0xC0});
  const auto n = Node::decode(3, 20, f);
  ASSERT_TRUE(n.has_value());
  EXPECT_EQ(n->kind, NodeKind::Chained);
  EXPECT_EQ(n->end, 19u);
  EXPECT_EQ(n->transition(0), (Transition{0x7E, 0, 18}));
  EXPECT_EQ(n->find_transition(0x7E), 0u);
}

TEST(Node, AddressZeroIsTheLeafWithoutReading) {
  // With no bytes at all, address 0 has to be settled before it is compared with the file size.
  const auto leaf = Node::decode(3, 0, Bytes{});
  ASSERT_TRUE(leaf.has_value());
  EXPECT_EQ(leaf->kind, NodeKind::Leaf);
  EXPECT_TRUE(leaf->is_final);
  EXPECT_EQ(leaf->final_output, 0u);
  EXPECT_EQ(leaf->ntrans, 0u);
  EXPECT_TRUE(leaf->data.empty());
  EXPECT_EQ(leaf->transition(0), std::nullopt);
  EXPECT_EQ(leaf->find_transition(0), std::nullopt);
}

TEST(Node, MultiCountsAndIndexByVersion) {
  struct Case {
    std::uint64_t version;
    std::size_t n;
    bool indexed;
  };
  // The counts sit on the edges: 32 and 33 for the index, which version 1 lacks, 63 and 64 for the
  // count leaving the state byte, and 0 and 256 for the count byte.
  const Case cases[] = {{1, 33, false}, {1, 256, false}, {2, 32, false}, {2, 33, true},
                        {3, 0, false},  {3, 32, false},  {3, 33, true},  {3, 63, true},
                        {3, 64, true},  {3, 67, true},   {3, 256, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << ", " << c.n << " transitions");
    File f = test::header(c.version);
    const auto in = inputs_of(c.n);
    const std::uint32_t address = put_multi(f, in, c.indexed);
    const auto n = Node::decode(c.version, address, f);
    ASSERT_TRUE(n.has_value());
    EXPECT_EQ(n->kind, NodeKind::Multi);
    EXPECT_FALSE(n->is_final);
    EXPECT_EQ(n->ntrans, c.n);
    // With 33 transitions in version 3 the sizes byte is at 404, and 404 - 256 - 33 * (1 + 1 + 2)
    // = 16.
    EXPECT_EQ(n->end, 16u);
    for (std::uint32_t i = 0; i < c.n; ++i) {
      EXPECT_EQ(n->transition(i), (Transition{in[i], i + 1u, LEAF_ADDRESS}));
      EXPECT_EQ(n->find_transition(in[i]), i);
    }
    EXPECT_EQ(n->transition(static_cast<std::uint32_t>(c.n)), std::nullopt);
    for (unsigned b = 0; b < 256; ++b) {
      if (std::find(in.begin(), in.end(), b) != in.end()) continue;
      EXPECT_EQ(n->find_transition(static_cast<std::uint8_t>(b)), std::nullopt) << b;
    }
  }
}

TEST(Node, IndexEntryNotBelowCountMeansNoTransition) {
  File f = test::header(3);
  const auto in = inputs_of(40);
  const std::uint32_t address = put_multi(f, in, true);
  // A count of 40 fits in the state byte, so the sizes byte is at address - 1 and the index starts
  // 256 below it. 200 is not below 40, so the lookup fails although the input byte itself is
  // unchanged.
  f[address - 1 - 256 + in[5]] = 200;  // index byte of transition 5
  const auto n = Node::decode(3, address, f);
  ASSERT_TRUE(n.has_value());
  EXPECT_EQ(n->find_transition(in[5]), std::nullopt);
  EXPECT_EQ(n->find_transition(in[39]), 39u);
}

TEST(Node, FinalMultiWithoutOutputBytes) {
  File f = test::header(3);
  const std::uint32_t address = put_multi(f, {'a', 'b'}, false, true, 0);
  const auto n = Node::decode(3, address, f);
  ASSERT_TRUE(n.has_value());
  EXPECT_TRUE(n->is_final);
  EXPECT_EQ(n->final_output, 0u);
  EXPECT_EQ(n->end, 16u);  // p - 2 * (1 + 1)
  EXPECT_EQ(n->transition(1), (Transition{'b', 0, LEAF_ADDRESS}));
}

TEST(Node, CorruptNodesAreUnreadable) {
  struct Case {
    const char* what;
    File bytes;
    std::uint32_t address;
    bool decodes;  // decodes, but its transition cannot be read
  };
  auto file = [](std::initializer_list<std::uint8_t> node) {
    File f = test::header(3);
    test::put_bytes(f, node);
    return f;
  };
  // Nodes made by file() start at offset 16. The two cases of width 9 have enough bytes below
  // them, so the width alone is refused. The count byte case needs 5 * (1 + 1 + 1) = 15 bytes
  // below offset 0, and the delta 0x20 is 32, more than its node's end of 16.
  const Case cases[] = {
      {"address at the end", file({0x00, 0x10, 0x85}), 19, false},
      {"address past the end", file({0x00, 0x10, 0x85}), 1000, false},
      {"target width 0", file({0x00, 0x00, 0x85}), 18, false},
      {"target width 9", file({0, 0, 0, 0, 0, 0, 0, 0, 0, 0x90, 0x85}), 26, false},
      {"output width 9", file({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x19, 0x85}), 27, false},
      {"single below offset 0", File{0x18, 0x85}, 1, false},
      {"multi below offset 0", file({0x11, 0x3F}), 17, false},
      {"count byte below offset 0", File{0x11, 0x05, 0x00}, 2, false},
      {"delta of 2^32", file({0x00, 0x00, 0x00, 0x00, 0x01, 0x50, 0x85}), 22, true},
      {"delta past offset 0", file({0x20, 0x10, 0x85}), 18, true},
      {"chained from offset 0", File{0x61, 0xC0}, 1, true},
  };
  for (const Case& c : cases) {
    const auto n = Node::decode(3, c.address, c.bytes);
    EXPECT_EQ(n.has_value(), c.decodes) << c.what;
    if (n) {
      EXPECT_EQ(n->transition(0), std::nullopt) << c.what;
    }
  }
}

}  // namespace
}  // namespace qm::fst
