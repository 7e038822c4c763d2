// Both prefix searches checked against a sorted map of the keys over random
// small datasets: keys that are not UTF-8 and forms without base words are
// skipped and do not count toward the limit; rows come in byte order.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "dictionary/glosses.h"
#include "dictionary/morphology.h"
#include "dictionary/testing/fixture.h"
#include "format/multi_bin.h"

namespace qm {
namespace {

using testing::DatasetBuilder;

const std::vector<std::string> kPieces = {"k", "ka", "a", "A", "\xC3\xA4", "z", "\xC3", "\xFF", "\xE2\x80\x9D", "kk"};

std::string random_key(std::mt19937_64& rng, bool utf8_only) {
  std::string k;
  const std::size_t n = 1 + rng() % 4;
  while (k.size() < n || (utf8_only && !utf8::is_valid(k))) {
    k += kPieces[rng() % kPieces.size()];
    if (k.size() > 12) k.clear();
  }
  return k;
}

// Queries: prefixes of keys (whole keys too, and cut inside a character) and
// random ones.
std::vector<std::string> queries(std::mt19937_64& rng, const std::set<std::string>& keys) {
  std::vector<std::string> out = {"k", "\xC3", "ka"};
  for (const std::string& k : keys) {
    if (rng() % 3 == 0) out.push_back(k.substr(0, 1 + rng() % k.size()));
  }
  for (int i = 0; i < 5; ++i) out.push_back(random_key(rng, false));
  return out;
}

TEST(PrefixSearchReferenceTest, GlossesMatchSortedKeys) {
  std::mt19937_64 rng(5);
  for (int round = 0; round < 60; ++round) {
    DatasetBuilder b;
    std::map<std::string, std::uint64_t> keys;
    const std::size_t count = 1 + rng() % 30;
    while (keys.size() < count) {
      const std::string k = random_key(rng, false);
      const std::uint64_t v = rng() % 3 == 0 ? rng() : rng() % 1000;
      keys[k] = v;
      b.headword_value(k, v);
    }
    const auto files = b.files();
    // Loaded alone: the headword list of the inflection index refuses such keys.
    const auto g = Glosses::load(files.glosses_fst, files.glosses_bin);
    ASSERT_TRUE(g) << g.error().report();
    std::set<std::string> key_set;
    for (const auto& [k, v] : keys) key_set.insert(k);
    for (const std::string& q : queries(rng, key_set)) {
      for (std::size_t limit : {std::size_t{1}, std::size_t{2}, std::size_t{5}, SEARCH_LIMIT}) {
        std::vector<HeadwordRow> want;
        for (auto it = keys.lower_bound(q); it != keys.end() && it->first.starts_with(q); ++it) {
          if (want.size() == limit) break;
          if (utf8::is_valid(it->first)) want.push_back({it->first, it->second});
        }
        EXPECT_EQ(g->prefix_search(q, limit), want) << "query [" << q << "] limit " << limit;
      }
    }
  }
}

TEST(PrefixSearchReferenceTest, InflectionsMatchSortedForms) {
  std::mt19937_64 rng(6);
  for (int round = 0; round < 60; ++round) {
    DatasetBuilder b;
    std::set<std::string> heads;
    const std::size_t head_count = 1 + rng() % 6;
    while (heads.size() < head_count) heads.insert(random_key(rng, true));
    for (const std::string& h : heads) b.headword(h, {});
    const std::vector<std::string> head_list(heads.begin(), heads.end());
    const auto n = static_cast<std::uint32_t>(head_list.size());

    // form -> its base words, or none when they do not decode or are none
    std::map<std::string, std::optional<std::vector<std::string>>> forms;
    const std::size_t form_count = 1 + rng() % 30;
    while (forms.size() < form_count) {
      const std::string f = random_key(rng, false);
      if (forms.contains(f)) continue;
      std::vector<std::uint32_t> ids(rng() % 4);
      for (auto& id : ids) id = static_cast<std::uint32_t>(rng() % (n + 1));  // n is out of range
      const bool multi = ids.size() != 1 || rng() % 2 == 0;
      std::uint64_t value = multi ? (MULTI_FLAG | b.multi_entry(ids)) : ids[0];
      if (rng() % 5 == 0) value |= std::uint64_t{rng() % 7 + 1} << 32;  // ignored high bits
      if (rng() % 15 == 0) value = MULTI_FLAG | 5000;                     // no such entry
      b.form_value(f, value);
      std::optional<std::vector<std::string>> bases = std::vector<std::string>{};
      if ((value & 0xFFFFFFFFu) == (MULTI_FLAG | 5000)) bases.reset();
      for (const std::uint32_t id : ids) {
        if (!bases) break;
        if (id >= n) {
          bases.reset();
        } else {
          bases->push_back(head_list[id]);
        }
      }
      if (bases && bases->empty()) bases.reset();
      forms[f] = bases;
    }
    const auto ds = b.build();
    std::set<std::string> form_set;
    for (const auto& [f, bases] : forms) form_set.insert(f);
    for (const std::string& q : queries(rng, form_set)) {
      for (std::size_t limit : {std::size_t{1}, std::size_t{2}, std::size_t{5}, SEARCH_LIMIT}) {
        std::vector<std::pair<std::string, std::vector<std::string>>> want;
        for (auto it = forms.lower_bound(q); it != forms.end() && it->first.starts_with(q); ++it) {
          if (want.size() == limit) break;
          if (it->second && utf8::is_valid(it->first)) want.emplace_back(it->first, *it->second);
        }
        std::vector<std::pair<std::string, std::vector<std::string>>> got;
        for (const InflectionRow& row : ds.morphology.prefix_search(q, limit)) {
          got.emplace_back(row.form, std::vector<std::string>(row.bases.begin(), row.bases.end()));
        }
        EXPECT_EQ(got, want) << "query [" << q << "] limit " << limit;
      }
    }
    // Exact lookups give the same base words, and none for a skipped form.
    for (const auto& [f, bases] : forms) {
      const auto words = ds.morphology.bases_of(f);
      const std::vector<std::string> got(words.begin(), words.end());
      EXPECT_EQ(got, bases ? *bases : std::vector<std::string>{}) << f;
    }
  }
}

}  // namespace
}  // namespace qm
