#include "synth/synthetic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "format/multi_bin.h"
#include "format/writers.h"
#include "fst/builder.h"
#include "headwords.h"
#include "forms.h"
#include "records.h"
#include "rng.h"

namespace qm::synthetic {

namespace {

template <typename T>
T or_throw(Result<T> r) {
  if (!r) throw std::runtime_error(r.error().report());
  return std::move(*r);
}

void insert_or_throw(fst::FstBuilder& builder, std::string_view key, std::uint64_t value) {
  if (auto ok = builder.insert(key, value); !ok) throw std::runtime_error(ok.error().message());
}

bool has_front_vowels(const std::string& w) {
  const bool front = w.find("ä") != std::string::npos || w.find("ö") != std::string::npos || w.find('y') != std::string::npos;
  const bool back = w.find_first_of("aou") != std::string::npos;
  return front && !back;
}

// Paradigm and suffix count of every headword, the counts summing to forms.
// Counts come from a few levels, so that many headwords share their suffix
// set (and the map its subtrees), as real paradigms do.
std::vector<Inflection> make_inflections(Rng& rng, const std::vector<std::string>& hw,
                                         const std::vector<Paradigm>& paradigms, std::size_t forms) {
  static constexpr std::array<int, 13> kLevels = {1, 6, 15, 30, 50, 75, 100, 130, 160, 200, 234, 320, 505};
  std::vector<Inflection> out(hw.size());
  std::vector<std::uint8_t> level(hw.size(), 0);
  std::vector<std::uint8_t> top(hw.size(), 0);  // highest level allowed
  const double mean = hw.empty() ? 1.0 : static_cast<double>(forms) / static_cast<double>(hw.size());
  const double sigma = 0.8;
  const double mu = std::log(std::max(mean, 1.0)) - sigma * sigma / 2;
  long long total = 0;
  for (std::size_t i = 0; i < hw.size(); ++i) {
    const std::string& h = hw[i];
    const bool verbal = (h.ends_with("a") || h.ends_with("ä")) && rng.chance(0.4);
    const std::size_t copy = rng.below(2);
    Inflection& inf = out[i];
    inf.paradigm = static_cast<std::uint16_t>(copy * 4 + (verbal ? 2 : 0) + (has_front_vowels(h) ? 1 : 0));
    const bool affix = h.starts_with("-") || h.ends_with("-");
    const auto size = static_cast<int>(paradigms[inf.paradigm].suffixes.size());
    while (!affix && top[i] + 1u < kLevels.size() && kLevels[top[i] + 1u] <= size) ++top[i];
    const double z = std::sqrt(-2.0 * std::log(1.0 - rng.unit())) * std::cos(6.283185307179586 * rng.unit());
    const double n = std::exp(mu + sigma * z);
    while (level[i] < top[i] && std::abs(kLevels[level[i] + 1u] - n) < std::abs(kLevels[level[i]] - n)) ++level[i];
    total += kLevels[level[i]];
  }
  // Steer the sum to the target by moving headwords between levels, then let
  // one headword take the remainder.
  long long diff = static_cast<long long>(forms) - total;
  for (std::size_t tries = 0; diff != 0 && tries < 50 * hw.size() + 100; ++tries) {
    const std::size_t i = rng.below(hw.size());
    if (diff > 0 && level[i] < top[i]) {
      const long long d = kLevels[level[i] + 1u] - kLevels[level[i]];
      if (d <= diff) ++level[i], diff -= d;
    } else if (diff < 0 && level[i] > 0) {
      const long long d = kLevels[level[i]] - kLevels[level[i] - 1u];
      if (d <= -diff) --level[i], diff += d;
    }
  }
  for (std::size_t i = 0; i < hw.size(); ++i) out[i].count = static_cast<std::uint16_t>(kLevels[level[i]]);
  for (std::size_t i = 0; i < hw.size() && diff != 0; ++i) {
    const int room = diff > 0 ? kLevels[top[i]] - out[i].count : 1 - out[i].count;
    const long long step = diff > 0 ? std::min<long long>(diff, room) : std::max<long long>(diff, room);
    out[i].count = static_cast<std::uint16_t>(out[i].count + step);
    diff -= step;
  }
  // One headword is not a form of itself.
  if (!hw.empty()) out[hw.size() / 2].self = false;
  return out;
}

std::vector<std::uint8_t> build_glosses(Rng& rng, const Options& o, const std::vector<std::string>& hw,
                                        const MeaningWriter& writer, Data& data, std::vector<std::uint8_t>& fst) {
  const std::size_t n = hw.size();
  // Which records have several senses, and which of them are rich.
  std::vector<std::uint8_t> kind(n, 0);  // 0 one sense, 1 several, 2 rich
  // The last record fills the body to its size with one sense, so it is
  // left out here.
  std::size_t multi = std::min(o.multi_sense_records, n - 1);
  for (std::size_t placed = 0; placed < multi;) {
    const std::size_t i = rng.below(n - 1);
    if (kind[i] == 0) kind[i] = 1, ++placed;
  }
  for (std::size_t placed = 0, tries = 0; placed < std::min(o.rich_entries, multi) && tries < 100 * n; ++tries) {
    const std::size_t i = rng.below(n - 1);
    const bool lower = hw[i].find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ -") == std::string::npos;
    if (kind[i] == 1 && lower) kind[i] = 2, ++placed;
  }
  std::vector<std::uint8_t> body;
  body.reserve(o.body_bytes + 4096);
  fst::FstBuilder builder;
  bool planted_longest = false;
  bool planted_widest = false;
  std::size_t rich_left = 0;
  for (auto k : kind) rich_left += k == 2 ? 1 : 0;
  double rich_size = 3300;  // running estimate of a rich record's size
  std::size_t rich_made = 0, rich_bytes = 0;
  for (std::size_t i = 0; i < n; ++i) {
    std::vector<StoredSense> senses;
    const double remaining = static_cast<double>(o.body_bytes) - static_cast<double>(body.size());
    // The records before the last aim a little short; the last one fills the
    // body to its exact size with as many meanings as it needs.
    const double reserve = 2.0 * static_cast<double>(MAX_MEANING_BYTES);
    const double average = std::max(
        8.0, (remaining - reserve - static_cast<double>(rich_left) * rich_size) /
                 static_cast<double>(std::max<std::size_t>(1, n - i - rich_left)));
    if (i + 1 == n && remaining >= 6) {
      StoredSense sense{0, {}};
      auto left = static_cast<std::size_t>(remaining) - 3;  // sense count and sense head
      while (left >= 3 && sense.meanings.size() < 255) {
        const std::size_t text = std::min(left - 2, MAX_MEANING_BYTES);
        // Leave no remainder too small for one more meaning.
        const std::size_t rest = left - 2 - text;
        const std::size_t take = rest > 0 && rest < 3 ? text - (3 - rest) : text;
        sense.meanings.push_back(writer.meaning_of_length(rng, take, 0.05));
        left -= 2 + take;
      }
      senses.push_back(std::move(sense));
    } else if (kind[i] == 2) {
      data.rich.push_back(hw[i]);
      for (std::uint8_t s = 0; s < 5; ++s) {
        StoredSense sense{s, {}};
        const std::size_t k = rng.between(3, 8);
        for (std::size_t j = 0; j < k; ++j) {
          if (!planted_longest) {
            sense.meanings.push_back(writer.meaning_of_length(rng, MAX_MEANING_BYTES, 0.3));
            planted_longest = true;
          } else {
            sense.meanings.push_back(writer.meaning(rng, rng.between(60, 160), 0.3));
          }
        }
        senses.push_back(std::move(sense));
      }
    } else {
      const std::size_t s_count = kind[i] == 1 ? (rng.chance(0.7) ? 2 : rng.between(3, 5)) : 1;
      for (std::size_t s = 0; s < s_count; ++s) {
        StoredSense sense{random_pos(rng), {}};
        const double r = rng.unit();
        std::size_t k = r < 0.72 ? 1 : r < 0.88 ? 2 : r < 0.98 ? rng.between(3, 6) : rng.between(7, 12);
        if (!planted_widest && kind[i] == 1) k = 25, planted_widest = true;
        const double per = (average / static_cast<double>(s_count) - 2.0 - 2.0 * static_cast<double>(k)) /
                           static_cast<double>(k);
        for (std::size_t j = 0; j < k; ++j) {
          const double target = std::max(3.0, per * (0.4 + 1.2 * rng.unit()));
          sense.meanings.push_back(writer.meaning(rng, static_cast<std::size_t>(target), 0.08));
        }
        senses.push_back(std::move(sense));
      }
    }
    if (senses.size() == 1) ++data.stats.records_one_sense;
    for (const auto& s : senses)
      for (const auto& m : s.meanings) data.stats.max_meaning = std::max(data.stats.max_meaning, m.size());
    const std::size_t before = body.size();
    insert_or_throw(builder, hw[i], or_throw(append_gloss_record(body, senses)));
    if (kind[i] == 2 && i + 1 != n) {
      --rich_left;
      rich_bytes += body.size() - before;
      rich_size = static_cast<double>(rich_bytes) / static_cast<double>(++rich_made);
    }
  }
  data.stats.body_size = body.size();
  fst = builder.finish();
  return or_throw(write_glosses_bin(POS_NAMES, body, o.zstd_level));
}

// Extra base ids of an ambiguous headword's forms (always the same for one
// headword, as homographs share their partners).
std::vector<std::uint32_t> partners(std::uint64_t seed, std::uint32_t id, std::size_t headwords, bool widest) {
  Rng rng(seed ^ (0x2545f4914f6cdd1dull * (id + 1)));
  const double r = rng.unit();
  std::size_t extra = r < 0.9 ? 1 : r < 0.98 ? rng.between(2, 4) : rng.between(5, 20);
  if (widest) extra = 34;
  std::vector<std::uint32_t> ids{id};
  while (ids.size() < 1 + extra && ids.size() < headwords) {
    const auto other = static_cast<std::uint32_t>(rng.below(headwords));
    if (std::find(ids.begin(), ids.end(), other) == ids.end()) ids.push_back(other);
  }
  return ids;
}

// Multi entries come from forms that several headwords make, and from
// ambiguous headwords: their own form and a few of their short forms also
// belong to partner headwords. Keeping the other forms single-valued lets
// the map share their subtrees.
void build_inflections(const Options& o, Rng& rng, const std::vector<std::string>& hw,
                       const std::vector<Inflection>& inflections, const std::vector<Paradigm>& paradigms,
                       Data& data) {
  constexpr std::size_t kShort = 3;  // bytes of a suffix that may carry a multi entry
  const std::size_t self_target = std::min(o.self_in_multi, o.multi_entries);
  const std::size_t other_target = o.multi_entries - self_target;
  std::vector<bool> ambiguous(hw.size(), false);
  {
    std::vector<std::uint32_t> candidates;
    for (std::uint32_t i = 0; i < hw.size(); ++i)
      if (inflections[i].self) candidates.push_back(i);
    for (std::size_t k = 0; k < std::min(self_target, candidates.size()); ++k) {
      std::swap(candidates[k], candidates[k + rng.below(candidates.size() - k)]);
      ambiguous[candidates[k]] = true;
    }
  }
  // Short non-empty suffixes of every paradigm below each rank.
  std::vector<std::vector<std::uint32_t>> short_below(paradigms.size());
  for (std::size_t p = 0; p < paradigms.size(); ++p) {
    const Paradigm& par = paradigms[p];
    short_below[p].assign(par.by_rank.size() + 1, 0);
    for (std::size_t r = 0; r < par.by_rank.size(); ++r) {
      const std::string& suffix = par.suffixes[par.by_rank[r]];
      short_below[p][r + 1] = short_below[p][r] + (!suffix.empty() && suffix.size() <= kShort ? 1 : 0);
    }
  }
  std::size_t short_left = 0;
  for (std::uint32_t i = 0; i < hw.size(); ++i)
    if (ambiguous[i]) short_left += short_below[inflections[i].paradigm][inflections[i].count];

  fst::FstBuilder builder;
  std::vector<std::vector<std::uint32_t>> multi;
  multi.reserve(o.multi_entries + 1024);
  std::size_t forms_seen = 0, self_seen = 0, self_multi = 0, other_multi = 0;
  std::vector<std::uint32_t> ids;
  Stats& st = data.stats;
  merge_forms(hw, inflections, paradigms, MAX_KEY_BYTES, [&](const MergedForm& f) {
    ids.assign(f.ids.begin(), f.ids.end());
    if (ids.size() == 1 && ambiguous[ids[0]]) {
      const std::size_t suffix = f.form.size() - hw[ids[0]].size();
      bool make = f.self;
      if (!f.self && suffix <= kShort) {
        // Selection sampling over the short forms of ambiguous headwords.
        const std::size_t need = other_target > other_multi ? other_target - other_multi : 0;
        make = rng.unit() * static_cast<double>(std::max<std::size_t>(short_left, 1)) < static_cast<double>(need);
        if (short_left > 0) --short_left;
      }
      if (make) ids = partners(o.seed, ids[0], hw.size(), multi.size() == 100);
    }
    if (ids.size() > 35) ids.resize(35);
    std::uint64_t value;
    if (ids.size() == 1) {
      value = ids[0];
    } else {
      std::sort(ids.begin(), ids.end());
      value = MULTI_FLAG | static_cast<std::uint32_t>(multi.size());
      st.max_multi_ids = std::max(st.max_multi_ids, ids.size());
      multi.push_back(ids);
      (f.self ? self_multi : other_multi)++;
    }
    insert_or_throw(builder, f.form, value);
    st.longest_form = std::max(st.longest_form, f.form.size());
    ++forms_seen;
    if (f.self) ++self_seen;
  });
  st.form_count = forms_seen;
  st.self_forms = self_seen;
  st.self_in_multi = self_multi;
  st.multi_count = multi.size();
  data.files.inflections_fst = builder.finish();
  data.files.multi_bin = or_throw(write_multi_bin(multi));
}

}  // namespace

Options Options::scaled(double factor) {
  Options o;
  auto scale = [factor](std::size_t v) { return static_cast<std::size_t>(static_cast<double>(v) * factor); };
  o.headwords = std::max<std::size_t>(scale(o.headwords), 10);
  o.body_bytes = scale(o.body_bytes);
  o.multi_sense_records = scale(o.multi_sense_records);
  o.forms = scale(o.forms);
  o.multi_entries = scale(o.multi_entries);
  o.self_in_multi = scale(o.self_in_multi);
  o.rich_entries = std::max<std::size_t>(scale(o.rich_entries), 1);
  return o;
}

Data generate(const Options& o) {
  if (o.headwords < 2) throw std::invalid_argument("a synthetic dataset needs at least two headwords");
  Rng rng(o.seed);
  Data data;
  data.headwords = make_headwords(rng, o.headwords);
  const auto& hw = data.headwords;
  for (const auto& h : hw) data.stats.longest_headword = std::max(data.stats.longest_headword, h.size());
  const std::vector<Paradigm> paradigms = make_paradigms(rng);
  const std::vector<Inflection> inflections = make_inflections(rng, hw, paradigms, o.forms);
  const MeaningWriter writer(hw, inflections, paradigms);
  data.files.glosses_bin = build_glosses(rng, o, hw, writer, data, data.files.glosses_fst);
  build_inflections(o, rng, hw, inflections, paradigms, data);
  return data;
}

}  // namespace qm::synthetic
