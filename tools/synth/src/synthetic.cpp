#include "synth/synthetic.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "format/multi_bin.h"
#include "format/writers.h"
#include "fst/builder.h"
#include "forms.h"
#include "headwords.h"
#include "inflections.h"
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

std::vector<std::uint8_t> build_glosses(Rng& rng, const Options& o, const std::vector<std::string>& hw,
                                        const MeaningWriter& writer, Data& data, std::vector<std::uint8_t>& fst) {
  constexpr double kMention = 0.35;  // chance that a phrase added to a meaning mentions a headword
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
  // How far ordinary records come out longer than they aim (a meaning says at
  // least what its headword is), as a running mean: they aim that much lower.
  double excess = 0;
  for (std::size_t i = 0; i < n; ++i) {
    std::vector<StoredSense> senses;
    const double remaining = static_cast<double>(o.body_bytes) - static_cast<double>(body.size());
    // The records before the last aim a little short; the last one fills the
    // body to its exact size with as many meanings as it needs.
    const double reserve = 2.0 * static_cast<double>(MAX_MEANING_BYTES);
    const double share = (remaining - reserve - static_cast<double>(rich_left) * rich_size) /
                         static_cast<double>(std::max<std::size_t>(1, n - i - rich_left));
    const double average = std::max(8.0, share - excess);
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
          sense.meanings.push_back(
              writer.gloss(rng, static_cast<std::uint32_t>(i), static_cast<std::size_t>(target), j == 0, kMention));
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
    } else if (i + 1 != n) {
      excess += 0.002 * (static_cast<double>(body.size() - before) - average - excess);
    }
  }
  data.stats.body_size = body.size();
  fst = builder.finish();
  return or_throw(write_glosses_bin(POS_NAMES, body, o.zstd_level));
}

// Further base ids for the widest multi entry.
void widen(std::uint64_t seed, std::vector<std::uint32_t>& ids, std::size_t headwords, std::size_t size) {
  Rng rng(seed ^ 0x2545f4914f6cdd1dull);
  while (ids.size() < size && ids.size() < headwords) {
    const auto other = static_cast<std::uint32_t>(rng.below(headwords));
    if (std::find(ids.begin(), ids.end(), other) == ids.end()) ids.push_back(other);
  }
}

// Multi entries come from forms that several headwords make (a -minen noun
// and its verb, and words that happen to share forms), and from headwords
// that are inflected forms of other headwords, unless they stand alone.
void build_inflections(const Options& o, const Lexicon& lex, const InflectionPlan& plan, Data& data) {
  constexpr std::size_t kWidest = 35;  // ids of the widest multi entry, the 101st
  fst::FstBuilder builder;
  std::vector<std::vector<std::uint32_t>> multi;
  multi.reserve(o.multi_entries + 1024);
  std::size_t forms_seen = 0, self_seen = 0, self_multi = 0;
  std::vector<std::uint32_t> ids;
  Stats& st = data.stats;
  merge_forms(lex.words, plan.inflections, lex.paradigms, MAX_KEY_BYTES, [&](const MergedForm& f) {
    ids.assign(f.ids.begin(), f.ids.end());
    for (std::size_t k = 0, n = ids.size(); k < n; ++k) {
      const Lexeme& l = lex.lexemes[ids[k]];
      if (l.making == Making::FormOf && !plan.alone[ids[k]] &&
          std::find(ids.begin(), ids.end(), l.parent) == ids.end())
        ids.push_back(l.parent);
    }
    if (ids.size() > 1 && multi.size() == 100) widen(o.seed, ids, lex.words.size(), kWidest);
    if (ids.size() > kWidest) ids.resize(kWidest);
    std::uint64_t value;
    if (ids.size() == 1) {
      value = ids[0];
    } else {
      std::sort(ids.begin(), ids.end());
      value = MULTI_FLAG | static_cast<std::uint32_t>(multi.size());
      st.max_multi_ids = std::max(st.max_multi_ids, ids.size());
      multi.push_back(ids);
      if (f.self) ++self_multi;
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
  o.glosses_fst_bytes = scale(o.glosses_fst_bytes);
  o.glosses_bin_bytes = scale(o.glosses_bin_bytes);
  o.inflections_fst_bytes = scale(o.inflections_fst_bytes);
  return o;
}

Data generate(const Options& o) {
  if (o.headwords < 2) throw std::invalid_argument("a synthetic dataset needs at least two headwords");
  Rng rng(o.seed);
  Data data;
  const MultiPlan plan = plan_multi(o);
  const Lexicon lexicon = make_lexicon(rng, o.headwords, plan.listed_forms, plan.pairs);
  data.headwords = lexicon.words;
  const auto& hw = data.headwords;
  for (const auto& h : hw) data.stats.longest_headword = std::max(data.stats.longest_headword, h.size());
  const InflectionPlan inflections = inflect(rng, lexicon, o, plan);
  const MeaningWriter writer(lexicon, inflections.inflections);
  data.files.glosses_bin = build_glosses(rng, o, hw, writer, data, data.files.glosses_fst);
  build_inflections(o, lexicon, inflections, data);
  return data;
}

}  // namespace qm::synthetic
