#include "inflections.h"

#include <algorithm>

namespace qm::synthetic {

namespace {

// Multi entries that one paired -minen noun brings, at most its every form.
constexpr std::size_t kPairForms = 150;

// Paradigm and ending count of every headword, the counts summing to forms.
// A headword takes its paradigm whole, or only whole tiers of it (its
// singular, or its cases without possessive forms), or only itself, so that
// headwords of one paradigm share their endings (and the map its subtrees).
// The paired -minen nouns take paired_forms forms between them, and their
// verbs every form.
std::vector<Inflection> plan_counts(Rng& rng, const Lexicon& lex, std::size_t forms, std::size_t paired_forms) {
  const std::size_t n = lex.words.size();
  std::vector<Inflection> out(n);
  std::vector<std::uint8_t> level(n, 0);
  std::vector<std::uint8_t> top(n, 0);  // highest level allowed
  std::vector<bool> fixed(n, false);    // not moved by the steering
  auto size_at = [&](std::size_t i, std::size_t l) {
    return static_cast<long long>(lex.paradigms[out[i].paradigm].levels[l]);
  };
  for (std::size_t i = 0; i < n; ++i) {
    out[i].paradigm = lex.lexemes[i].paradigm;
    const auto& levels = lex.paradigms[out[i].paradigm].levels;
    top[i] = static_cast<std::uint8_t>(std::min<std::size_t>(levels.size() - 1, lex.lexemes[i].max_level));
  }
  long long total = 0;
  {
    std::vector<std::uint32_t> nouns;
    for (std::uint32_t i = 0; i < n; ++i)
      if (lex.lexemes[i].paired && lex.lexemes[i].kind == Kind::Noun) nouns.push_back(i);
    long long left = static_cast<long long>(paired_forms);
    for (std::size_t k = 0; k < nouns.size(); ++k) {
      const std::uint32_t i = nouns[k];
      const std::uint32_t v = lex.lexemes[i].parent;
      level[v] = top[v];
      fixed[v] = fixed[i] = true;
      total += size_at(v, level[v]);
      // The rest spread evenly over the nouns still to come.
      const long long share = left / static_cast<long long>(nouns.size() - k);
      out[i].count = static_cast<std::uint16_t>(std::clamp<long long>(share, 1, size_at(i, top[i])));
      left -= out[i].count;
      total += out[i].count;
    }
  }
  // The share of headwords that take every form, the others taking only
  // themselves (most) or a part of their paradigm.
  constexpr double kPartial = 0.1;
  double full_sum = 0, partial_sum = 0, free_count = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (fixed[i]) continue;
    const auto& levels = lex.paradigms[out[i].paradigm].levels;
    free_count += 1;
    full_sum += static_cast<double>(size_at(i, top[i]));
    double mean = 0;
    for (std::size_t l = 0; l < top[i]; ++l) mean += static_cast<double>(levels[l]);
    partial_sum += top[i] > 0 ? mean / top[i] : 1.0;
  }
  const double target = static_cast<double>(forms) - static_cast<double>(total);
  const double base = kPartial * partial_sum + (1 - kPartial) * free_count;
  const double q = std::clamp((target - base) / std::max(1.0, (1 - kPartial) * (full_sum - free_count)), 0.0,
                              1.0 - kPartial);
  for (std::size_t i = 0; i < n; ++i) {
    if (fixed[i]) continue;
    const double r = rng.unit();
    if (r < q) level[i] = top[i];
    else if (r < q + kPartial && top[i] > 0) level[i] = static_cast<std::uint8_t>(rng.below(top[i]));
    total += size_at(i, level[i]);
  }
  // Steer the sum to the target by moving headwords between levels, then let
  // a few headwords take the remainder.
  long long diff = static_cast<long long>(forms) - total;
  for (std::size_t tries = 0; diff != 0 && tries < 50 * n + 100; ++tries) {
    const std::size_t i = rng.below(n);
    if (fixed[i]) continue;
    if (diff > 0 && level[i] < top[i]) {
      const long long d = size_at(i, level[i] + 1u) - size_at(i, level[i]);
      if (d <= diff) ++level[i], diff -= d;
    } else if (diff < 0 && level[i] > 0) {
      const long long d = size_at(i, level[i]) - size_at(i, level[i] - 1u);
      if (d <= -diff) --level[i], diff += d;
    }
  }
  for (std::size_t i = 0; i < n; ++i)
    if (!fixed[i] || lex.lexemes[i].kind == Kind::Verb) out[i].count = static_cast<std::uint16_t>(size_at(i, level[i]));
  for (std::size_t i = 0; i < n && diff != 0; ++i) {
    if (fixed[i]) continue;
    const long long room = diff > 0 ? size_at(i, top[i]) - out[i].count : 1 - out[i].count;
    const long long step = diff > 0 ? std::min(diff, room) : std::max(diff, room);
    out[i].count = static_cast<std::uint16_t>(out[i].count + step);
    diff -= step;
  }
  return out;
}

// Words that happen to share forms make fewer forms and more multi entries
// than the plan, and put more headwords into multi entries: counted once over
// all forms, as many listed forms as there are headwords too many in multi
// entries stand alone (each one multi entry fewer), the paired nouns take
// fewer forms (each one multi entry fewer, the same forms) and other
// headwords more or fewer, so that all three come to their targets.
void balance(Rng& rng, const Lexicon& lex, InflectionPlan& plan, const Options& o) {
  std::vector<Inflection>& inflections = plan.inflections;
  long long distinct = 0, multi = 0, self_multi = 0;
  std::vector<std::uint32_t> lone;  // listed forms that no other headword makes
  merge_forms(lex.words, inflections, lex.paradigms, MAX_KEY_BYTES, [&](const MergedForm& f) {
    ++distinct;
    const bool listed = f.ids.size() == 1 && lex.lexemes[f.ids[0]].making == Making::FormOf;
    if (f.ids.size() > 1 || listed) {
      ++multi;
      if (f.self) ++self_multi;
    }
    if (listed) lone.push_back(f.ids[0]);
  });
  const std::size_t n = lex.words.size();
  // The words the standing-alone forms are forms of keep their counts, so
  // that they do not come to make those forms.
  std::vector<bool> kept(n, false);
  const std::size_t over = static_cast<std::size_t>(
      std::clamp<long long>(self_multi - static_cast<long long>(o.self_in_multi), 0, static_cast<long long>(lone.size())));
  for (std::size_t k = 0; k < over; ++k) {
    const std::uint32_t i = lone[k * lone.size() / over];
    plan.alone[i] = true;
    kept[lex.lexemes[i].parent] = true;
  }
  multi -= static_cast<long long>(over);
  auto full = [&](std::size_t i) {
    const Paradigm& p = lex.paradigms[inflections[i].paradigm];
    return static_cast<long long>(p.levels[std::min<std::size_t>(p.levels.size() - 1, lex.lexemes[i].max_level)]);
  };
  std::vector<std::uint32_t> nouns;
  for (std::uint32_t i = 0; i < n; ++i)
    if (lex.lexemes[i].paired && lex.lexemes[i].kind == Kind::Noun) nouns.push_back(i);
  long long extra = multi - static_cast<long long>(o.multi_entries);
  for (std::size_t k = 0; k < nouns.size() && extra != 0; ++k) {
    Inflection& inf = inflections[nouns[k]];
    const long long share = extra / static_cast<long long>(nouns.size() - k);
    const long long step = std::clamp<long long>(share, inf.count - full(nouns[k]), inf.count - 1);
    inf.count = static_cast<std::uint16_t>(inf.count - step);
    extra -= step;
  }
  long long missing = static_cast<long long>(o.forms) - distinct;
  for (std::size_t tries = 0; missing != 0 && tries < 20 * n + 100; ++tries) {
    const std::size_t i = rng.below(n);
    if (lex.lexemes[i].paired || lex.lexemes[i].making == Making::FormOf || kept[i]) continue;
    Inflection& inf = inflections[i];
    const long long step = std::clamp<long long>(missing, 1 - inf.count, full(i) - inf.count);
    inf.count = static_cast<std::uint16_t>(inf.count + step);
    missing -= step;
  }
}

}  // namespace

MultiPlan plan_multi(const Options& o) {
  MultiPlan plan;
  const std::size_t self = std::min(o.self_in_multi, o.multi_entries);
  plan.paired_forms = o.multi_entries - self;
  if (plan.paired_forms > 0) plan.pairs = std::max<std::size_t>(1, (plan.paired_forms + kPairForms / 2) / kPairForms);
  // Each pair's noun is one of the headwords in a multi entry, beside the
  // listed forms.
  plan.listed_forms = self > plan.pairs ? self - plan.pairs : 0;
  return plan;
}

InflectionPlan inflect(Rng& rng, const Lexicon& lex, const Options& o, const MultiPlan& multi) {
  // The paired nouns' forms are forms of their verbs too: they come on top.
  const std::size_t paired = multi.paired_forms + multi.pairs;
  InflectionPlan plan{plan_counts(rng, lex, o.forms + paired, paired), std::vector<bool>(lex.words.size(), false)};
  balance(rng, lex, plan, o);
  return plan;
}

}  // namespace qm::synthetic
