// The key list holds exactly the keys of the all-keys stream, in its order,
// on sound and damaged maps alike, and stops where it says it stops.
#include "fst/key_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "fst/builder.h"
#include "fst/stream.h"
#include "test_files.h"

namespace qm::fst {
namespace {

using test::File;
using Keys = std::vector<std::string>;

File build(Keys keys) {
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  FstBuilder b;
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_TRUE(b.insert(keys[i], i * 7));
  return b.finish();
}

Keys list_keys(const KeyList& list) {
  Keys out;
  for (std::size_t i = 0; i < list.size(); ++i) out.emplace_back(list[i]);
  return out;
}

// The stream's keys, until their bytes pass max_bytes (the one that passes
// included) or there are more than max_keys.
Keys stream_keys(const Fst& fst, std::size_t max_bytes, std::size_t max_keys = 100000) {
  Keys out;
  std::size_t bytes = 0;
  auto s = FstStream::all(fst.view());
  while (auto item = s.next()) {
    out.emplace_back(item->first);
    bytes += item->first.size();
    if (bytes > max_bytes || out.size() > max_keys) break;
  }
  return out;
}

// What the list must be, from the stream's keys: all of them; or up to and
// with the first that is not UTF-8; or, stopped early, the keys before the
// point where the bytes would pass the limit.
void expect_as_the_stream(Bytes bytes, std::uint32_t max_bytes) {
  const auto fst = Fst::open(bytes);
  if (!fst) return;
  const KeyList list = KeyList::of(*fst, max_bytes);
  const Keys got = list_keys(list);
  const Keys stream = stream_keys(*fst, max_bytes);
  ASSERT_LE(got.size(), stream.size());
  ASSERT_TRUE(std::equal(got.begin(), got.end(), stream.begin()));
  const auto first_bad = std::find_if(stream.begin(), stream.end(), [](const std::string& k) { return !utf8::is_valid(k); });
  std::size_t bytes_to_bad = 0;
  for (auto i = stream.begin(); i != first_bad; ++i) bytes_to_bad += i->size();
  switch (list.end()) {
    case KeyList::End::Complete:
      EXPECT_EQ(got, stream);
      EXPECT_EQ(first_bad, stream.end());
      break;
    case KeyList::End::NotUtf8:
      ASSERT_NE(first_bad, stream.end());
      EXPECT_EQ(got.size(), static_cast<std::size_t>(first_bad - stream.begin()) + 1);
      break;
    case KeyList::End::TooLarge: {
      EXPECT_LT(got.size(), static_cast<std::size_t>(first_bad - stream.begin()) + 1);
      std::size_t total = 0;
      for (const std::string& k : got) total += k.size();
      EXPECT_LE(total, max_bytes);
      break;
    }
  }
}

TEST(KeyList, SoundMapsGiveTheStreamsKeys) {
  const Keys many = [] {
    Keys keys;
    for (int i = 0; i < 3000; ++i) {
      std::string k = std::string("w").append(std::to_string(i * 7919 % 10007));
      if (i % 3 == 0) k += "\xC3\xA4";
      if (i % 7 == 0) k += std::string(1 + i % 40, static_cast<char>('a' + i % 26));
      keys.push_back(k);
    }
    return keys;
  }();
  // Keys that are far longer, together, than the map: the room for them
  // grows several times over.
  Keys suffixed;
  const std::string tail(300, 'x');
  for (int i = 0; i < 400; ++i) suffixed.push_back(std::to_string(i).append(tail));
  const std::vector<Keys> sets = {
      {"a", "ab", "abc", "b"},
      {"", "x", "xyz"},
      {std::string(17, 'a'), std::string(100, 'k'), std::string(100, 'k') + "z", std::string(33, 'k')},
      {"\xC3\xA4", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "z\xC3\xB6"},
      many,
      suffixed,
  };
  for (const Keys& keys : sets) {
    const File f = build(keys);
    const auto fst = Fst::open(f);
    ASSERT_TRUE(fst.has_value());
    const KeyList list = KeyList::of(*fst);
    EXPECT_EQ(list.end(), KeyList::End::Complete);
    Keys want = keys;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(list_keys(list), want);
    EXPECT_EQ(list_keys(list), stream_keys(*fst, SIZE_MAX));
  }
}

TEST(KeyList, MapOfOnlyTheEmptyKey) {
  const File f = test::with_footer(test::header(3), 3, 1, 0);
  const auto fst = Fst::open(f);
  ASSERT_TRUE(fst.has_value());
  const KeyList list = KeyList::of(*fst);
  EXPECT_EQ(list.end(), KeyList::End::Complete);
  EXPECT_EQ(list_keys(list), (Keys{""}));
}

TEST(KeyList, StopsAtTheFirstKeyThatIsNotUtf8) {
  const File f = build({"a", "b\xC3", "b\xC3\xA4", "c\xFF", "d"});
  const auto fst = Fst::open(f);
  ASSERT_TRUE(fst.has_value());
  const KeyList list = KeyList::of(*fst);
  EXPECT_EQ(list.end(), KeyList::End::NotUtf8);
  EXPECT_EQ(list_keys(list), (Keys{"a", "b\xC3"}));
  EXPECT_EQ(list.back(), "b\xC3");
}

// The suffix "\xA4x" is stored once: after "a\xC3" and "a\xC4" it ends a
// character, after "b" it begins with a byte that cannot start one.
TEST(KeyList, ASharedSuffixIsJudgedAfterEachPrefix) {
  const File f = build({"a\xC3\xA4x", "a\xC4\xA4x", "b\xA4x", "c"});
  const auto fst = Fst::open(f);
  ASSERT_TRUE(fst.has_value());
  const KeyList list = KeyList::of(*fst);
  EXPECT_EQ(list.end(), KeyList::End::NotUtf8);
  EXPECT_EQ(list_keys(list), (Keys{"a\xC3\xA4x", "a\xC4\xA4x", "b\xA4x"}));
}

TEST(KeyList, StopsBeforeTheBytesPassTheLimit) {
  const File f = build({"aaaa", "bbbb", "cccc"});
  const auto fst = Fst::open(f);
  ASSERT_TRUE(fst.has_value());
  for (const std::uint32_t limit : {0u, 3u, 4u, 11u}) {
    const KeyList list = KeyList::of(*fst, limit);
    EXPECT_EQ(list.end(), KeyList::End::TooLarge) << limit;
    EXPECT_EQ(list.size(), limit / 4) << limit;
  }
  EXPECT_EQ(KeyList::of(*fst, 12).end(), KeyList::End::Complete);
}

// Forty Multi nodes stacked, each with two transitions (a and b) to the one
// below: 2^40 paths. When the bottom node ends no key, the walk stops once it
// has spent the limit on them; when it ends them, once their bytes would
// pass it.
TEST(KeyList, ExponentiallyManyPathsAreBounded) {
  for (const std::uint8_t bottom : {0x00, 0x40}) {
    File f = test::header(3);
    test::put_bytes(f, {0x10, 0x00, bottom});  // at 16 to 18: no transitions
    std::uint32_t below = 18;
    for (int level = 0; level < 40; ++level) {
      const auto delta = static_cast<std::uint8_t>(f.size() - below);
      test::put_bytes(f, {delta, delta, 'b', 'a', 0x10, 0x02});
      below = static_cast<std::uint32_t>(f.size() - 1);
    }
    f = test::with_footer(f, 3, 0, below);
    const auto fst = Fst::open(f);
    ASSERT_TRUE(fst.has_value());
    const KeyList list = KeyList::of(*fst, 100000);
    EXPECT_EQ(list.end(), KeyList::End::TooLarge);
    if (bottom == 0) {
      EXPECT_EQ(list.size(), 0u);
    } else {
      EXPECT_EQ(list.size(), 100000u / 40);
      EXPECT_EQ(list[0], std::string(40, 'a'));
      EXPECT_EQ(list[1], std::string(39, 'a') + "b");
    }
  }
}

// A key count that understates the keys only makes the room for their starts
// grow; an unreadable root gives no keys.
TEST(KeyList, FooterFiguresAreOnlyHints) {
  Keys keys;
  for (int i = 0; i < 500; ++i) keys.push_back(std::to_string(i));
  File f = build(keys);
  // The key count is the u64 before the root address and the checksum.
  store_le_u32(f.data() + f.size() - 20, 1);
  auto fst = Fst::open(f);
  ASSERT_TRUE(fst.has_value());
  ASSERT_EQ(fst->key_count, 1u);
  EXPECT_EQ(KeyList::of(*fst).size(), 500u);

  File far = test::header(3);
  test::put_bytes(far, {0x10, 0x00, 0x40});
  far = test::with_footer(far, 3, 1, 5000);
  fst = Fst::open(far);
  ASSERT_TRUE(fst.has_value());
  const KeyList none = KeyList::of(*fst);
  EXPECT_EQ(none.end(), KeyList::End::Complete);
  EXPECT_EQ(none.size(), 0u);
}

// Damaged maps, as the corruption tests make them: whatever the bytes, the
// list is what the stream gives, within a limit that keeps maps of
// exponentially many keys small (and, a round in three, cuts the sound keys
// short).
TEST(KeyList, DamagedMapsGiveTheStreamsKeys) {
  Keys keys;
  for (int i = 0; i < 300; ++i) {
    std::string k = std::string("w").append(std::to_string(i * 7919 % 1000));
    if (i % 3 == 0) k += "\xC3\xA4x";
    if (i % 5 == 0) k += std::string(20, static_cast<char>('a' + i % 26));
    keys.push_back(k);
  }
  keys.push_back("");
  keys.push_back("z\xC3");  // not UTF-8, the last key but one
  keys.push_back("zz");
  const File good = build(keys);
  std::mt19937_64 rng(11);
  for (int round = 0; round < 3000; ++round) {
    File bad = good;
    test::damage(bad, round, rng);
    expect_as_the_stream(test::ExactCopy(bad).bytes(), round % 3 == 0 ? 1000 : 1 << 16);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace qm::fst
