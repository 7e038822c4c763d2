/*
 * Builds a made-up dictionary in memory, driven by one seeded number stream. Headwords are made
 * and sorted first, because their positions then serve as base ids. Gloss records are appended to
 * one body while the value for each headword is collected, and both are then turned into files.
 * Inflected forms come last: they are sorted, grouped by spelling and split into single and multi
 * values. Every random choice draws from the same generator, so adding, removing or reordering one
 * draw changes all data made after it. Errors returned by the builder and the writers surface as
 * std::runtime_error.
 */
#include "synthetic.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "format/multi_bin.h"
#include "format/writers.h"
#include "fst/builder.h"

namespace qm::synthetic {

namespace {

// A splitmix64 generator: the state advances by a fixed odd step and the output is a mix of it, so
// any seed works, including 0.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // n must not be 0, since it is the divisor.
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
  // Both ends are included: between(2, 4) gives 2, 3 or 4. Needs lo <= hi.
  std::size_t between(std::size_t lo, std::size_t hi) { return lo + below(hi - lo + 1); }
  // Keeps the top 53 bits, which a double holds exactly, and scales them to 0 up to but not
  // including 1. So p = 0 never passes and p = 1 always does.
  bool chance(double p) { return static_cast<double>(next() >> 11) * 0x1.0p-53 < p; }

 private:
  std::uint64_t state_;
};

// The empty strings are deliberate weights: 2 of 17 picks start the syllable with its vowel.
constexpr std::array<std::string_view, 17> kOnsets = {"k", "t", "p", "s", "h", "m", "n", "l", "r",
                                                      "v", "j", "", "", "kr", "st", "pl", "tr"};
constexpr std::array<std::string_view, 14> kVowels = {"a", "e", "i", "o", "u", "y", "ä", "ö",
                                                      "aa", "ei", "uo", "ie", "ää", "ai"};
// Three of the eight picks are empty, so 3/8 of syllables end in their vowel.
constexpr std::array<std::string_view, 8> kCodas = {"", "", "", "n", "s", "t", "l", "k"};
constexpr std::array<std::string_view, 12> kSuffixes = {"n", "t", "ssa", "sta", "lla", "lta",
                                                        "lle", "ksi", "na", "in", "ja", "ineen"};
constexpr std::array<std::string_view, 60> kEnglish = {
    "the",    "of",     "to",     "a",      "in",    "house",  "dog",    "water", "small",  "large",
    "to be",  "person", "that",   "which",  "is",    "used",   "for",    "kind",  "type",   "one",
    "who",    "make",   "something", "place", "time", "(of)",   "(figuratively)", "someone", "by", "with",
    "state",  "quality", "act",   "being",  "old",   "new",    "good",   "bad",   "tree",   "river",
    "road",   "city",   "work",   "worker", "an",    "and",    "or",     "not",   "very",   "form",
    "plural", "genitive", "singular", "of a", "part", "side",  "head",   "hand",  "field",  "stone"};

std::string syllable(Rng& rng) {
  std::string s(kOnsets[rng.below(kOnsets.size())]);
  s += kVowels[rng.below(kVowels.size())];
  s += kCodas[rng.below(kCodas.size())];
  return s;
}

std::string finnish_word(Rng& rng) {
  std::string w;
  const std::size_t n = rng.between(2, 4);
  for (std::size_t i = 0; i < n; ++i) w += syllable(rng);
  // w[0] exists because every syllable has a vowel. Only ASCII letters are raised; a word starting
  // with "ä" or "ö" begins with a UTF-8 lead byte outside a-z and stays as it is.
  if (rng.chance(0.01)) w[0] = static_cast<char>(w[0] >= 'a' && w[0] <= 'z' ? w[0] - 32 : w[0]);
  return w;
}

std::vector<std::string> make_headwords(Rng& rng, std::size_t count) {
  std::unordered_set<std::string> unique;
  unique.reserve(count * 2);
  std::vector<std::string> words;
  words.reserve(count);
  while (words.size() < count) {
    std::string w = finnish_word(rng);
    // The earlier word may itself be a phrase, so headwords of three or more words can arise.
    if (!words.empty() && rng.chance(0.05)) w = words[rng.below(words.size())] + " " + w;
    // The set takes a copy, leaving w intact for the move. A duplicate is dropped and the loop
    // draws again, so exactly count distinct words come out.
    if (unique.insert(w).second) words.push_back(std::move(w));
  }
  // std::string compares bytes as unsigned, which gives the ascending byte order that base ids
  // rely on. Sorting must precede any use of an index as an id.
  std::sort(words.begin(), words.end());
  return words;
}

// A meaning of the given number of words; some words name a headword or one
// of its forms.
std::string meaning(Rng& rng, const std::vector<std::string>& headwords, std::size_t words,
                    double mention) {
  std::string m;
  for (std::size_t i = 0; i < words; ++i) {
    if (i > 0) m += ' ';
    if (rng.chance(mention)) {
      const std::string& h = headwords[rng.below(headwords.size())];
      m += h;
      // Phrases get no suffix, matching generate, which makes suffixed forms for single words
      // only.
      if (h.find(' ') == std::string::npos && rng.chance(0.3)) m += kSuffixes[rng.below(kSuffixes.size())];
      if (rng.chance(0.2)) m += ',';
    } else {
      m += kEnglish[rng.below(kEnglish.size())];
    }
  }
  return m;
}

std::vector<std::uint8_t> build_fst(const std::vector<std::pair<std::string, std::uint64_t>>& pairs) {
  fst::FstBuilder builder;
  for (const auto& [key, value] : pairs) {
    if (auto ok = builder.insert(key, value); !ok) throw std::runtime_error(ok.error());
  }
  return builder.finish();
}

// Unwraps a Result by moving its value out, or throws with the error's report as the message.
template <typename T>
T or_throw(Result<T> r) {
  if (!r) throw std::runtime_error(r.error().report());
  return std::move(*r);
}

}  // namespace

