/*
 * Checks the gloss and multi-entry writers by handing their output to the matching parsers and
 * comparing the result with the input. Gloss records are appended one after another to a plain
 * body, and the offset that each append gives is where the parser must later start. The finished
 * body is then packed with the list of names into a file, whose header and zstd frame are examined
 * separately. Other tests sit on both sides of the format's size limits, where input that is too
 * large must give an error.
 */
#include "format/writers.h"

#include <gtest/gtest.h>
#include <zstd.h>

#include <string>
#include <vector>

#include "format/glosses_bin.h"
#include "format/multi_bin.h"

namespace qm {
namespace {

using Ids = std::vector<std::uint32_t>;

// On a zstd error the result is empty, so the caller's comparison does not see a buffer of zeros.
// Cutting to n makes a frame that yields fewer than plain_size bytes show up as a difference in
// size.
std::vector<std::uint8_t> decompress(std::span<const std::uint8_t> frame, std::size_t plain_size) {
  std::vector<std::uint8_t> out(plain_size);
  const std::size_t n = ZSTD_decompress(out.data(), out.size(), frame.data(), frame.size());
  EXPECT_FALSE(ZSTD_isError(n)) << ZSTD_getErrorName(n);
  out.resize(ZSTD_isError(n) ? 0 : n);
  return out;
}

TEST(GlossWriterTest, RecordsRoundTrip) {
  const std::vector<std::string> names = {"noun", "verb", "adj"};
  const std::string long_meaning(300, 'x');  // length with a non-zero high byte
  const std::vector<std::vector<StoredSense>> records = {
      {{0, {"a dog", "a hound"}}},
      {},
      {{2, {}}, {1, {"", "to r\xC3\xA4mp", long_meaning}}},
  };
  // Parsing turns a stored index into its name: 0 into "noun", 2 into "adj".
  const std::vector<Entry> expected = {
      {{Sense{"noun", {"a dog", "a hound"}}}},
      {},
      {{Sense{"adj", {}}, Sense{"verb", {"", "to r\xC3\xA4mp", long_meaning}}}},
  };

  std::vector<std::uint8_t> body;
  std::vector<std::uint32_t> offsets;
  for (const auto& senses : records) {
    const auto offset = append_gloss_record(body, senses);
    ASSERT_TRUE(offset) << offset.error().report();
    offsets.push_back(*offset);
  }
  // A record is a sense count byte, then for each sense an index byte, a meaning count byte and
  // the meanings, each behind a two-byte length. The first record takes 1 + 2 + (2 + 5) + (2 + 7)
  // = 19 bytes, the second just its count byte, so the third starts at 20.
  EXPECT_EQ(offsets, (Ids{0, 1 + 2 + 2 + 5 + 2 + 7, 20}));
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto entry = parse_gloss_record(std::span(body).subspan(offsets[i]), names);
    ASSERT_TRUE(entry) << entry.error().report();
    EXPECT_EQ(*entry, expected[i]) << i;
  }
}

TEST(GlossWriterTest, WholeFileRoundTrip) {
  const std::vector<std::string> names = {"noun", "", "verb"};
  std::vector<std::uint8_t> body;
  for (int i = 0; i < 200; ++i) {
    const std::vector<StoredSense> senses = {{static_cast<std::uint8_t>(i % 3), {"meaning " + std::to_string(i)}}};
    ASSERT_TRUE(append_gloss_record(body, senses));
  }
  for (const int level : {1, 19}) {
    const auto file = write_glosses_bin(names, body, level);
    ASSERT_TRUE(file) << file.error().report();
    const auto header = parse_glosses_header(*file);
    ASSERT_TRUE(header) << header.error().report();
    EXPECT_EQ(header->pos_names, (std::vector<std::string_view>{"noun", "", "verb"}));
    EXPECT_EQ(header->plain_size, body.size());
    // The compressed body fills the rest of the file, as one frame that declares its size.
    EXPECT_EQ(header->compressed.data() + header->compressed.size(), file->data() + file->size());
    // A second frame or stray bytes behind the first would make this size smaller than the span.
    EXPECT_EQ(ZSTD_findFrameCompressedSize(header->compressed.data(), header->compressed.size()),
              header->compressed.size());
    // zstd gives a reserved huge value for a frame without a content size, so equality also proves
    // that the size is declared.
    EXPECT_EQ(ZSTD_getFrameContentSize(header->compressed.data(), header->compressed.size()), body.size());
    EXPECT_EQ(decompress(header->compressed, header->plain_size), body);
  }
}

TEST(GlossWriterTest, EmptyBodyAndNoNames) {
  const auto file = write_glosses_bin({}, {});
  ASSERT_TRUE(file) << file.error().report();
  const auto header = parse_glosses_header(*file);
  ASSERT_TRUE(header) << header.error().report();
  EXPECT_TRUE(header->pos_names.empty());
  EXPECT_EQ(header->plain_size, 0u);
  EXPECT_EQ(ZSTD_getFrameContentSize(header->compressed.data(), header->compressed.size()), 0u);
}

TEST(GlossWriterTest, LimitsOfTheFormat) {
  std::vector<std::uint8_t> body = {42};
  const auto refused = [&](const std::vector<StoredSense>& senses) {
    const auto r = append_gloss_record(body, senses);
    EXPECT_EQ(body, std::vector<std::uint8_t>{42});  // left unchanged
    return !r.has_value();
  };
  EXPECT_TRUE(refused(std::vector<StoredSense>(256)));
  EXPECT_TRUE(refused({{0, std::vector<std::string>(256)}}));
  // The first meaning fits and the second is one byte longer than a two-byte length can hold, so
  // bytes written before the check would be left in the body.
  EXPECT_TRUE(refused({{0, {"ok", std::string(65536, 'm')}}}));

  // 255 is the most a count byte holds. The offset is 1 because the record starts behind the byte
  // 42.
  EXPECT_EQ(append_gloss_record(body, std::vector<StoredSense>(255)), 1u);
  const std::string longest(65535, 'm');
  const auto at = append_gloss_record(body, std::vector<StoredSense>{{0, std::vector<std::string>(255, "")}, {0, {longest}}});
  ASSERT_TRUE(at);
  const auto entry = parse_gloss_record(std::span(body).subspan(*at), std::vector<std::string>{"n"});
  ASSERT_TRUE(entry) << entry.error().report();
  ASSERT_EQ(entry->senses.size(), 2u);
  EXPECT_EQ(entry->senses[0].meanings.size(), 255u);
  EXPECT_EQ(entry->senses[1].meanings, std::vector<std::string>{longest});

  EXPECT_FALSE(write_glosses_bin(std::vector<std::string>(256, "n"), {}));
  EXPECT_FALSE(write_glosses_bin(std::vector<std::string>{std::string(256, 'n')}, {}));
  const auto most = write_glosses_bin(std::vector<std::string>(255, std::string(255, 'n')), {});
  ASSERT_TRUE(most);
  const auto header = parse_glosses_header(*most);
  ASSERT_TRUE(header) << header.error().report();
  EXPECT_EQ(header->pos_names.size(), 255u);
  EXPECT_EQ(header->pos_names.back(), std::string(255, 'n'));
}

TEST(MultiWriterTest, RoundTrip) {
  const std::vector<Ids> entries = {{1, 2}, {}, {0x01020304, 7, 242107}, Ids(255, 0xFFFFFFFFu)};
  const auto file = write_multi_bin(entries);
  ASSERT_TRUE(file) << file.error().report();
  // An entry is a count byte and four bytes per id: 1 + 8 = 9, then 1, then 1 + 12 = 13, then 1 +
  // 1020.
  EXPECT_EQ(file->size(), MULTI_HEADER_LEN + 9 + 1 + 13 + 1 + 4 * 255);
  const auto index = parse_multi_header(*file);
  ASSERT_TRUE(index) << index.error().report();
  ASSERT_EQ(index->offsets.size(), entries.size());
  for (std::uint32_t j = 0; j < entries.size(); ++j) {
    EXPECT_EQ(multi_entry_ids(index->body, index->offsets, j), entries[j]) << j;
  }

  const auto empty = write_multi_bin({});
  ASSERT_TRUE(empty);
  EXPECT_EQ(*empty, (std::vector<std::uint8_t>{'Q', 'M', 'R', 'M', 1, 0, 0, 0, 0}));
}

TEST(MultiWriterTest, RefusesMoreThan255Ids) {
  // The first entry is valid, so one entry over the limit is enough to refuse the whole file.
  const std::vector<Ids> entries = {{1}, Ids(256, 3)};
  const auto r = write_multi_bin(entries);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message(), "inflections-multi.bin: entry of 256 ids, at most 255");
}

}  // namespace
}  // namespace qm
