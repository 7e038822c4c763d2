/*
 * Feeds key sets to FstBuilder and checks the finished file from two sides: its layout against the
 * writer's rules, and its contents, by lookups and streams, against the key set. round_trip()
 * joins the two checks and adds probes cut from the keys. Tests that want exact bytes, a file size
 * or a refusal call the builder and the checkers themselves.
 */
#include "fst/builder.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "crc32c.h"
#include "fst_check.h"
#include "test_files.h"

namespace qm::fst {
namespace {

using test::KeyMap;

// A KeyMap iterates in unsigned byte order, the order insert() demands. A refusal is reported with
// EXPECT because ASSERT cannot leave a function that returns a value.
std::vector<std::uint8_t> build(const KeyMap& keys) {
  FstBuilder b;
  for (const auto& [k, v] : keys) EXPECT_TRUE(b.insert(k, v)) << k;
  return b.finish();
}

// Cuts each key at every third length, so a key of 7 bytes gives probes of 0, 3 and 6 bytes, and
// also runs it one byte past its end. The set drops repeats from keys with a common start.
void round_trip(const KeyMap& keys, std::vector<std::string> probes = {}) {
  const auto file = build(keys);
  test::expect_writer_rules(file);
  std::set<std::string> unique(probes.begin(), probes.end());
  for (const auto& [k, v] : keys) {
    for (std::size_t n = 0; n <= k.size(); n += 3) unique.insert(k.substr(0, n));
    unique.insert(k + '\x01');
  }
  test::expect_same_map(file, keys, {unique.begin(), unique.end()});
}

TEST(Crc32c, KnownValueAndMask) {
  const std::string_view check = "123456789";
  const auto* p = reinterpret_cast<const std::uint8_t*>(check.data());
  EXPECT_EQ(detail::crc32c({p, check.size()}), 0xE3069283u);
  EXPECT_EQ(detail::crc32c({}), 0u);
  EXPECT_EQ(detail::mask_checksum(0), 0xa282ead8u);
  // Rotating 0x8000 right by 15 bits gives 1.
  EXPECT_EQ(detail::mask_checksum(0x8000), 0xa282ead8u + 1);
}

TEST(FstBuilder, RefusesKeysOutOfOrderOrRepeated) {
  FstBuilder b;
  ASSERT_TRUE(b.insert("b", 1));
  const auto repeated = b.insert("b", 2);
  ASSERT_FALSE(repeated);
  EXPECT_NE(repeated.error().message().find("duplicate"), std::string::npos);
  const auto earlier = b.insert("a", 3);
  ASSERT_FALSE(earlier);
  EXPECT_NE(earlier.error().message().find("order"), std::string::npos);
  // The empty key sorts before every other key, so it can only be inserted first.
  EXPECT_FALSE(b.insert("", 4));
  EXPECT_FALSE(b.insert("a\xFF", 4));
  ASSERT_TRUE(b.insert("ba", 6));
  ASSERT_TRUE(b.insert("\x80", 5));  // bytes compare unsigned
  EXPECT_FALSE(b.insert("\x7F", 4));
  // A refused insert changes neither the last key nor the count, so the three accepted keys are
  // all there is.
  EXPECT_EQ(b.key_count(), 3u);
  const auto file = b.finish();
  test::expect_same_map(file, {{"b", 1}, {"ba", 6}, {"\x80", 5}}, {"a", "", "\x7F"});
  EXPECT_EQ(b.key_count(), 0u);  // empty again after finish
}

TEST(FstBuilder, MapsWithoutKeysOrWithOnlyTheEmptyKey) {
  FstBuilder b;
  const auto empty = b.finish();
  test::expect_writer_rules(empty);
  test::expect_same_map(empty, {}, {"", "a"});

  ASSERT_TRUE(b.insert("", 0));
  const auto only_empty = b.finish();
  EXPECT_EQ(only_empty, test::with_footer(test::header(3), 3, 1, 0));
  test::expect_same_map(only_empty, {{"", 0}}, {"a"});

  // The leaf carries no output, so the value 7 forces a root node to be written.
  round_trip({{"", 7}});
  round_trip({{"", 0}, {"a", 0}});
  // One output width serves the whole node: the final output of 2^64 - 1 makes it 8 bytes, for the
  // 3 on z as well.
  round_trip({{"", ~std::uint64_t{0}}, {"z", 3}});
}

TEST(FstBuilder, EveryTransitionCountAtOneNode) {
  // Up to 63 transitions are counted in the state byte, other counts in a byte of their own, where
  // 256 is written as 1. The stem key makes the node final, so that even a single transition needs
  // a Multi node.
  for (const unsigned n : {0u, 1u, 2u, 31u, 32u, 33u, 63u, 64u, 65u, 67u, 200u, 255u, 256u}) {
    for (const bool with_stem : {false, true}) {
      SCOPED_TRACE(testing::Message() << n << " transitions, stem key " << with_stem);
      KeyMap keys;
      // When a key with value 0 follows, insert() moves the whole 1000 off the m transition into
      // the final output of the node below.
      if (with_stem) keys["m"] = 1000;
      for (unsigned b = 0; b < n; ++b) keys[std::string("m").append(1, static_cast<char>(b))] = b * 3;
      keys["n"] = 1;
      round_trip(keys);
    }
  }
}

TEST(FstBuilder, SharesSuffixesAndPushesOutputsUp) {
  KeyMap keys;
  for (int i = 0; i < 1000; ++i) keys[std::string("k").append(std::to_string(1000 + i)).append("-a-suffix-shared-by-all")] = 42;
  const auto file = build(keys);
  test::expect_writer_rules(file);
  // The keys alone add up to 28000 bytes, so the bound fails unless their 23-byte suffix is stored
  // once.
  EXPECT_LT(file.size(), 8000u);
  const auto fst = Fst::open(file);
  ASSERT_TRUE(fst.has_value());
  const auto root = fst->view().root();
  ASSERT_TRUE(root.has_value());
  // Every key has the value 42, so the first transition carries all of it.
  EXPECT_EQ(root->transition(0)->output, 42u);
  test::expect_same_map(file, keys, {"k1", "k1999-a"});
}

// Random maps over alphabets with and without coded bytes, non-ASCII bytes and
// zero bytes; long keys; values from 0 to 2^64 - 1.
TEST(FstBuilder, RandomRoundTrips) {
  // The third alphabet gives its length because a zero byte would otherwise end it; the 12 takes
  // in the literal's closing zero too.
  const std::string alphabets[] = {
      "ab",
      "aet/",
      std::string("xyzXYZ~\x00\xC3\xA4\xFF", 12),
      "te/oasripcnw.hlm-du012g=:bf3y5&_4v9678k%?xCDASFIBEjPTzRNM+LOqHG!#WQ\x80\xFE",
  };
  std::mt19937_64 rng(12345);
  for (int round = 0; round < 24; ++round) {
    const std::string& alphabet = alphabets[round % 4];
    // The remainders by 4 and by 3 pair up differently over 12 rounds, so every alphabet meets
    // both length limits.
    const std::size_t max_len = round % 3 == 0 ? 40 : 12;
    const int count = 1 + static_cast<int>(rng() % 600);
    KeyMap keys;
    for (int i = 0; i < count; ++i) {
      std::string k;
      const std::size_t len = rng() % (max_len + 1);
      for (std::size_t j = 0; j < len; ++j) k += alphabet[rng() % alphabet.size()];
      std::uint64_t v = rng();
      // Zeros, values of one or two bytes, values of any bit width and full 64-bit values vary the
      // output widths of the nodes.
      switch (rng() % 4) {
        case 0: v = 0; break;
        case 1: v %= 300; break;
        case 2: v >>= rng() % 64; break;
        default: break;
      }
      // A key drawn again replaces its value, so the map may end up with fewer than count keys.
      keys[k] = v;
    }
    std::vector<std::string> probes;
    for (int i = 0; i < 50; ++i) {
      std::string p;
      const std::size_t len = rng() % 4;
      for (std::size_t j = 0; j < len; ++j) p += alphabet[rng() % alphabet.size()];
      probes.push_back(p);
    }
    // Whole keys, keys cut anywhere and keys run one byte past their end.
    for (const auto& [k, v] : keys) {
      if (rng() % 8 != 0) continue;
      probes.push_back(k.substr(0, rng() % (k.size() + 1)));
      probes.push_back(k);
      probes.push_back(k + alphabet[rng() % alphabet.size()]);
    }
    SCOPED_TRACE(round);
    round_trip(keys, probes);
  }
}

}  // namespace
}  // namespace qm::fst
