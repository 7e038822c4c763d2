/*
 * Checks which phrases of a text become links, their targets and their byte ranges, over a small
 * dataset with inflected forms, entries without senses and keys too short or too long to link.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/links.h"
#include "dictionary/testing/fixture.h"

namespace qm {
namespace {

using testing::DatasetBuilder;
using Links = std::vector<Link>;

testing::Dataset link_data() {
  DatasetBuilder b;
  for (const char* w : {"talo", "iso talo", "koira", "a", "ä", "i\u0307", "yksi kaksi kolme neljä viisi kuusi"}) {
    b.headword(w, {{"noun", {"x"}}});
  }
  // These resolve but have no sense, so "tyhjä talo" must fall through to a link on talo alone.
  b.headword("tyhjä talo", {});
  b.headword("tyhjä", {});
  b.form("tyhjä", {"tyhjä"});
  b.form("koiran", {"koira"});
  return b.build();
}

TEST(FindLinksTest, Examples) {
  const auto ds = link_data();
  const auto d = ds.dict();
  // The seen set is compared with the phrase in the text, not with its target: "koira" gives no
  // link, while "koiran" still links to koira.
  const SeenSet koira = {"koira"};
  struct Case {
    std::string text;
    Links links;
  };
  // Ranges count bytes of the original text. İ takes bytes 7 to 9, yet its lowercase phrase has
  // two code points, which is why it is long enough to link while a and ä are not. The comma in
  // "Iso, talo" keeps it from matching iso talo.
  const Case cases[] = {
      {"Iso talo, (koiran) talo.", {{"iso talo", 0, 8}, {"koira", 11, 17}, {"talo", 19, 23}}},
      {"koira", {}},
      {"koiran", {{"koira", 0, 6}}},
      {"Iso, talo", {{"talo", 5, 9}}},
      {"a (ä) İ", {{"i\u0307", 7, 9}}},
      {"tyhjä talo", {{"talo", 7, 11}}},
      {"", {}},
      {" \t\n ", {}},
      {"talo talo talo talo talo talo",
       {{"talo", 0, 4}, {"talo", 5, 9}, {"talo", 10, 14}, {"talo", 15, 19}, {"talo", 20, 24}, {"talo", 25, 29}}},
      {"yksi kaksi kolme neljä viisi kuusi", {}},
      {"[(talo!?)]", {{"talo", 2, 6}}},
      {"iso (talo) iso", {{"talo", 5, 9}}},
  };
  for (const auto& c : cases) EXPECT_EQ(find_links(c.text, koira, d), c.links) << c.text;
}

TEST(FindLinksTest, SeenPhraseLetsShorterWindowsBeTried) {
  const auto ds = link_data();
  EXPECT_EQ(find_links("iso talo", SeenSet{"iso talo"}, ds.dict()), (Links{{"talo", 4, 8}}));
}

TEST(LinksOfEntryTest, OneListPerMeaningAndTheHeadwordIsNotLinked) {
  const auto ds = link_data();
  const auto d = ds.dict();
  const std::vector<Sense> senses = {Sense{"noun", {"talo", "koiran", "koira"}}, Sense{"verb", {"", "iso talo"}}};
  // A meaning with no link, even an empty one, keeps its list, so the lists line up with the
  // meanings counted across both senses.
  EXPECT_EQ(links_of_entry("koira", senses, d),
            (std::vector<Links>{{{"talo", 0, 4}}, {{"koira", 0, 6}}, {}, {}, {{"iso talo", 0, 8}}}));
  // The seen set holds the headword unchanged: a capitalised one never hides a phrase.
  EXPECT_EQ(links_of_entry("Koira", senses, d)[2], (Links{{"koira", 0, 5}}));
  // A longer phrase that contains the headword is still linked.
  EXPECT_EQ(links_of_entry("talo", senses, d)[4], (Links{{"iso talo", 0, 8}}));
  EXPECT_EQ(links_of_entry("talo", senses, d)[0], Links{});
  EXPECT_TRUE(links_of_entry("talo", {}, d).empty());
}

}  // namespace
}  // namespace qm
