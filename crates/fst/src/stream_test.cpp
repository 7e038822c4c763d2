/*
 * Builds small maps in memory, opens them and compares what a stream yields with the expected
 * pairs. Most tests go from build through Fst::open to drain, and the item lists stand in key
 * order because they double as the expected output of a full stream. Two tests put a file together
 * by hand to get a root address of 0 or one past the end, and one damages a node after opening.
 * The last test steps the prefix automaton without a map.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fst/builder.h"
#include "fst/stream.h"
#include "test_files.h"

namespace qm::fst {
namespace {

using test::File;
using Items = std::vector<std::pair<std::string, std::uint64_t>>;

File build(const Items& items) {
  FstBuilder b;
  for (const auto& [k, v] : items) EXPECT_TRUE(b.insert(k, v)) << k;
  return b.finish();
}

Items drain(FstStream s) {
  Items out;
  while (auto item = s.next()) out.emplace_back(std::string(item->first), item->second);
  // A finished stream stays finished.
  EXPECT_EQ(s.next(), std::nullopt);
  EXPECT_EQ(s.next(), std::nullopt);
  return out;
}

TEST(FstStream, AllKeysAndPrefixInOrder) {
  const Items items = {{"a", 1}, {"ab", 20}, {"abc", 3}, {"b", 400}};
  const File f = build(items);
  const auto fst = Fst::open(f);
  ASSERT_TRUE(fst.has_value());
  EXPECT_EQ(drain(FstStream::all(fst->view())), items);
  // The prefix is itself a key, so it comes out first with its own value, followed by its
  // extension.
  EXPECT_EQ(drain(FstStream::prefixed(fst->view(), "ab")), (Items{{"ab", 20}, {"abc", 3}}));
  EXPECT_EQ(drain(FstStream::prefixed(fst->view(), "b")), (Items{{"b", 400}}));
  EXPECT_EQ(drain(FstStream::prefixed(fst->view(), "")), items);
  EXPECT_TRUE(drain(FstStream::prefixed(fst->view(), "c")).empty());
  // Here the prefix is longer than the longest key: the walk matches abc and then finds nothing
  // for d.
  EXPECT_TRUE(drain(FstStream::prefixed(fst->view(), "abcd")).empty());
  EXPECT_TRUE(drain(FstStream::prefixed(fst->view(), "B")).empty());
}

TEST(FstStream, EmptyKeyComesFirstFromAllKeysOnly) {
  const Items items = {{"", 77}, {"x", 1}, {"xyz", 2}};
  const File f = build(items);
  const auto fst = Fst::open(f);
  ASSERT_TRUE(fst.has_value());
  EXPECT_EQ(fst->view().empty_key_output(), 77u);
  EXPECT_EQ(drain(FstStream::all(fst->view())), items);
  EXPECT_EQ(drain(FstStream::prefixed(fst->view(), "x")), (Items{{"x", 1}, {"xyz", 2}}));
}

TEST(FstStream, MapOfOnlyTheEmptyKey) {
  // No node bytes follow the header: the file is 16 + 16 + 4 = 36 bytes, with key count 1 and root
  // address 0. That reads as a map whose one key is empty and has the value 0.
  const File f = test::with_footer(test::header(3), 3, 1, 0);
  const auto fst = Fst::open(f);
  ASSERT_TRUE(fst.has_value());
  EXPECT_EQ(drain(FstStream::all(fst->view())), (Items{{"", 0}}));
  EXPECT_TRUE(drain(FstStream::prefixed(fst->view(), "a")).empty());
}

TEST(FstStream, LongKeysComeOutWhole) {
  const std::string long_key(100, 'k');
  const Items items = {{std::string(17, 'a'), 5}, {long_key, 6}, {long_key + "z", 7}};
  const File f = build(items);
  const auto fst = Fst::open(f);
  ASSERT_TRUE(fst.has_value());
  EXPECT_EQ(drain(FstStream::all(fst->view())), items);
  EXPECT_EQ(drain(FstStream::prefixed(fst->view(), std::string(50, 'k'))),
            (Items{{long_key, 6}, {long_key + "z", 7}}));
}

TEST(FstStream, UnreadableRootGivesAFinishedStream) {
  File f = test::header(3);
  test::put_bytes(f, {0x10, 0x00, 0x40});
  // The whole file is 16 + 3 + 20 = 39 bytes, so root address 5000 lies far outside it. Opening
  // still succeeds, and the streams have to cope with the root.
  const File far = test::with_footer(f, 3, 1, 5000);
  const auto fst = Fst::open(far);
  ASSERT_TRUE(fst.has_value());
  EXPECT_TRUE(drain(FstStream::all(fst->view())).empty());
  EXPECT_TRUE(drain(FstStream::prefixed(fst->view(), "a")).empty());
}

TEST(FstStream, CorruptNodeEndsTheStreamThere) {
  File f = build({{"a1", 1}, {"b2", 2}, {"ca", 3}, {"cb", 4}, {"d", 5}});
  const auto fst = Fst::open(f);
  ASSERT_TRUE(fst.has_value());
  const auto root = fst->view().root();
  ASSERT_TRUE(root.has_value());
  const auto c = root->transition(*root->find_transition('c'));
  ASSERT_TRUE(c.has_value());
  const auto below_c = fst->view().node(c->target);
  ASSERT_TRUE(below_c.has_value());
  ASSERT_EQ(below_c->kind, NodeKind::Multi);
  // The byte before a Multi node's state byte holds the pack sizes, target width in the high half.
  // The change comes after the open, so the checksum test there does not catch it.
  f[c->target - 1] = 0x90;  // target width 9
  EXPECT_EQ(drain(FstStream::all(fst->view())), (Items{{"a1", 1}, {"b2", 2}}));
  EXPECT_TRUE(drain(FstStream::prefixed(fst->view(), "c")).empty());
  EXPECT_EQ(fst->get("ca"), std::nullopt);
  // A lookup of d goes from the root past the damaged node, so it still succeeds although the
  // stream stops before reaching d.
  EXPECT_EQ(fst->get("d"), 5u);
}

TEST(PrefixAutomaton, Steps) {
  const Prefix p("ab");
  PrefixState s = p.start();
  EXPECT_EQ(s.tag, PrefixState::Partial);
  s = p.step(s, 'a');
  EXPECT_EQ(s.tag, PrefixState::Partial);
  EXPECT_EQ(s.count, 1u);
  EXPECT_EQ(p.step(s, 'x').tag, PrefixState::Rejected);
  s = p.step(s, 'b');
  EXPECT_TRUE(Prefix::is_match(s));
  EXPECT_TRUE(Prefix::is_match(p.step(s, 'z')));
  // A wrong first byte rules out a match for good, which lets a stream skip everything below it.
  EXPECT_FALSE(Prefix::can_match(p.step(p.start(), 'b')));
  EXPECT_TRUE(Prefix::is_match(Prefix("").start()));
}

}  // namespace
}  // namespace qm::fst
