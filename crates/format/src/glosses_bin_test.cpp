/*
 * Pins the binary glosses format from the reading side: the bounds check, the header parse, the
 * full record decode and the sense count that builds no entry. Inputs are spelled out byte by
 * byte, so the tests fix field order, field width and byte order without going through the writer.
 * Failures are compared by their whole message chain, which also fixes the order in which the
 * checks run. The record error table goes through both the decoder and the counter, so the two
 * must refuse the same inputs.
 */
#include "format/glosses_bin.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "test_bytes.h"

namespace qm {
namespace {

using test::Bytes;
using Chain = std::vector<std::string>;

constexpr std::uint32_t U32_MAX = std::numeric_limits<std::uint32_t>::max();

// The second argument is an offset and the third a length. An empty range may start right at the
// end (4, 0) but not beyond it (5, 0).
TEST(NeedTest, BoundsWithoutWrapAround) {
  const Bytes four("abcd");
  EXPECT_TRUE(need(four, 0, 4));
  EXPECT_TRUE(need(four, 4, 0));
  EXPECT_TRUE(need(four, 1, 3));
  EXPECT_FALSE(need(four, 0, 5));
  EXPECT_FALSE(need(four, 5, 0));
  // In 32-bit arithmetic 1 + U32_MAX is 0, so a check that compared that sum with the size would
  // accept this range and its mirror image below.
  EXPECT_FALSE(need(four, 1, U32_MAX));
  EXPECT_FALSE(need(four, U32_MAX, 1));
  EXPECT_FALSE(need(four, U32_MAX, U32_MAX));
  const auto r = need(Bytes(), 0, 1);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().chain(), Chain{"truncated header"});
}

// "QMRB", version 1, the given names.
Bytes header_start(const std::vector<std::string>& names) {
  // Stops just before the two size fields, so a case can append them whole, cut them short or
  // leave them out.
  Bytes b("QMRB");
  // The count and the name lengths are cut to one byte by the helper, so names used here must stay
  // within 255 entries and 255 bytes.
  b.add({1, static_cast<int>(names.size())});
  for (const std::string& n : names) b.add({static_cast<int>(n.size())}).add(n);
  return b;
}

// The chain runs from the outer message to its cause, as in the two bad utf8 cases; a plain
// failure has one element.
struct HeaderErrorCase {
  const char* name;
  Bytes bytes;
  Chain chain;
};

// The order of checks matters here: "XY" is truncated, not bad magic, because four bytes must
// exist first, and version 2 is refused even when nothing follows it.
TEST(GlossesHeaderTest, Errors) {
  const Chain truncated = {"truncated header"};
  // In the last case the body would start at 6 + 4 + 4 = 14, and 14 + (U32_MAX - 13) is exactly
  // 2^32, which becomes 0 in 32 bits and would look in range.
  const std::vector<HeaderErrorCase> cases = {
      {"0 bytes", Bytes(), truncated},
      {"1 byte", Bytes("Q"), truncated},
      {"2 bytes", Bytes("XY"), truncated},
      {"3 bytes", Bytes("QMR"), truncated},
      {"magic alone", Bytes("QMRB"), truncated},
      {"wrong magic", Bytes("QMRX"), {"bad magic"}},
      {"wrong magic with a full header", Bytes("qmrb").add({1, 0}).u32(0).u32(0), {"bad magic"}},
      {"version 2 alone", Bytes("QMRB").add({2}), {"unsupported version 2"}},
      {"version 255", Bytes("QMRB").add({255, 0}), {"unsupported version 255"}},
      {"version 1 alone", Bytes("QMRB").add({1}), truncated},
      {"name length missing", Bytes("QMRB").add({1, 1}), truncated},
      {"name cut short", Bytes("QMRB").add({1, 1, 3}).add("ab"), truncated},
      {"second name missing", Bytes("QMRB").add({1, 2, 0}), truncated},
      {"bad utf8 name",
       Bytes("QMRB").add({1, 2, 4}).add("noun").add({2, 'a', 0xFF}),
       {"bad utf8 in pos table", "invalid utf-8 sequence of 1 bytes from index 1"}},
      {"incomplete utf8 name",
       Bytes("QMRB").add({1, 1, 3, 'a', 'b', 0xE2}),
       {"bad utf8 in pos table", "incomplete utf-8 byte sequence from index 2"}},
      {"plain size cut short", header_start({"noun"}).add({0, 0, 0}), truncated},
      {"compressed size missing", header_start({"noun"}).u32(10), truncated},
      {"compressed size cut short", header_start({}).u32(10).add({1, 0, 0}), truncated},
      {"compressed size past the end", header_start({"noun"}).u32(10).u32(5).add("abcd"), truncated},
      {"compressed size that would wrap", header_start({}).u32(10).u32(U32_MAX).add("abcd"), truncated},
      {"compressed size whose 32-bit sum with its offset would wrap to 0",
       header_start({}).u32(0).u32(U32_MAX - 13).add("ab"), truncated},
  };
  for (const HeaderErrorCase& c : cases) {
    const auto r = parse_glosses_header(c.bytes);
    ASSERT_FALSE(r) << c.name;
    EXPECT_EQ(r.error().chain(), c.chain) << c.name;
  }
}

TEST(GlossesHeaderTest, ReadsNamesSizesAndExactlyTheCompressedBytes) {
  // The buffer has a name because the parsed header points into it and must not outlive it.
  const Bytes file = header_start({"noun", "", "verb"}).u32(0x01020304).u32(3).add("xyz").add("ignored\xFF");
  const auto r = parse_glosses_header(file);
  ASSERT_TRUE(r) << r.error().report();
  EXPECT_EQ(r->pos_names, (std::vector<std::string_view>{"noun", "", "verb"}));
  EXPECT_EQ(r->plain_size, 0x01020304u);
  ASSERT_EQ(r->compressed.size(), 3u);
  // Comparing addresses shows that the result is a slice of the input, not a copy. The terms are
  // the fixed start, the names with their length bytes (5, 1 and 5) and the two sizes, so the
  // slice starts at byte 25.
  EXPECT_EQ(r->compressed.data(), file.vec().data() + 6 + 5 + 1 + 5 + 8);
  EXPECT_EQ(std::string(r->compressed.begin(), r->compressed.end()), "xyz");
}

TEST(GlossesHeaderTest, AcceptsNoNamesAndAnEmptyBody) {
  // The temporary buffer is gone after this statement, so the checks below look only at sizes and
  // never read through the views.
  const auto r = parse_glosses_header(header_start({}).u32(0).u32(0));
  ASSERT_TRUE(r) << r.error().report();
  EXPECT_TRUE(r->pos_names.empty());
  EXPECT_TRUE(r->compressed.empty());
  EXPECT_EQ(r->plain_size, 0u);
}

// Valid indexes are 0 and 1, which makes 2 the first one out of range in the error table.
const std::vector<std::string> NAMES = {"noun", "verb"};

struct RecordErrorCase {
  const char* name;
  Bytes bytes;
  Chain chain;
};

// A record is a sense count, then per sense a name index and a meaning count, then per meaning a
// 16-bit length and its text. A half sense head is truncated even if its index is bad. Length
// bytes 0, 1 mean 256 and so run past the end; read the other way round they would mean 1 and
// pass. A character split by the meaning's length is incomplete even though more bytes follow in
// the buffer.
TEST(GlossRecordTest, Errors) {
  const std::vector<RecordErrorCase> cases = {
      {"empty", Bytes(), {"empty buffer"}},
      {"sense head missing", Bytes({1}), {"truncated record"}},
      {"sense head with only its first byte", Bytes({1, 0}), {"truncated record"}},
      {"sense head with only an out-of-range first byte", Bytes({1, 200}), {"truncated record"}},
      {"pos_idx out of range", Bytes({1, 2, 0}), {"pos_idx 2 out of range"}},
      {"pos_idx 255 out of range", Bytes({1, 255, 1}), {"pos_idx 255 out of range"}},
      {"meaning length missing", Bytes({1, 0, 1}), {"truncated meaning length"}},
      {"meaning length cut short", Bytes({1, 0, 1, 5}), {"truncated meaning length"}},
      {"meaning bytes cut short", Bytes({1, 0, 1, 3, 0, 'a', 'b'}), {"truncated meaning bytes"}},
      {"meaning length read little-endian", Bytes({1, 0, 1, 0, 1, 'a'}), {"truncated meaning bytes"}},
      {"second meaning missing", Bytes({1, 0, 2, 1, 0, 'a'}), {"truncated meaning length"}},
      {"second sense missing", Bytes({2, 0, 1, 1, 0, 'a'}), {"truncated record"}},
      {"second sense out of range", Bytes({2, 0, 0, 7, 0}), {"pos_idx 7 out of range"}},
      {"bad utf8 meaning",
       Bytes({1, 1, 1, 1, 0, 0xFF}),
       {"bad utf8 in meaning", "invalid utf-8 sequence of 1 bytes from index 0"}},
      {"bad utf8 in a later meaning",
       Bytes({1, 0, 2, 1, 0, 'a', 4, 0, 'x', 0xE1, 0x80, 'y'}),
       {"bad utf8 in meaning", "invalid utf-8 sequence of 2 bytes from index 1"}},
      {"meaning ending inside a sequence",
       Bytes({1, 0, 1, 2, 0, 'a', 0xC3, 'b'}),
       {"bad utf8 in meaning", "incomplete utf-8 byte sequence from index 1"}},
  };
  for (const RecordErrorCase& c : cases) {
    const auto r = parse_gloss_record(c.bytes, NAMES);
    ASSERT_FALSE(r) << c.name;
    EXPECT_EQ(r.error().chain(), c.chain) << c.name;
    // The counter must give no value even for bad text inside a meaning, so a count it returns
    // belongs to a record that also decodes.
    EXPECT_EQ(gloss_record_senses(c.bytes, NAMES.size()), std::nullopt) << c.name;
  }
}

TEST(GlossRecordTest, Decodes) {
  // A zero count is a complete record without senses, unlike the empty buffer, which is an error.
  EXPECT_EQ(parse_gloss_record(Bytes({0}), NAMES), Entry{});
  EXPECT_EQ(parse_gloss_record(Bytes({0, 0xFF, 0xFF}), NAMES), Entry{});  // bytes after the record
  // A sense without meanings and, on the next line, a sense with one empty meaning are both valid
  // and must stay distinct.
  EXPECT_EQ(parse_gloss_record(Bytes({1, 1, 0}), NAMES), (Entry{{Sense{"verb", {}}}}));
  EXPECT_EQ(parse_gloss_record(Bytes({1, 0, 1, 0, 0}), NAMES), (Entry{{Sense{"noun", {""}}}}));

  // The second text has 7 characters but 9 bytes, as the length counts bytes. The verb sense comes
  // first although noun is first in the table: record order is kept. The three trailing bytes are
  // not part of the record.
  const Bytes two = Bytes({2, 1, 2}).u16(3).add("run").u16(9).add("k\xC3\xA4vell\xC3\xA4").add({0, 1}).u16(2).add("ox").add(
      {9, 9, 9});
  const auto r = parse_gloss_record(two, NAMES);
  ASSERT_TRUE(r) << r.error().report();
  EXPECT_EQ(*r, (Entry{{Sense{"verb", {"run", "k\xC3\xA4vell\xC3\xA4"}}, Sense{"noun", {"ox"}}}}));
}

TEST(GlossRecordTest, SenseCountWithoutDecoding) {
  EXPECT_EQ(gloss_record_senses(Bytes({0}), NAMES.size()), 0u);
  EXPECT_EQ(gloss_record_senses(Bytes({0, 0xFF, 0xFF}), NAMES.size()), 0u);
  EXPECT_EQ(gloss_record_senses(Bytes({1, 1, 0}), NAMES.size()), 1u);
  // With no names, index 0 is already out of range. The empty optional keeps this apart from a
  // valid record with 0 senses.
  EXPECT_EQ(gloss_record_senses(Bytes({1, 0, 0}), 0), std::nullopt);
  const Bytes two = Bytes({2, 1, 2}).u16(3).add("run").u16(9).add("k\xC3\xA4vell\xC3\xA4").add({0, 1}).u16(2).add("ox");
  EXPECT_EQ(gloss_record_senses(two, NAMES.size()), 2u);
}

// Names may also come as views, and an empty name is a usable entry: index 1 gives "adj", index 0
// gives "".
TEST(GlossRecordTest, TakesNamesAsSlices) {
  const std::vector<std::string_view> names = {"", "adj"};
  EXPECT_EQ(parse_gloss_record(Bytes({2, 1, 0, 0, 0}), names), (Entry{{Sense{"adj", {}}, Sense{"", {}}}}));
}

// The index check runs per sense, so a record with none passes even when there is no name to refer
// to.
TEST(GlossRecordTest, NoNamesRejectsEverySenseButNotAnEmptyRecord) {
  const std::vector<std::string> none;
  EXPECT_EQ(parse_gloss_record(Bytes({0}), none), Entry{});
  const auto r = parse_gloss_record(Bytes({1, 0, 0}), none);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().chain(), Chain{"pos_idx 0 out of range"});
}

}  // namespace
}  // namespace qm
