/*
 * Writes the English-like text of the gloss records and picks their parts of speech. MeaningWriter
 * mixes words from a fixed list with mentions of headwords, which may be inflected and dressed
 * with a lead, brackets or a comma. meaning() stops near a target size, and meaning_of_length()
 * trims or pads that result to an exact one. The random choices come from the caller's Rng, so the
 * order of calls shapes the output.
 */
#include "records.h"

#include <array>
#include <cmath>
#include <string_view>

namespace qm::synthetic {

// The position is the index stored in a sense, and random_pos favours early positions, so
// reordering the names changes how often each one occurs.
const std::vector<std::string> POS_NAMES = {
    "noun",     "verb",     "adj",    "name",   "adv",       "pron",        "phrase", "num",
    "intj",     "proverb",  "suffix", "postp",  "prefix",    "conj",        "character", "contraction",
    "prep",     "det",      "particle", "interfix", "symbol", "punct",      "abbrev", "devlog"};

namespace {

constexpr std::array<std::string_view, 64> kEnglish = {
    "the",    "of",     "to",       "a",        "house",  "dog",     "water",  "small",  "large",  "person",
    "that",   "which",  "is",       "used",     "for",    "kind",    "type",   "who",    "make",   "something",
    "place",  "time",   "(of)",     "(figuratively)", "someone", "by", "with", "state",  "quality", "act",
    "being",  "old",    "new",      "good",     "bad",    "tree",    "river",  "road",   "city",   "work",
    "worker", "an",     "and",      "or",       "not",    "very",   "form",   "part",   "side",   "head",
    "hand",   "field",  "stone",    "(transitive)", "(intransitive)", "(colloquial)", "(dialectal)", "one's",
    "light",  "dark",   "cold",     "warm",     "thing",  "way"};

constexpr std::array<std::string_view, 8> kFormOf = {
    "genitive singular of", "nominative plural of", "inflection of", "synonym of",
    "alternative form of",  "partitive plural of",  "compare",       "see"};

}  // namespace

// The writer keeps references to the three vectors, so they must outlive it.
MeaningWriter::MeaningWriter(const std::vector<std::string>& headwords,
                             const std::vector<Inflection>& inflections, const std::vector<Paradigm>& paradigms)
    : headwords_(headwords), inflections_(inflections), paradigms_(paradigms) {
  for (std::uint32_t i = 0; i < headwords.size(); ++i) {
    const std::string& h = headwords[i];
    bool lower = true;
    for (char c : h) lower = lower && !(c >= 'A' && c <= 'Z');
    // The length limit also keeps the 90-byte key out of the meanings.
    if (lower && h.size() < 60) mentionable_.push_back(i);
  }
  // mention() draws with below(size), which would divide by zero on an empty list.
  if (mentionable_.empty()) mentionable_.push_back(0);
}

std::string MeaningWriter::mention(Rng& rng) const {
  const std::uint32_t id = mentionable_[rng.below(mentionable_.size())];
  std::string m = headwords_[id];
  const Inflection& inf = inflections_[id];
  if (inf.count > 1 && rng.chance(0.35)) {  // one of its forms
    const Paradigm& p = paradigms_[inf.paradigm];
    // Picks a rank from 1 to count - 1, so rank 0, the empty suffix, never comes up. With a count
    // of 6 it is one of ranks 1 to 5.
    m += p.suffixes[p.by_rank[1 + rng.below(inf.count - 1u)]];
  }
  const double r = rng.unit();
  if (r < 0.15) {
    std::string lead(kFormOf[rng.below(kFormOf.size())]);
    lead += ' ';
    m.insert(0, lead);
  } else if (r < 0.25) {
    m.insert(m.begin(), '(');
    m += ')';
  } else if (r < 0.40) {
    m += ',';
  }
  return m;
}

std::string MeaningWriter::meaning(Rng& rng, std::size_t target, double mention_chance) const {
  target = std::max<std::size_t>(1, std::min(target, MAX_MEANING_BYTES));
  std::string m;
  while (m.size() < target) {
    std::string w = rng.chance(mention_chance) ? mention(rng) : std::string(kEnglish[rng.below(kEnglish.size())]);
    const std::size_t need = (m.empty() ? 0 : 1) + w.size();
    if (m.size() + need > MAX_MEANING_BYTES) break;
    // A word may pass the target by at most 4 bytes, otherwise the meaning ends short. The first
    // word is exempt, so a small target still gets a whole word.
    if (!m.empty() && m.size() + need > target + 4) break;
    if (!m.empty()) m += ' ';
    m += w;
  }
  if (m.empty()) m.push_back('x');
  return m;
}

std::string MeaningWriter::meaning_of_length(Rng& rng, std::size_t length, double mention_chance) const {
  // Bytes of 0x80 and above are dropped from the end even when the length fits, so no UTF-8
  // character is cut in half. Padding alternates spaces and x: "dog" becomes "dog x x" at 7 bytes,
  // and "dogx" at 4.
  std::string m = meaning(rng, length, mention_chance);
  // Cut back to ASCII until it fits, then pad with ASCII words.
  while (m.size() > length || (!m.empty() && static_cast<unsigned char>(m.back()) >= 0x80)) m.pop_back();
  while (m.size() < length) m += (m.empty() || m.back() == ' ') ? 'x' : (m.size() + 1 == length ? 'x' : ' ');
  return m;
}

// Index i has weight 1 / (i + 1)², which gives index 0 about 62% of the draws and index 1 about
// 16%. The table of running sums is built once, on the first call.
std::uint8_t random_pos(Rng& rng) {
  static const std::array<double, POS_COUNT> cumulative = [] {
    std::array<double, POS_COUNT> c{};
    double sum = 0;
    for (std::size_t i = 0; i < POS_COUNT; ++i) sum += 1.0 / std::pow(static_cast<double>(i) + 1.0, 2.0);
    double acc = 0;
    for (std::size_t i = 0; i < POS_COUNT; ++i) {
      acc += 1.0 / std::pow(static_cast<double>(i) + 1.0, 2.0) / sum;
      c[i] = acc;
    }
    return c;
  }();
  const double u = rng.unit();
  for (std::size_t i = 0; i < POS_COUNT; ++i)
    if (u < cumulative[i]) return static_cast<std::uint8_t>(i);
  // Reached only if rounding leaves the last sum just below 1 and the draw falls above it.
  return 0;
}

}  // namespace qm::synthetic
