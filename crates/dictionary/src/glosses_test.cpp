/*
 * Checks the loading of the two gloss files, the lookup of entries and the prefix search, mostly
 * on small datasets made in memory. The load tests damage one thing at a time in valid bytes and
 * compare the whole error chain, so they pin which stage refuses the input as well as the message.
 * The entry tests write raw records and chosen offsets to reach what the parser and the bounds
 * check turn away.
 */
#include "dictionary/glosses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "body_capacity.h"
#include "dictionary/testing/fixture.h"
#include "format/writers.h"

namespace qm {
namespace {

using testing::DatasetBuilder;
using Bytes = std::vector<std::uint8_t>;
using Chain = std::vector<std::string>;

// Every byte of a literal, embedded zeros included.
template <std::size_t N>
Bytes bytes(const char (&s)[N]) {
  // N counts the zero that ends the literal, so N - 1 keeps the embedded zeros and drops that one.
  return Bytes(s, s + N - 1);
}

// Overwrites four bytes in place, so at + 4 must lie within b; the length of the file stays as it
// was.
void put_u32(Bytes& b, std::size_t at, std::uint32_t v) { store_le_u32(b.data() + at, v); }

// A glosses.bin with the one name "noun" (so the plain size is at offset 11)
// over the given body.
Bytes bin_with_body(const Bytes& body) {
  // The offset 11 follows from this one name: 4 bytes of magic, 1 of version, 1 for the count of
  // names, 1 for the length of the name and 4 for "noun". Another name here would move the sizes
  // that the tests overwrite.
  const std::vector<std::string> names = {"noun"};
  return *write_glosses_bin(names, body, 1);
}

Bytes valid_fst() { return DatasetBuilder().headword("talo", {{"noun", {"house"}}}).files().glosses_fst; }

// An empty chain stands for a load that succeeded, so a case that expects an error fails when the
// bytes are accepted.
Chain load_error(const Bytes& fst, const Bytes& bin) {
  auto g = Glosses::load(fst, bin);
  if (g) return {};
  return g.error().chain();
}

TEST(GlossesLoadTest, ErrorChains) {
  // Ten bytes: one sense, name index 0, one meaning, its length 5 in two bytes, then the text.
  // This is the 10 in the size mismatches below.
  const Bytes body = bytes("\x01\x00\x01\x05\x00house");
  Bytes too_short = bin_with_body(body);
  // Stating 20 leaves room to spare, so zstd succeeds with 10 bytes and only the size check after
  // it objects.
  put_u32(too_short, 11, 20);
  Bytes too_long = bin_with_body(body);
  // With room for 5 bytes the 10 do not fit, so the error comes from zstd itself and the size
  // check is never reached.
  put_u32(too_long, 11, 5);
  Bytes huge = bin_with_body(body);
  put_u32(huge, 11, 0xFFFFFFFFu);
  Bytes cut_body = bin_with_body(body);
  // The header still states the full compressed length, which now runs one byte past the end, so
  // parsing the header fails before zstd is called.
  cut_body.pop_back();
  Bytes garbage_frame = bytes("QMRB\x01\x00");
  // With no names the sizes start at offset 6: plain size 4, compressed size 12, then exactly 12
  // bytes that do not begin with a zstd magic number. The header is thus valid and the frame is
  // what fails.
  garbage_frame.insert(garbage_frame.end(), {4, 0, 0, 0, 12, 0, 0, 0, 'n', 'o', 't', ' ', 'a', ' ', 'z', 's', 't', 'd', '!', '!'});

  const std::string H = "parsing glosses.bin header";
  const std::string D = "decompressing glosses.bin";
  struct Case {
    const char* name;
    Bytes fst;
    Bytes bin;
    Chain chain;
  };
  const Case cases[] = {
      {"fst refused", bytes("short"), bin_with_body(body), {"invalid fst: FST error"}},
      {"empty bin", valid_fst(), {}, {H, "truncated header"}},
      {"three bytes", valid_fst(), bytes("QMR"), {H, "truncated header"}},
      {"magic alone", valid_fst(), bytes("QMRB"), {H, "truncated header"}},
      {"bad magic", valid_fst(), bytes("QMRX"), {H, "bad magic"}},
      {"version 2", valid_fst(), bytes("QMRB\x02"), {H, "unsupported version 2"}},
      {"version 1 alone", valid_fst(), bytes("QMRB\x01"), {H, "truncated header"}},
      {"name past end", valid_fst(), bytes("QMRB\x01\x01\x05noun"), {H, "truncated header"}},
      {"bad name",
       valid_fst(),
       bytes("QMRB\x01\x01\x02\xC3("),
       {H, "bad utf8 in pos table", "invalid utf-8 sequence of 1 bytes from index 0"}},
      {"cut name",
       valid_fst(),
       bytes("QMRB\x01\x02\x01x\x02y\xE2"),
       {H, "bad utf8 in pos table", "incomplete utf-8 byte sequence from index 1"}},
      {"compressed past end", valid_fst(), cut_body, {H, "truncated header"}},
      {"not a frame", valid_fst(), garbage_frame, {D, "zstd: Unknown frame descriptor"}},
      {"frame too long", valid_fst(), too_long, {D, "zstd: Destination buffer is too small"}},
      {"frame too short", valid_fst(), too_short, {"plain size mismatch: expected 20, got 10"}},
      {"huge plain size", valid_fst(), huge, {"plain size mismatch: expected 4294967295, got 10"}},
  };
  for (const auto& c : cases) EXPECT_EQ(load_error(c.fst, c.bin), c.chain) << c.name;
}

TEST(GlossesLoadTest, APlainSizeBeyondWhatTheFrameCanHoldReservesNoMore) {
  constexpr std::uint64_t M = detail::MOST_PER_BLOCK;
  struct Case {
    std::uint32_t plain;
    std::size_t compressed;
    std::uint64_t capacity;
  };
  // 20 bytes hold at most 20 / 4 = 5 blocks, and 3 bytes hold none, which gives 0. In the other
  // cases the plain size is the smaller of the two and is returned unchanged.
  for (const Case c : {Case{0xFFFFFFFFu, 20, 5 * M}, Case{0xFFFFFFFFu, 3, 0}, Case{100, 20, 100},
                       Case{11057562, 2554877, 11057562}, Case{0xFFFFFFFFu, 2554877, 0xFFFFFFFFu}}) {
    EXPECT_EQ(detail::body_capacity(c.plain, c.compressed), c.capacity) << c.plain << " " << c.compressed;
  }

  // A frame that declares no content size, of eight RLE blocks of 128 KiB:
  // the capacity below a huge plain size still holds its content whole.
  Bytes frame = {0x28, 0xB5, 0x2F, 0xFD, 0x00, 0x38};  // magic, no content size, a 128 KiB window
  // Each block takes 4 bytes, so the frame has 6 + 8 * 4 = 38 and the capacity is 9 *
  // MOST_PER_BLOCK, or 18874359. That is far above the 8 * 131072 = 1048576 bytes of content.
  for (int i = 0; i < 8; ++i) {
    const std::uint32_t head = (i == 7 ? 1u : 0u) | 1u << 1 | (1u << 17) << 3;  // last, RLE, 128 KiB
    put_le(frame, head, 3);
    frame.push_back('x');
  }
  Bytes bin = bytes("QMRB\x01\x00");
  put_le_u32(bin, 0xFFFFFFFFu);
  put_le_u32(bin, static_cast<std::uint32_t>(frame.size()));
  bin.insert(bin.end(), frame.begin(), frame.end());
  EXPECT_EQ(load_error(valid_fst(), bin), (Chain{"plain size mismatch: expected 4294967295, got 1048576"}));
}

TEST(GlossesLoadTest, KeepsNamesAndBodyAndIgnoresTrailingBytes) {
  const Bytes body = bytes("\x01\x01\x01\x02\x00ok");
  // The body's one sense has name index 1, the empty name, so an empty name must keep its place in
  // the table.
  const std::vector<std::string> names = {"noun", ""};
  Bytes bin = *write_glosses_bin(names, body, 1);
  // The extra byte lies beyond the compressed size that the header states, so it is not part of
  // the frame.
  bin.push_back(0xFF);
  const Bytes fst = valid_fst();
  auto g = Glosses::load(fst, bin);
  ASSERT_TRUE(g) << g.error().report();
  EXPECT_EQ(g->pos_names(), names);
  EXPECT_EQ(Bytes(g->body().begin(), g->body().end()), body);
}

TEST(GlossesLoadTest, EmptyBody) {
  const Bytes fst = valid_fst();
  const Bytes bin = bin_with_body({});
  auto g = Glosses::load(fst, bin);
  ASSERT_TRUE(g) << g.error().report();
  EXPECT_TRUE(g->body().empty());
  EXPECT_EQ(g->entry("talo"), std::nullopt);  // offset 0 == body length: "empty buffer"
}

TEST(GlossesEntryTest, PresentEmptyAndMissing) {
  DatasetBuilder b;
  b.headword("aa", {{"noun", {"first"}}});  // first in byte order: record offset 0
  b.headword("talo", {{"noun", {"house", ""}}, {"verb", {}}});
  b.headword("tyhjä", {});
  b.raw_headword("rikki", bytes("\x01\x00"));  // sense head cut after its first byte
  b.raw_headword("huono", bytes("\x01\x00\x01\x02\x00\xC3("));
  b.raw_headword("outo", bytes("\x01\x07\x00"));  // pos_idx 7 of 2 names
  const auto files = b.files();
  // The body is at most a few dozen bytes; its length is known from the load.
  auto g = Glosses::load(files.glosses_fst, files.glosses_bin);
  ASSERT_TRUE(g) << g.error().report();
  const auto body_len = static_cast<std::uint32_t>(g->body().size());

  // The length of the body is known only after a first load, so the keys that point at its end are
  // added to a copy of the builder. Offset body_len passes the bounds check but leaves no bytes to
  // parse; body_len + 1 is refused by the check itself.
  DatasetBuilder at_end = b;
  at_end.headword_value("loppu", body_len).headword_value("yli", body_len + 1);
  at_end.headword_value("korkea", std::uint64_t{1} << 32);  // high bits ignored: offset 0
  auto ds = at_end.build();

  EXPECT_EQ(ds.glosses.entry("talo"), (Entry{{Sense{"noun", {"house", ""}}, Sense{"verb", {}}}}));
  EXPECT_EQ(ds.glosses.entry("tyhjä"), Entry{});
  EXPECT_EQ(ds.glosses.entry("korkea"), (Entry{{Sense{"noun", {"first"}}}}));
  // Lookup takes the word byte for byte, with no case folding or trimming, and a damaged record
  // looks the same to the caller as a missing word.
  for (const char* missing : {"Talo", "talo ", " talo", "tal", "rikki", "huono", "outo", "loppu", "yli", ""}) {
    EXPECT_EQ(ds.glosses.entry(missing), std::nullopt) << missing;
  }
}

TEST(GlossesEntryTest, NoNamesMeansOnlyEmptyEntries) {
  DatasetBuilder b;
  // With an empty name table even index 0 is out of range, so the sense of "a" is refused; "b" has
  // no senses and so needs no name.
  b.pos_table({});
  b.raw_headword("a", bytes("\x01\x00\x00")).raw_headword("b", bytes("\x00"));
  auto ds = b.build();
  EXPECT_EQ(ds.glosses.entry("a"), std::nullopt);
  EXPECT_EQ(ds.glosses.entry("b"), Entry{});
}

std::vector<std::string> words(const std::vector<HeadwordRow>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r.word);
  return out;
}

TEST(GlossesPrefixSearchTest, ByteOrderLimitAndQueryFirst) {
  DatasetBuilder b;
  for (const char* w : {"kä", "kz", "ka", "kA", "kala", "kal", "k", "m"}) b.headword(w, {{"noun", {"x"}}});
  auto ds = b.build();
  const auto& g = ds.glosses;
  // Order is by byte, not by alphabet: A is 0x41, a is 0x61, z is 0x7A and ä starts with 0xC3, so
  // kA comes before ka and kä after kz.
  EXPECT_EQ(words(g.prefix_search("k", 100)),
            (std::vector<std::string>{"k", "kA", "ka", "kal", "kala", "kz", "kä"}));
  EXPECT_EQ(words(g.prefix_search("kal", 100)), (std::vector<std::string>{"kal", "kala"}));
  EXPECT_EQ(words(g.prefix_search("ka", 1)), (std::vector<std::string>{"ka"}));
  EXPECT_EQ(words(g.prefix_search("k", 3)), (std::vector<std::string>{"k", "kA", "ka"}));
  EXPECT_TRUE(g.prefix_search("", 100).empty());
  EXPECT_TRUE(g.prefix_search("x", 100).empty());
  // The value is the whole glosses.fst value.
  const auto rows = g.prefix_search("m", 100);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(g.entry("m"), g.entry("k"));
  EXPECT_EQ(rows[0].value, *g.fst().get("m"));
}

TEST(GlossesPrefixSearchTest, NonUtf8KeysAreSkippedAndNotCounted) {
  DatasetBuilder b;
  // Both invalid keys sort between ka and kd. If they counted towards the limit of 2, kd would not
  // be found.
  b.headword("ka", {}).headword_value("kb\xFF", 0).headword_value("kc\xC3", 0).headword("kd", {});
  const auto files = b.files();
  auto g = Glosses::load(files.glosses_fst, files.glosses_bin);
  ASSERT_TRUE(g) << g.error().report();
  EXPECT_EQ(words(g->prefix_search("k", 2)), (std::vector<std::string>{"ka", "kd"}));
}

}  // namespace
}  // namespace qm