Data generate(const Options& options) {
  Rng rng(options.seed);
  Data data;
  data.headwords = make_headwords(rng, options.headwords);
  const auto& hw = data.headwords;
  const std::vector<std::string> pos = {"noun", "verb",   "adj",    "name",   "adv",    "pron",
                                        "phrase", "num",  "intj",   "proverb", "suffix", "postp",
                                        "prefix", "conj", "character", "contraction", "prep", "det",
                                        "particle", "interfix", "symbol", "punct", "abbrev", "devlog"};

  // The target is capped at the number of headwords, as a set of distinct indexes could otherwise
  // never fill up. With no headwords the loop does not run, so below(0) is not reached. The set is
  // only asked for membership, so its iteration order cannot affect the data.
  std::unordered_set<std::size_t> rich;
  while (rich.size() < std::min(options.rich_entries, hw.size())) rich.insert(rng.below(hw.size()));

  std::vector<std::uint8_t> body;
  std::vector<std::pair<std::string, std::uint64_t>> gloss_keys;
  gloss_keys.reserve(hw.size());
  for (std::size_t i = 0; i < hw.size(); ++i) {
    std::vector<StoredSense> senses;
    if (rich.contains(i)) {
      data.rich.push_back(hw[i]);
      for (int s = 0; s < 5; ++s) {
        StoredSense sense{static_cast<std::uint8_t>(s), {}};
        for (int k = 0; k < 5; ++k) sense.meanings.push_back(meaning(rng, hw, rng.between(10, 40), 0.15));
        senses.push_back(std::move(sense));
      }
    } else {
      // Averages about 1.08 senses: 0.967 x 1 + 0.033 x 3.5.
      const std::size_t n = rng.chance(0.967) ? 1 : rng.between(2, 5);
      for (std::size_t s = 0; s < n; ++s) {
        // Index 0 also turns up in the uniform draw, so nouns get 0.6 + 0.4 / 24, about 62% of
        // senses. Two senses of one entry may share a part of speech.
        StoredSense sense{static_cast<std::uint8_t>(rng.chance(0.6) ? 0 : rng.below(pos.size())), {}};
        const std::size_t k = rng.chance(0.7) ? 1 : rng.between(2, 4);
        for (std::size_t j = 0; j < k; ++j) sense.meanings.push_back(meaning(rng, hw, rng.between(1, 6), 0.1));
        senses.push_back(std::move(sense));
      }
    }
    // The record is appended to body, and the returned value becomes the key's value in the map.
    gloss_keys.emplace_back(hw[i], or_throw(append_gloss_record(body, senses)));
  }
  data.body_size = body.size();
  data.files.glosses_fst = build_fst(gloss_keys);
  data.files.glosses_bin = or_throw(write_glosses_bin(pos, body, options.zstd_level));
  gloss_keys = {};
  body = {};

  // Forms: every headword is a form of itself; single words get suffixed
  // forms, some of which also belong to a second headword.
  std::vector<std::pair<std::string, std::uint32_t>> forms;
  forms.reserve(hw.size() * (options.forms_per_headword + 1));
  for (std::size_t i = 0; i < hw.size(); ++i) {
    const auto id = static_cast<std::uint32_t>(i);
    forms.emplace_back(hw[i], id);
    if (hw[i].find(' ') != std::string::npos) continue;
    for (std::size_t k = 0; k < options.forms_per_headword; ++k) {
      std::string f = hw[i];
      f += kSuffixes[k % kSuffixes.size()];
      // From the 13th form on a second suffix is added, shifted by one more place each round: k =
      // 12 gives "n" + "t", k = 24 gives "n" + "ssa". Suffix pairs first repeat at k = 156.
      if (k >= kSuffixes.size()) f += kSuffixes[(k / kSuffixes.size() + k) % kSuffixes.size()];
      // The second base must copy f before the next line moves it away. It may happen to be id
      // itself; the grouping below removes such a repeat.
      if (rng.chance(options.multi_share)) forms.emplace_back(f, static_cast<std::uint32_t>(rng.below(hw.size())));
      forms.emplace_back(std::move(f), id);
    }
  }
  // Sorting by form, then id, puts equal forms side by side with ascending ids.
  std::sort(forms.begin(), forms.end());

  std::vector<std::vector<std::uint32_t>> multi;
  std::vector<std::pair<std::string, std::uint64_t>> form_keys;
  form_keys.reserve(forms.size());
  for (std::size_t i = 0; i < forms.size();) {
    std::size_t j = i;
    std::vector<std::uint32_t> ids;
    while (j < forms.size() && forms[j].first == forms[i].first) {
      // Ids ascend within a group, so comparing with the last one is enough to drop duplicates.
      if (ids.empty() || ids.back() != forms[j].second) ids.push_back(forms[j].second);
      ++j;
    }
    // A form can have several ids without a drawn second base, for instance when a suffixed word
    // spells another headword.
    if (ids.size() == 1) {
      form_keys.emplace_back(std::move(forms[i].first), ids[0]);
    } else {
      // The size before the push is the position the new list will take: the third multi entry is
      // stored as MULTI_FLAG | 2. The form is moved only now, after the inner loop has finished
      // comparing against it.
      form_keys.emplace_back(std::move(forms[i].first), MULTI_FLAG | static_cast<std::uint32_t>(multi.size()));
      multi.push_back(std::move(ids));
    }
    i = j;
  }
  forms = {};
  // Counts distinct spellings, not pairs of form and base.
  data.form_count = form_keys.size();
  data.multi_count = multi.size();
  data.files.inflections_fst = build_fst(form_keys);
  data.files.multi_bin = or_throw(write_multi_bin(multi));
  return data;
}

}  // namespace qm::synthetic
