/*
 * Generates small datasets in memory and checks them from three sides: the sizes asked for in
 * Options, the statistics counted during generation, and what the loaders read back from the
 * finished files. The shape tests share one dataset, built by small() on first use, while the
 * determinism test generates its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "databuild/verify_data.h"
#include "dictionary/expansions.h"
#include "dictionary/links.h"
#include "dictionary/testing/fixture.h"
#include "format/multi_bin.h"
#include "synth/synthetic.h"

namespace qm::synthetic {
namespace {

// A small dataset of the same shape, loaded with the program's own loaders.
struct Loaded {
  Data data;
  testing::Dataset set;
};

// Built once and kept until the process ends. If generating or loading throws, the static stays
// unset and the next call tries again.
const Loaded& small() {
  static const Loaded* loaded = [] {
    Options o = Options::scaled(0.004);
    o.zstd_level = 1;
    // The files are loaded from this heap object, not from a temporary, so they live as long as
    // the set made from them.
    auto* l = new Loaded{generate(o), {}};
    const Files& f = l->data.files;
    auto set = testing::load_dataset(f);
    if (!set) throw std::runtime_error(set.error().report());
    l->set = std::move(*set);
    return l;
  }();
  return *loaded;
}

TEST(SyntheticTest, SameBytesFromTheSameSeedOtherBytesFromAnother) {
  Options o = Options::scaled(0.002);
  o.zstd_level = 1;
  const Data a = generate(o);
  const Data b = generate(o);
  EXPECT_EQ(a.files.glosses_fst, b.files.glosses_fst);
  EXPECT_EQ(a.files.glosses_bin, b.files.glosses_bin);
  EXPECT_EQ(a.files.inflections_fst, b.files.inflections_fst);
  EXPECT_EQ(a.files.multi_bin, b.files.multi_bin);
  o.seed += 1;
  EXPECT_NE(generate(o).files.glosses_fst, a.files.glosses_fst);
}

TEST(SyntheticTest, RecordsHaveTheShapeAsked) {
  const Loaded& l = small();
  // Must use the same factor as small(), which does not keep its Options.
  const Options o = Options::scaled(0.004);
  // Exact because the last record fills what remains. With 623 bytes remaining, 620 are left for
  // meanings: a text of 616 would strand 2 bytes, so it takes 615 plus 2 of overhead, and the last
  // 3 hold a one-byte meaning.
  EXPECT_EQ(l.data.stats.body_size, o.body_bytes);
  EXPECT_EQ(l.set.glosses.body().size(), o.body_bytes);
  ASSERT_EQ(l.set.morphology.headword_count(), o.headwords);
  EXPECT_EQ(l.data.stats.longest_headword, 90u);
  EXPECT_EQ(l.data.stats.max_meaning, 616u);
  std::size_t one_sense = 0;
  for (const std::string& w : l.data.headwords) {
    const auto entry = l.set.glosses.entry(w);
    ASSERT_TRUE(entry.has_value()) << w;
    ASSERT_GE(entry->senses.size(), 1u);
    ASSERT_LE(entry->senses.size(), 5u);
    one_sense += entry->senses.size() == 1 ? 1 : 0;
    for (const Sense& s : entry->senses) {
      ASSERT_GE(s.meanings.size(), 1u);
      // One ordinary record of several senses is given a sense of 25; other drawn counts stop at
      // 12. The last record may hold up to 255, so this also needs the body nearly full when that
      // record starts.
      ASSERT_LE(s.meanings.size(), 25u);
    }
  }
  EXPECT_EQ(one_sense, o.headwords - o.multi_sense_records);
}

TEST(SyntheticTest, FormsAndMultiEntries) {
  const Loaded& l = small();
  const Options o = Options::scaled(0.004);
  const auto& st = l.data.stats;
  EXPECT_NEAR(static_cast<double>(st.form_count), static_cast<double>(o.forms), 0.002 * static_cast<double>(o.forms));
  EXPECT_NEAR(static_cast<double>(st.multi_count), static_cast<double>(o.multi_entries), 0.05 * static_cast<double>(o.multi_entries));
  EXPECT_NEAR(static_cast<double>(st.self_in_multi), static_cast<double>(o.self_in_multi),
              0.02 * static_cast<double>(o.self_in_multi));
  EXPECT_EQ(st.longest_form, 90u);
  // Only the 101st multi entry is widened to 35 ids, so a much smaller scale factor would fail
  // here.
  EXPECT_EQ(st.max_multi_ids, 35u);
  EXPECT_EQ(l.set.morphology.fst().key_count, st.form_count);
  // Every headword is a form of itself, as its single base id or as one of
  // several in a multi entry.
  std::size_t own_form = 0, own_in_multi = 0;
  for (const std::string& w : l.data.headwords) {
    const auto bases = l.set.morphology.bases_of(w);
    if (std::find(bases.begin(), bases.end(), w) == bases.end()) continue;
    ++own_form;
    own_in_multi += bases.size() > 1 ? 1 : 0;
  }
  EXPECT_EQ(own_form, o.headwords);
  EXPECT_EQ(st.self_forms, own_form);
  EXPECT_EQ(st.self_in_multi, own_in_multi);
  // And the data build's own check reads the files back whole.
  const auto report = databuild::verify_data_files(l.data.files.view());
  ASSERT_TRUE(report.has_value()) << report.error().report();
  EXPECT_EQ(report->headwords, o.headwords);
  EXPECT_EQ(report->forms, st.form_count);
  // Multi entries list 2 to 35 ids in ascending order.
  const auto index = parse_multi_header(l.data.files.multi_bin);
  ASSERT_TRUE(index.has_value());
  ASSERT_EQ(index->offsets.size(), st.multi_count);
  for (std::uint32_t j = 0; j < index->offsets.size(); ++j) {
    const auto ids = multi_entry_ids(index->body, index->offsets, j);
    ASSERT_TRUE(ids.has_value());
    ASSERT_GE(ids->size(), 2u);
    ASSERT_LE(ids->size(), 35u);
    // Sorted order alone would accept 3, 7, 7; the search for equal neighbours rejects it.
    ASSERT_TRUE(std::is_sorted(ids->begin(), ids->end()) &&
                std::adjacent_find(ids->begin(), ids->end()) == ids->end());
  }
}

TEST(SyntheticTest, RichEntriesHaveLinksAndExpansions) {
  const Loaded& l = small();
  // Without this an empty list would pass the loop below unchecked.
  ASSERT_FALSE(l.data.rich.empty());
  const Dictionary dict = l.set.dict();
  for (const std::string& w : l.data.rich) {
    const auto entry = l.set.glosses.entry(w);
    ASSERT_TRUE(entry.has_value());
    std::vector<std::string> meanings;
    for (const Sense& s : entry->senses) meanings.insert(meanings.end(), s.meanings.begin(), s.meanings.end());
    std::size_t links = 0, expansions = 0;
    for (const auto& list : links_of_entry(w, entry->senses, dict)) links += list.size();
    for (const auto& list : expand_entry(w, meanings, dict)) expansions += list.size();
    // A rich entry has five senses of at least three meanings, so 15 or more texts in which to
    // find ten links.
    EXPECT_GE(links, 10u) << w;
    EXPECT_GE(expansions, 10u) << w;
  }
}

}  // namespace
}  // namespace qm::synthetic
