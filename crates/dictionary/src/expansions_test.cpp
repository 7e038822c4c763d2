#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/expansions.h"
#include "dictionary/testing/fixture.h"

namespace qm {
namespace {

using testing::DatasetBuilder;
using List = std::vector<Expansion>;
using Lists = std::vector<List>;
using Meanings = std::vector<std::string>;

Entry one(std::string meaning) { return {{Sense{"noun", {std::move(meaning)}}}}; }

const Entry kTalo = one("house");
const Entry kIsoTalo = one("mansion");
const Entry kKoira = one("dog");
const Entry kOlla = one("to be");
const Entry kOn = one("third-person singular of olla");

// talo, iso talo, koira, olla, on; koiran -> koira; on -> olla, on.
DatasetBuilder base_data(const Entry& on = kOn) {
  DatasetBuilder b;
  b.headword("talo", {{"noun", {"house"}}}).headword("iso talo", {{"noun", {"mansion"}}});
  b.headword("koira", {{"noun", {"dog"}}}).headword("olla", {{"noun", {"to be"}}});
  b.headword("on", {{"noun", on.senses[0].meanings}});
  b.form("koiran", {"koira"}).form("on", {"olla", "on"});
  return b;
}

// An expansion at depth 1 of an entry with one sense whose meaning expands to nothing.
Expansion leaf1(std::string phrase, Entry entry, std::optional<std::string> base = std::nullopt) {
  return {std::move(phrase), std::move(entry), {{}}, std::move(base)};
}

TEST(ExpandEntryTest, Examples) {
  auto ds = base_data().build();
  const auto d = ds.dict();
  EXPECT_EQ(expand_entry("koira", Meanings{"talo, iso talo and talo"}, d),
            (Lists{{leaf1("talo", kTalo), leaf1("iso talo", kIsoTalo)}}));
  EXPECT_EQ(expand_entry("koira", Meanings{"koiran"}, d), Lists{{}});
  EXPECT_EQ(expand_entry("talo", Meanings{"koiran"}, d), (Lists{{leaf1("koiran", kKoira, "koira")}}));
  // The depth-2 expansion olla takes the key of the second result of on.
  EXPECT_EQ(expand_entry("talo", Meanings{"on"}, d),
            (Lists{{Expansion{"on", kOn, {{Expansion{"olla", kOlla, {}, std::nullopt}}}, std::nullopt}}}));
  // A seen phrase uses up its whole window.
  EXPECT_EQ(expand_entry("koira", Meanings{"iso talo", "iso talo", "talo"}, d),
            (Lists{{leaf1("iso talo", kIsoTalo)}, {}, {leaf1("talo", kTalo)}}));
  EXPECT_TRUE(expand_entry("koira", Meanings{}, d).empty());
  EXPECT_EQ(expand_entry("koira", Meanings{"", "dog", " "}, d), (Lists{{}, {}, {}}));
}

TEST(ExpandEntryTest, TwoExpansionsForOnePhrase) {
  const Entry plain_on = one("third-person singular");
  auto ds = base_data(plain_on).build();
  EXPECT_EQ(expand_entry("talo", Meanings{"on"}, ds.dict()),
            (Lists{{leaf1("on", plain_on), leaf1("on", kOlla, "olla")}}));
}

TEST(ExpandTest, StopsAfterThreeExpansions) {
  auto ds = base_data().build();
  const auto d = ds.dict();
  SeenSet seen = {"iso talo"};
  const List made = expand("talo koira olla on", 1, seen, d);
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[2].phrase, "olla");
  EXPECT_FALSE(seen.contains("on"));  // never looked at

  // With two made, a phrase with two results gives only its first.
  SeenSet seen2 = {"x"};
  const List last = expand("talo koira on olla", 2, seen2, d);
  ASSERT_EQ(last.size(), 3u);
  EXPECT_EQ(last[2], (Expansion{"on", kOn, {}, std::nullopt}));
  EXPECT_FALSE(seen2.contains("olla"));
  EXPECT_EQ(seen2, (SeenSet{"x", "talo", "koira", "on"}));
}

TEST(ExpandTest, ShortPhrasesAndLongHeadwordsAreNeverExpanded) {
  DatasetBuilder b;
  for (const char* w : {"a", "ä", "yksi kaksi kolme neljä viisi kuusi"}) b.headword(w, {{"noun", {"x"}}});
  auto ds = b.build();
  EXPECT_EQ(expand_entry("q", Meanings{"a (ä)", "yksi kaksi kolme neljä viisi kuusi"}, ds.dict()), (Lists{{}, {}}));
}

TEST(ExpandTest, NestedListsFollowTheSensesOfTheEntry) {
  DatasetBuilder b = base_data();
  b.headword("kaksi", {{"noun", {"two"}}, {"verb", {"a talo", "koira"}}, {"adj", {}}});
  auto ds = b.build();
  const Lists got = expand_entry("on", Meanings{"kaksi"}, ds.dict());
  ASSERT_EQ(got.size(), 1u);
  ASSERT_EQ(got[0].size(), 1u);
  EXPECT_EQ(got[0][0].nested, (Lists{{},
                                     {Expansion{"talo", kTalo, {}, std::nullopt},
                                      Expansion{"koira", kKoira, {}, std::nullopt}},
                                     {}}));
}

TEST(ExpandTest, EntriesWithoutSensesArePassedOver) {
  DatasetBuilder b = base_data();
  b.headword("tyhjä", {}).headword("tyhjä talo", {});
  b.form("tyhjän", {"tyhjä", "koira", "talo"});
  auto ds = b.build();
  // An empty first result still counts among the two that are looked at, so
  // talo is not reached through tyhjän. A phrase with no result that has a
  // sense lets the shorter windows be tried.
  EXPECT_EQ(expand_entry("x", Meanings{"tyhjän", "tyhjä talo"}, ds.dict()),
            (Lists{{leaf1("tyhjän", kKoira, "koira")}, {leaf1("talo", kTalo)}}));
}

}  // namespace
}  // namespace qm
