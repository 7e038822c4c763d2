/*
 * Checks exact lookups on maps from the builder and on hand-laid bytes, where the output sum wraps
 * or the root cannot be read. A lookup gives a value only when the whole key leads to a final
 * node.
 */
#include <gtest/gtest.h>

#include "fst/builder.h"
#include "fst/node.h"
#include "fst/stream.h"
#include "test_files.h"

namespace qm::fst {
namespace {

using test::File;

// The key "a": a Single transition with output 2^64 - 1 to a final node with
// final output 5, so the value wraps to 4. Its prefix "" is not final.
File wrapping_file() {
  File f = test::header(3);
  test::put_bytes(f, {0x05, 0x11, 0x00, 0x40});  // 16..19: final Multi at 19
  put_le(f, ~std::uint64_t{0}, 8);          // 20..27: output
  // The node's lowest byte is at 20, so delta 1 gives target 20 - 1 = 19. Sizes 0x18 mean a
  // one-byte delta and an eight-byte output.
  test::put_bytes(f, {0x01, 0x18, 0x85});         // delta 1, sizes, state 'a'
  return test::with_footer(f, 3, 1, 30);
}

TEST(FstGet, OutputSumsWrap) {
  const File f = wrapping_file();
  const auto fst = Fst::open(f);
  ASSERT_TRUE(fst.has_value());
  EXPECT_EQ(fst->get("a"), 4u);
  EXPECT_EQ(fst->get(""), std::nullopt);
  EXPECT_EQ(fst->get("b"), std::nullopt);
  EXPECT_EQ(fst->get("aa"), std::nullopt);
  auto all = FstStream::all(fst->view());
  const auto item = all.next();
  ASSERT_TRUE(item.has_value());
  EXPECT_EQ(item->first, "a");
  EXPECT_EQ(item->second, 4u);
  EXPECT_EQ(all.next(), std::nullopt);
}

TEST(FstGet, ExactMatchOnly) {
  FstBuilder b;
  ASSERT_TRUE(b.insert("'", 0));
  ASSERT_TRUE(b.insert("'auhelawa", 417));
  ASSERT_TRUE(b.insert("Auto", 9));
  ASSERT_TRUE(b.insert("\xE2\x80\x9D", 1234567));
  const File f = b.finish();
  const auto fst = Fst::open(f);
  ASSERT_TRUE(fst.has_value());
  EXPECT_EQ(fst->get(""), std::nullopt);
  // A stored 0 must stay distinct from no value.
  EXPECT_EQ(fst->get("'"), 0u);
  EXPECT_EQ(fst->get("'auhelawa"), 417u);
  EXPECT_EQ(fst->get("'auhelaw"), std::nullopt);
  EXPECT_EQ(fst->get("'auhelawax"), std::nullopt);
  EXPECT_EQ(fst->get("auto"), std::nullopt);
  EXPECT_EQ(fst->get("Auto"), 9u);
  // The length is given because a plain literal would end at the zero byte and look up the empty
  // key.
  EXPECT_EQ(fst->get(std::string_view("\0", 1)), std::nullopt);
  EXPECT_EQ(fst->get("\xE2\x80\x9D"), 1234567u);
  EXPECT_EQ(fst->view().get("Auto"), 9u);
}

TEST(FstGet, UnreadableRootFindsNothing) {
  File f = test::header(3);
  test::put_bytes(f, {0x10, 0x00, 0x40});
  const File far = test::with_footer(f, 3, 1, 5000);
  // Opening succeeds although root address 5000 lies past the end of the bytes; the failure shows
  // only when the node is read.
  const auto fst = Fst::open(far);
  ASSERT_TRUE(fst.has_value());
  EXPECT_EQ(fst->get(""), std::nullopt);
  EXPECT_EQ(fst->view().root(), std::nullopt);
  EXPECT_EQ(fst->view().empty_key_output(), std::nullopt);
}

}  // namespace
}  // namespace qm::fst
