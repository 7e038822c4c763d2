/*
 * Checks which files Fst::open accepts, which error it gives for the others, and what it reports
 * from the header and footer. The files are built in memory from a 16-byte header, optional node
 * bytes and a footer of key count and root address, followed in version 3 by a 4-byte checksum.
 * The last test covers the little-endian readers by themselves.
 */
#include <gtest/gtest.h>

#include "fst/fst.h"
#include "test_files.h"

namespace qm::fst {
namespace {

using test::File;

// A file whose root is its one stored node, a final Multi node without
// transitions, above one unused byte.
File one_node_file(std::uint64_t version, std::uint64_t file_type = 0) {
  File f = test::header(version, file_type);
  // The node bytes take offsets 16 to 19, so the root's state byte is at 19. The unused byte
  // brings versions 1 and 2 to 16 + 4 + 16 = 36 bytes; 35 would be refused as too short.
  test::put_bytes(f, {0x00, 0x10, 0x00, 0x40});  // -, sizes, count 0, state: final
  return test::with_footer(f, version, 1, 19);
}

void expect_malformed(const File& f, std::uint32_t size) {
  const auto r = Fst::open(f);
  // Ends this helper before error() is called on a result that holds a map.
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().kind, FstError::Kind::Malformed);
  EXPECT_EQ(r.error().size, size);
  EXPECT_EQ(r.error().message(), "FST error");
}

TEST(FstOpen, ShortFileIsMalformedWhateverItHolds) {
  File f = test::with_footer(test::header(3), 3, 1, 0);
  f.pop_back();  // 35 bytes
  expect_malformed(f, 35);
  // The version is bad as well, but the size is judged first, so the error is Malformed and not
  // BadVersion.
  File bad_version(20, 0xFF);
  expect_malformed(bad_version, 20);
  expect_malformed(File{}, 0);
}

TEST(FstOpen, RefusesEveryVersionButOneToThree) {
  // The third value has 3 in its low 32 bits, so it is refused only if all 64 bits are compared.
  for (const std::uint64_t v : {std::uint64_t{0}, std::uint64_t{4}, std::uint64_t{1} << 32 | 3,
                                ~std::uint64_t{0}}) {
    const auto r = Fst::open(one_node_file(v));
    ASSERT_FALSE(r.has_value()) << v;
    EXPECT_EQ(r.error().kind, FstError::Kind::BadVersion);
    EXPECT_EQ(r.error().expected, 3u);
    EXPECT_EQ(r.error().got, v);
    EXPECT_EQ(r.error().message(), "FST error");
  }
  for (const std::uint64_t v : {1, 2, 3}) {
    const File f = one_node_file(v);  // the map borrows these bytes
    const auto r = Fst::open(f);
    ASSERT_TRUE(r.has_value()) << v;
    EXPECT_EQ(r->version, v);
    EXPECT_EQ(r->root_address, 19u);
    EXPECT_EQ(r->key_count, 1u);
    EXPECT_EQ(r->checksum.has_value(), v == 3);
    EXPECT_EQ(r->get(""), 0u);
  }
}

TEST(FstOpen, ThirtySixByteFileHoldsOnlyTheEmptyKey) {
  const File f = test::with_footer(test::header(3), 3, 1, 0);
  ASSERT_EQ(f.size(), 36u);
  const auto r = Fst::open(f);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->root_address, 0u);
  EXPECT_EQ(r->get(""), 0u);
  EXPECT_EQ(r->get("a"), std::nullopt);
  // The explicit length makes this a key of one zero byte; the bare literal would convert to the
  // empty key.
  EXPECT_EQ(r->get(std::string_view("\0", 1)), std::nullopt);

  // Root address 0 is only accepted in exactly that file.
  File v2 = test::header(2);
  put_le(v2, 0, 4);  // 36 bytes in all
  expect_malformed(test::with_footer(v2, 2, 1, 0), 36);
  File longer = test::header(3);
  longer.push_back(0);
  expect_malformed(test::with_footer(longer, 3, 1, 0), 37);
}

TEST(FstOpen, OlderVersionsEndWithTheFooterWords) {
  File f = test::header(1);
  test::put_bytes(f, {0x00, 0x10, 0x00, 0x40});
  // The stored count is reported as it stands: 7, though the map holds one key.
  put_le(f, 7, 8);
  put_le(f, 19, 8);
  const auto r = Fst::open(f);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->checksum, std::nullopt);
  EXPECT_EQ(r->key_count, 7u);
  EXPECT_EQ(r->root_address, 19u);
  EXPECT_EQ(r->data.size(), f.size());
  EXPECT_EQ(r->data.data(), f.data());  // borrowed, not copied
}

TEST(FstOpen, IgnoresFileTypeAndChecksum) {
  File f = one_node_file(3, 99);
  f.back() ^= 0xFF;
  const auto r = Fst::open(f);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->file_type, 99u);
  // The checksum comes back as stored, with its changed last byte.
  EXPECT_EQ(r->checksum, read_le_uint(Bytes(f).last(4), 4));
}

TEST(FstOpen, RootOrKeyCountBeyondU32IsMalformed) {
  File base = test::header(3);
  test::put_bytes(base, {0x10, 0x00, 0x40});
  // The file has 16 + 3 + 20 = 39 bytes and its root at 18. Cut to 32 bits, either oversized value
  // would become 0.
  expect_malformed(test::with_footer(base, 3, 1, std::uint64_t{1} << 32), 39);
  expect_malformed(test::with_footer(base, 3, std::uint64_t{1} << 32, 18), 39);
  EXPECT_TRUE(Fst::open(test::with_footer(base, 3, 0xFFFFFFFF, 18)).has_value());
}

TEST(LittleEndian, ReadsTheGivenWidth) {
  // Bytes 0x88 and 0x99 show that the top bit survives and that the ninth byte is left out.
  const std::uint8_t bytes[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x88, 0x99};
  EXPECT_EQ(read_le_u64(bytes), 0x8807060504030201u);
  EXPECT_EQ(read_le_uint(bytes, 1), 0x01u);
  EXPECT_EQ(read_le_uint(bytes, 3), 0x030201u);
  EXPECT_EQ(read_le_uint(bytes, 8), 0x8807060504030201u);
  EXPECT_EQ(address_from_u64(0xFFFFFFFF), 0xFFFFFFFFu);
  EXPECT_EQ(address_from_u64(std::uint64_t{1} << 32), std::nullopt);
}

}  // namespace
}  // namespace qm::fst
