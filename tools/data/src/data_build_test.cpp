#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "databuild/data_tables.h"
#include "databuild/verify_data.h"
#include "databuild/write_data.h"
#include "format/glosses_bin.h"
#include "format/multi_bin.h"
#include "fst/fst.h"

namespace qm::databuild {
namespace {

// Headwords in byte order: upper case before lower case, ASCII before ä.
constexpr std::string_view GLOSSES =
    "pos\tnoun\tnum\tverb\n"
    "Kuusi\t1\t0\t1\tKuusi\n"
    "kuusi\t2\t0\t2\tspruce\tsix o'clock\t1\t1\tsix\n"
    "kuusia\t1\t2\t1\tto make spruce\n"
    "ääni\t1\t0\t1\tsound, voice\n";

constexpr std::string_view FORMS =
    "kuusen\tkuusi\n"
    "kuudessa\tkuusi\n"
    "kuusia\tkuusi\n"   // also a headword of its own
    "Kuusessa\tKuusi\n"
    "kuusen\tkuusi\n"   // a repeated pair counts once
    "äänessä\tääni\n"
    "kuusia\tkuusia\n";

GlossTable table() {
  auto t = parse_glosses_tsv(GLOSSES);
  EXPECT_TRUE(t.has_value()) << (t ? "" : t.error().report());
  return *t;
}

TEST(DataTables, ParsesGlossesAndForms) {
  const GlossTable t = table();
  EXPECT_THAT(t.pos_names, testing::ElementsAre("noun", "num", "verb"));
  EXPECT_THAT(t.headwords, testing::ElementsAre("Kuusi", "kuusi", "kuusia", "ääni"));
  ASSERT_EQ(t.senses[1].size(), 2u);
  EXPECT_EQ(t.senses[1][0].pos_idx, 0);
  EXPECT_THAT(t.senses[1][0].meanings, testing::ElementsAre("spruce", "six o'clock"));
  EXPECT_EQ(t.senses[1][1].pos_idx, 1);
  auto pairs = parse_forms_tsv(FORMS, t);
  ASSERT_TRUE(pairs.has_value());
  ASSERT_EQ(pairs->size(), 7u);
  EXPECT_EQ((*pairs)[3], (FormPair{"Kuusessa", 0}));
}

TEST(DataTables, RefusesBadInput) {
  const std::string_view bad_glosses[] = {
      "",                                       // no part-of-speech line
      "noun\n",                                 // not the part-of-speech line
      "pos\tnoun\nb\t1\t0\t1\tx\na\t1\t0\t1\ty\n",  // out of order
      "pos\tnoun\na\t1\t0\t1\tx\na\t1\t0\t1\ty\n",  // repeated
      "pos\tnoun\na\t1\t1\t1\tx\n",             // pos index out of range
      "pos\tnoun\na\t1\t0\t2\tx\n",             // meanings cut short
      "pos\tnoun\na\t1\t0\t1\tx\textra\n",      // fields left over
      "pos\tnoun\na\t256\n",                    // more senses than a record holds
      "pos\tnoun\n\xff\t1\t0\t1\tx\n",          // not UTF-8
  };
  for (std::string_view text : bad_glosses) EXPECT_FALSE(parse_glosses_tsv(text).has_value()) << text;
  const GlossTable t = table();
  EXPECT_FALSE(parse_forms_tsv("kuusen\tkuuset\n", t).has_value());  // no such headword
  EXPECT_FALSE(parse_forms_tsv("kuusen\n", t).has_value());
  EXPECT_FALSE(parse_forms_tsv("\xc3\tkuusi\n", t).has_value());
}

TEST(DataFiles, BuildAndReadBack) {
  const GlossTable t = table();
  auto pairs = parse_forms_tsv(FORMS, t);
  ASSERT_TRUE(pairs.has_value());
  auto files = build_data_files(t, *pairs, 3);
  ASSERT_TRUE(files.has_value()) << files.error().report();
  EXPECT_EQ(files->headwords, 4u);
  // Kuusessa Kuusi kuudessa kuusen kuusi kuusia ääni äänessä
  EXPECT_EQ(files->forms, 8u);
  EXPECT_EQ(files->multi_entries, 1u);

  auto report = verify_data_files(files->view(), &t, &*pairs);
  ASSERT_TRUE(report.has_value()) << report.error().report();
  EXPECT_EQ(report->forms, 8u);
  EXPECT_EQ(report->max_bases, 2u);

  // Records back to back in key order, offsets in glosses.fst.
  auto gfst = fst::Fst::open(files->glosses_fst);
  ASSERT_TRUE(gfst.has_value());
  EXPECT_EQ(gfst->get("Kuusi"), 0u);
  EXPECT_EQ(gfst->get("kuusi"), 1u + 2 + 2 + 5);  // where Kuusi's record ends

  // kuusia is a form of kuusi (id 1) and of itself (id 2): one multi entry.
  auto ifst = fst::Fst::open(files->inflections_fst);
  ASSERT_TRUE(ifst.has_value());
  EXPECT_EQ(ifst->get("kuusen"), 1u);
  EXPECT_EQ(ifst->get("ääni"), 3u);
  const auto multi_value = ifst->get("kuusia");
  ASSERT_TRUE(multi_value.has_value());
  EXPECT_EQ(*multi_value, MULTI_FLAG | 0u);
  auto multi = parse_multi_header(files->multi_bin);
  ASSERT_TRUE(multi.has_value());
  auto ids = multi_entry_ids(multi->body, multi->offsets, 0);
  ASSERT_TRUE(ids.has_value());
  EXPECT_THAT(*ids, testing::ElementsAre(1u, 2u));

  // The same input gives the same bytes.
  auto again = build_data_files(t, *pairs, 3);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->inflections_fst, files->inflections_fst);
  EXPECT_EQ(again->glosses_bin, files->glosses_bin);
}

TEST(DataFiles, VerifyCatchesMismatches) {
  const GlossTable t = table();
  auto pairs = parse_forms_tsv(FORMS, t);
  ASSERT_TRUE(pairs.has_value());
  auto files = build_data_files(t, *pairs, 3);
  ASSERT_TRUE(files.has_value());

  // Tables that say more than the files hold.
  GlossTable other = t;
  other.senses[3][0].meanings[0] = "noise";
  EXPECT_FALSE(verify_data_files(files->view(), &other, nullptr).has_value());
  std::vector<FormPair> more = *pairs;
  more.push_back({"kuusissa", 1});
  EXPECT_FALSE(verify_data_files(files->view(), &t, &more).has_value());
  std::vector<FormPair> fewer(pairs->begin(), pairs->begin() + 2);
  EXPECT_FALSE(verify_data_files(files->view(), &t, &fewer).has_value());

  // A headword that is not a form of itself: inflections built for other words.
  GlossTable extra = t;
  extra.headwords.push_back("öljy");
  extra.senses.push_back({StoredSense{0, {"oil"}}});
  auto wider = build_data_files(extra, {}, 3);
  ASSERT_TRUE(wider.has_value());
  FileBytes mixed = wider->view();
  mixed.inflections_fst = files->inflections_fst;
  mixed.multi_bin = files->multi_bin;
  EXPECT_FALSE(verify_data_files(mixed).has_value());

  // Base ids beyond the headwords: inflections of a larger table.
  FileBytes narrow = files->view();
  auto small = build_data_files(GlossTable{t.pos_names, {"Kuusi"}, {t.senses[0]}}, {}, 3);
  ASSERT_TRUE(small.has_value());
  narrow.glosses_fst = small->glosses_fst;
  narrow.glosses_bin = small->glosses_bin;
  EXPECT_FALSE(verify_data_files(narrow).has_value());
}

}  // namespace
}  // namespace qm::databuild
