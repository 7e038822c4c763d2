/*
 * Checks the id-list reader on hand-built files: header errors, the walk that finds entry offsets,
 * and lookups by index. Lookups are also tried with offsets that no parse produced, since they
 * have to guard their own bounds. One test runs the parser in a child process under a memory
 * limit, to show that a false entry count costs no large allocation.
 */
#include "format/multi_bin.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>

#include <limits>
#include <string>
#include <vector>

#include "test_bytes.h"

namespace qm {
namespace {

using test::Bytes;
using Chain = std::vector<std::string>;
using Ids = std::vector<std::uint32_t>;

// Gives the full 9-byte header, so what a case appends is body. The version can be set to reach
// the version check.
Bytes multi_header(std::uint32_t count, int version = 1) {
  return Bytes("QMRM").add({version}).u32(count);
}

struct MultiErrorCase {
  const char* name;
  Bytes bytes;
  Chain chain;
};

// Length is checked before magic, so eight bytes of junk are truncated. In the huge count with a
// short body, the three zero bytes are three valid empty entries and the fourth is missing. In the
// last case one entry uses up the five bytes and the second has no count byte.
TEST(MultiHeaderTest, Errors) {
  const std::vector<MultiErrorCase> cases = {
      {"0 bytes", Bytes(), {"truncated multi header"}},
      {"magic alone", Bytes("QMRM"), {"truncated multi header"}},
      {"8 bytes of a good header", Bytes("QMRM").add({1, 0, 0, 0}), {"truncated multi header"}},
      {"8 bytes of junk", Bytes("XXXXXXXX"), {"truncated multi header"}},
      {"wrong magic", Bytes("QMRB").add({1}).u32(0), {"bad multi magic"}},
      {"version 2", multi_header(0, 2), {"unsupported multi version 2"}},
      {"version 0", multi_header(0, 0), {"unsupported multi version 0"}},
      {"count 1 with no body", multi_header(1), {"truncated multi entry header"}},
      {"count 2 with one entry", multi_header(2).add({0}), {"truncated multi entry header"}},
      {"3 ids with 8 bytes", multi_header(1).add({3}).u32(1).u32(2), {"truncated multi entry body"}},
      {"ids cut short in a later entry", multi_header(2).add({0, 1, 5, 0, 0}), {"truncated multi entry body"}},
      {"huge count, empty body", multi_header(0xFFFFFFFFu), {"truncated multi entry header"}},
      {"huge count, short body", multi_header(0xFFFFFFFFu).add({0, 0, 0}), {"truncated multi entry header"}},
      {"count past 2^31", multi_header(0x80000001u).add({1, 1, 2, 3, 4}), {"truncated multi entry header"}},
  };
  for (const MultiErrorCase& c : cases) {
    const auto r = parse_multi_header(c.bytes);
    ASSERT_FALSE(r) << c.name;
    EXPECT_EQ(r.error().chain(), c.chain) << c.name;
  }
}

#if !defined(__SANITIZE_ADDRESS__)
// Runs only in the child process of the death test, because the limit would hold for the rest of
// the process. Exit code 0 means the expected error, 1 another result and 2 that the limit could
// not be set.
[[noreturn]] void parse_huge_count_with_little_memory() {
  // Built before the limit is set, so that only the parse has to work within it.
  const Bytes file = multi_header(0xFFFFFFFFu).add({1, 0, 0, 0, 0});
  // 2^30 bytes is 1 GiB, while 2^32 - 1 offsets of 4 bytes would need almost 16 GiB.
  const rlimit limit{1u << 30, 1u << 30};
  if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(2);
  const auto r = parse_multi_header(file);
  std::_Exit(!r && r.error().message() == "truncated multi entry header" ? 0 : 1);
}
#endif

// A count far beyond the body must not make the parse reserve room for it:
// under a 1 GiB address-space limit, reserving 2^32 - 1 offsets would throw.
TEST(MultiHeaderDeathTest, HugeCountFailsWithinLittleMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address-space limit does not work with AddressSanitizer";
#else
  EXPECT_EXIT(parse_huge_count_with_little_memory(), testing::ExitedWithCode(0), "");
#endif
}

TEST(MultiHeaderTest, EmptyIndex) {
  const Bytes file = multi_header(0);
  const auto r = parse_multi_header(file);
  ASSERT_TRUE(r) << r.error().report();
  EXPECT_TRUE(r->offsets.empty());
  EXPECT_TRUE(r->body.empty());
  // Even an empty body points just behind the header, not at null.
  EXPECT_EQ(r->body.data(), file.vec().data() + MULTI_HEADER_LEN);
}

TEST(MultiHeaderTest, WalksEntriesAndIgnoresBytesAfterTheLast) {
  // The entries take 9, 1 and 5 bytes, hence the offsets 0, 9 and 10. The 200 after them would be
  // a count with too few ids, but the walk stops after three entries.
  const Bytes file = multi_header(3).add({2}).u32(7).u32(0x01020304).add({0, 1}).u32(9).add({200, 1, 2});
  const auto r = parse_multi_header(file);
  ASSERT_TRUE(r) << r.error().report();
  EXPECT_EQ(r->offsets, (Ids{0, 9, 10}));
  // The view still includes the trailing bytes; only the offsets say what belongs to an entry.
  EXPECT_EQ(r->body.size(), file.vec().size() - MULTI_HEADER_LEN);
  EXPECT_EQ(multi_entry_ids(r->body, r->offsets, 0), (Ids{7, 0x01020304}));
  EXPECT_EQ(multi_entry_ids(r->body, r->offsets, 1), Ids{});
  EXPECT_EQ(multi_entry_ids(r->body, r->offsets, 2), Ids{9});
}

TEST(MultiEntryIdsTest, Errors) {
  // The first entry is whole and fills bytes 0 to 4. The second, at 5, claims two ids but holds
  // one: it would need to end at 14, and the body ends at 10.
  const Bytes body = Bytes({1}).u32(5).add({2}).u32(6);
  const struct {
    const char* name;
    Ids offsets;
    std::uint32_t index;
    Chain chain;
  } cases[] = {
      {"index equal to the count", {0, 5}, 2, {"multi index 2 out of range"}},
      {"index with bit 31 set", {0, 5}, 0x80000000u, {"multi index 2147483648 out of range"}},
      {"no entries", {}, 0, {"multi index 0 out of range"}},
      {"offset at the end", {10}, 0, {"truncated multi entry"}},
      {"offset far past the end", {0xFFFFFFFFu}, 0, {"truncated multi entry"}},
      {"ids past the end", {0, 5}, 1, {"truncated multi ids"}},
  };
  for (const auto& c : cases) {
    const auto r = multi_entry_ids(body, c.offsets, c.index);
    ASSERT_FALSE(r) << c.name;
    EXPECT_EQ(r.error().chain(), c.chain) << c.name;
  }
  // The broken second entry does not matter here, as a lookup checks only the entry asked for.
  EXPECT_EQ(multi_entry_ids(body, Ids{0, 5}, 0), Ids{5});
}

}  // namespace
}  // namespace qm
