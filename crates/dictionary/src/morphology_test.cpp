/*
 * Tests loading and lookups on small datasets, most of them grown from the three headwords of
 * abc(). The load tests spoil one file of a sound set and compare the whole error chain, outermost
 * message first. The lookup tests use form_value to store raw values, which reach ids and list
 * indices that the dataset does not have. One death test loads a tiny fst that stands for a huge
 * key list while memory is limited.
 */
#include "dictionary/morphology.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "dictionary/testing/fixture.h"
#include "format/multi_bin.h"

namespace qm {
namespace {

using testing::DatasetBuilder;
using testing::DataFiles;
using Bytes = std::vector<std::uint8_t>;
using Chain = std::vector<std::string>;
using Words = std::vector<std::string_view>;

// Every byte of a literal, embedded zeros included.
template <std::size_t N>
Bytes bytes(const char (&s)[N]) {
  // N counts the terminating zero of the literal, which is left out: "QMRM\x01\x00\x00\x00" gives
  // 8 bytes. Going through a C string would stop at the first embedded zero.
  return Bytes(s, s + N - 1);
}

// Five bytes of magic and version and four of count make 9, so the 8-byte cases below are one byte
// short of a header.
Bytes multi_header(std::uint32_t entries) {
  Bytes b = bytes("QMRM\x01");
  put_le_u32(b, entries);
  return b;
}

// Headwords a < b < c (base ids 0, 1, 2).
DatasetBuilder abc() {
  // The entry of c has no senses, yet c still takes id 2: ids follow the keys, not what the
  // entries hold.
  DatasetBuilder b;
  b.headword("a", {{"noun", {"x"}}}).headword("b", {{"noun", {"y"}}}).headword("c", {});
  return b;
}

// An empty chain means that the load succeeded. A failure of the glosses is marked with a prefix,
// so it cannot pass for one of the expected inflection errors.
Chain load_error(const DataFiles& f) {
  auto g = Glosses::load(f.glosses_fst, f.glosses_bin);
  if (!g) return {"glosses: " + g.error().report()};
  auto m = Morphology::load(f.inflections_fst, f.multi_bin, *g);
  if (m) return {};
  return m.error().chain();
}

TEST(MorphologyLoadTest, ErrorChains) {
  const std::string P = "parsing inflections-multi.bin";
  const DataFiles good = abc().form("an", {"a"}).files();
  auto with_multi = [&](Bytes multi) {
    DataFiles f = good;
    f.multi_bin = std::move(multi);
    return f;
  };
  Bytes short_ids = multi_header(1);
  // One entry is announced, but these nine bytes end before its ids do.
  short_ids.insert(short_ids.end(), {3, 0, 0, 0, 0, 1, 0, 0, 0});
  DataFiles bad_fst = good;
  bad_fst.inflections_fst = bytes("nope");
  // After 0xE0 a second byte of 0x80 is not allowed, so the fault is the single byte at index 1,
  // not a sequence cut short.
  DataFiles bad_key = DatasetBuilder().headword("a", {}).headword_value("b\xE0\x80", 0).files();
  // Faults just after a prefix shared with a sound key, mid-character.
  DataFiles bad_after_shared = DatasetBuilder().headword("a\xC3\xA9", {}).headword_value("a\xC3\xFF", 0).files();
  // The last 0xC3 opens a two-byte character that never comes. It stands at index 3, after the one
  // byte of a and the two of the shared character, and is reported as incomplete rather than
  // invalid.
  DataFiles bad_extension = DatasetBuilder().headword("a\xC3\xA9", {}).headword_value("a\xC3\xA9\xC3", 0).files();

  struct Case {
    const char* name;
    DataFiles files;
    Chain chain;
  };
  // Two rows pin the order of the checks: eight bytes of X are reported as truncated, not as bad
  // magic, so length is tested first. The huge count fails at the first entry that is not there,
  // just as a count of 1 does.
  const Case cases[] = {
      {"fst refused", bad_fst, {"invalid inflections.fst: FST error"}},
      {"8 bytes", with_multi(bytes("QMRM\x01\x00\x00\x00")), {P, "truncated multi header"}},
      {"8 other bytes", with_multi(bytes("XXXXXXXX")), {P, "truncated multi header"}},
      {"bad magic", with_multi(bytes("QMRX\x01\x00\x00\x00\x00")), {P, "bad multi magic"}},
      {"version 2", with_multi(bytes("QMRM\x02\x00\x00\x00\x00")), {P, "unsupported multi version 2"}},
      {"entry missing", with_multi(multi_header(1)), {P, "truncated multi entry header"}},
      {"huge count", with_multi(multi_header(0xFFFFFFFFu)), {P, "truncated multi entry header"}},
      {"ids cut", with_multi(short_ids), {P, "truncated multi entry body"}},
      {"non-utf8 headword",
       bad_key,
       {"non-utf8 word in glosses.fst", "invalid utf-8 sequence of 1 bytes from index 1"}},
      {"non-utf8 after a shared prefix",
       bad_after_shared,
       {"non-utf8 word in glosses.fst", "invalid utf-8 sequence of 1 bytes from index 1"}},
      {"incomplete after a shared prefix",
       bad_extension,
       {"non-utf8 word in glosses.fst", "incomplete utf-8 byte sequence from index 3"}},
  };
  for (const auto& c : cases) EXPECT_EQ(load_error(c.files), c.chain) << c.name;
}

// A dataset without any form still loads, and its headwords are complete, because they come from
// the glosses alone.
TEST(MorphologyLoadTest, HeadwordListAndEmptyIndex) {
  DataFiles f = abc().files();
  f.multi_bin = multi_header(0);
  f.multi_bin.insert(f.multi_bin.end(), {7, 7, 7});  // ignored
  auto ds = testing::load_dataset(std::move(f));
  ASSERT_TRUE(ds) << ds.error().report();
  const auto& m = ds->morphology;
  ASSERT_EQ(m.headword_count(), 3u);
  EXPECT_EQ(m.headword(0), "a");
  EXPECT_EQ(m.headword(2), "c");
}

#if !defined(__SANITIZE_ADDRESS__)
// A glosses.fst of 2^30 keys of 1031 bytes in 1.2 KB: 30 nodes with the
// transitions a and b to the node below, then 1000 Chained nodes of x and a
// Single node of z to the leaf, every node right below the one before.
Bytes exponential_glosses_fst() {
  Bytes f;
  put_le_u64(f, 3);
  put_le_u64(f, 0);
  f.insert(f.end(), {0x00, 0x10, 'z', 0x80});  // delta 0, widths 1 and 0, input z stored, Single
  for (int i = 0; i < 1000; ++i) f.insert(f.end(), {'x', 0xC0});  // input x stored, Chained
  for (int i = 0; i < 30; ++i) f.insert(f.end(), {1, 1, 'b', 'a', 0x10, 0x02});  // deltas 1, inputs, widths, Multi of 2
  // Nodes are written from the leaf upwards and the root last; its address is that of its final
  // byte, so it is taken before the trailer is appended.
  const std::uint64_t root = f.size() - 1;
  put_le_u64(f, 1);
  put_le_u64(f, root);
  put_le_u32(f, 0);
  return f;
}

// Runs in the child process of the death test: the limit stays in force for the rest of the
// process, and the result leaves as an exit code, 0 for the expected chain, 1 for another outcome
// and 2 when the limit cannot be set. The list would need 2^30 keys of 1031 bytes, about 1 TiB.
[[noreturn]] void load_exponential_map_with_little_memory() {
  DataFiles files = abc().files();
  files.glosses_fst = exponential_glosses_fst();
  const rlimit limit{1u << 29, 1u << 29};
  if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(2);
  const Chain chain = load_error(files);
  std::_Exit(chain == Chain{"headword list of glosses.fst exceeds 4 GiB"} ? 0 : 1);
}
#endif

// Under a 512 MiB address-space limit the list of 2^30 long keys cannot grow;
// the load fails rather than the program.
TEST(MorphologyLoadDeathTest, AHeadwordListBeyondMemoryFailsTheLoad) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address-space limit does not work with AddressSanitizer";
#else
  EXPECT_EXIT(load_exponential_map_with_little_memory(), ::testing::ExitedWithCode(0), "");
#endif
}

TEST(MorphologyBasesTest, SingleAndMultiIds) {
  DatasetBuilder b = abc();
  const auto ok = b.multi_entry({2, 0});
  const auto bad = b.multi_entry({0, 3, 1});
  const auto none = b.multi_entry({});
  auto ds = b.build();
  const auto& m = ds.morphology;

  EXPECT_EQ(*m.bases(1), Words{"b"});
  // The stored order {2, 0} is kept, so c comes before a.
  EXPECT_EQ(*m.bases(MULTI_FLAG | ok), (Words{"c", "a"}));
  EXPECT_EQ(*m.bases(MULTI_FLAG | none), Words{});

  struct Case {
    std::uint32_t value;
    const char* error;
  };
  // 0x7FFFFFFF has the flag bit clear and is therefore read as one large base id. Index 7 fails
  // because only three lists were added.
  const Case errors[] = {
      {3, "base id 3 out of range"},
      {0x7FFFFFFF, "base id 2147483647 out of range"},
      {MULTI_FLAG | bad, "multi base id 3 out of range"},
      {MULTI_FLAG | 7, "multi index 7 out of range"},
  };
  for (const auto& c : errors) {
    auto r = m.bases(c.value);
    ASSERT_FALSE(r) << c.value;
    EXPECT_EQ(r.error().chain(), Chain{c.error}) << c.value;
  }
}

TEST(MorphologyBasesTest, BasesOfDropsErrors) {
  DatasetBuilder b = abc();
  b.form("a", {"a"}).form("ab", {"a", "b"}).form("ba", {"b", "a"}).form("aa", {"a", "a"});
  // Three ways to end up without bases: x has an id just past the last headword, y a list with one
  // bad id, z an empty list.
  b.form_value("x", 3).form_value("y", MULTI_FLAG | b.multi_entry({1, 9})).form("z", {});
  b.form_value("hi", (std::uint64_t{5} << 32) | 1);  // only the low 32 bits count
  auto ds = b.build();
  const auto& m = ds.morphology;
  EXPECT_EQ(m.bases_of("a"), Words{"a"});
  EXPECT_EQ(m.bases_of("ab"), (Words{"a", "b"}));
  EXPECT_EQ(m.bases_of("ba"), (Words{"b", "a"}));
  EXPECT_EQ(m.bases_of("aa"), (Words{"a", "a"}));  // neither de-duplicated nor filtered
  EXPECT_EQ(m.bases_of("hi"), Words{"b"});
  for (const char* none : {"x", "y", "z", "A", "q", ""}) EXPECT_TRUE(m.bases_of(none).empty()) << none;
}

TEST(MorphologyPrefixSearchTest, SkipsFormsWithoutBasesAndKeepsByteOrder) {
  DatasetBuilder b = abc();
  b.form("kä", {"c"}).form("kz", {"b"}).form("kA", {"a"}).form("ka", {"a", "b"});
  // These keys sort between ka and kz and must vanish without using up the limit: kb, kc and kd
  // have no usable bases, and the next one is not UTF-8 although its value is sound. That is why a
  // limit of 4 still reaches kz.
  b.form_value("kb", 3).form("kc", {}).form_value("kd", MULTI_FLAG | b.multi_entry({0, 5}));
  b.form_value("ke\xFF", 0);
  b.form("k", {"a"}).form("m", {"b"});
  auto ds = b.build();
  const auto& m = ds.morphology;

  // Rows come in byte order, not alphabetical order: A is 0x41, a 0x61, z 0x7A, and ä starts with
  // 0xC3, so it comes last.
  std::vector<InflectionRow> all = {{"k", {"a"}}, {"kA", {"a"}}, {"ka", {"a", "b"}}, {"kz", {"b"}}, {"kä", {"c"}}};
  EXPECT_EQ(m.prefix_search("k", 100), all);
  EXPECT_EQ(m.prefix_search("k", 4), std::vector<InflectionRow>(all.begin(), all.begin() + 4));
  EXPECT_EQ(m.prefix_search("kb", 100), std::vector<InflectionRow>{});
  EXPECT_EQ(m.prefix_search("k", 1), std::vector<InflectionRow>{all[0]});
  EXPECT_TRUE(m.prefix_search("", 100).empty());
}

}  // namespace
}  // namespace qm
