/*
 * Makes random words from syllables and combines them into phrases, compounds, names and affixes.
 * make_headwords plants one key of the maximum length, then draws until it has enough distinct
 * words and sorts them. A word's position after the sort is its base id.
 */
#include "headwords.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace qm::synthetic {

namespace {

// Repeated entries raise the odds: two of the twenty onsets are empty, and below four of the ten
// codas, so 40% of syllables end in their vowel.
constexpr std::array<std::string_view, 20> kOnsets = {"k", "t", "p", "s", "h", "m", "n", "l", "r", "v",
                                                      "j", "",  "",  "kr", "st", "pl", "tr", "d", "g", "y"};
constexpr std::array<std::string_view, 16> kVowels = {"a",  "e",  "i",  "o",  "u",  "y",  "ä",  "ö",
                                                      "aa", "ei", "uo", "ie", "ää", "ai", "ou", "ii"};
constexpr std::array<std::string_view, 10> kCodas = {"", "", "", "", "n", "s", "t", "l", "k", "r"};

std::string syllable(Rng& rng) {
  std::string s(kOnsets[rng.below(kOnsets.size())]);
  s += kVowels[rng.below(kVowels.size())];
  s += kCodas[rng.below(kCodas.size())];
  return s;
}

std::string capitalised(std::string w) {
  // Changes ASCII letters only, so a word starting with ä or ö stays as it is.
  if (!w.empty() && w[0] >= 'a' && w[0] <= 'z') w[0] = static_cast<char>(w[0] - 'a' + 'A');
  return w;
}

std::string headword(Rng& rng) {
  // One draw picks the kind: 6% phrases, 24% compounds, 4% names, 0.1% affixes, and single words
  // for the rest.
  const double r = rng.unit();
  if (r < 0.06) {  // phrase of 2 to 4 words
    std::string p = finnish_word(rng);
    const std::size_t n = rng.chance(0.8) ? 2 : rng.between(3, 4);
    for (std::size_t i = 1; i < n; ++i) {
      p += ' ';
      p += finnish_word(rng);
    }
    return p;
  }
  if (r < 0.30) return finnish_word(rng) + finnish_word(rng);  // compound
  if (r < 0.34) return capitalised(finnish_word(rng));          // name
  if (r < 0.341) {  // affix
    std::string a = syllable(rng);
    if (rng.chance(0.5)) a.insert(a.begin(), '-');
    else a += '-';
    return a;
  }
  return finnish_word(rng);
}

}  // namespace

std::string finnish_word(Rng& rng) {
  std::string w;
  const double r = rng.unit();
  const std::size_t n = r < 0.05 ? 1 : r < 0.45 ? 2 : r < 0.85 ? 3 : r < 0.97 ? 4 : 5;
  for (std::size_t i = 0; i < n; ++i) w += syllable(rng);
  return w;
}

std::vector<std::string> make_headwords(Rng& rng, std::size_t count) {
  std::unordered_set<std::string> unique;
  unique.reserve(count * 2);
  std::vector<std::string> words;
  words.reserve(count);
  if (count > 0) {  // the longest key: a long phrase of exactly MAX_KEY_BYTES bytes
    std::string p = "pitkä";
    while (p.size() + 6 <= MAX_KEY_BYTES) p += " sana";
    // "pitkä" is 6 bytes and each " sana" adds 5, so the loop stops at 86 and four letters fill
    // the key to 90.
    p += std::string(MAX_KEY_BYTES - p.size(), 'a');
    unique.insert(p);
    words.push_back(std::move(p));
  }
  while (words.size() < count) {
    std::string w = headword(rng);
    // Words that are too long or already taken are simply drawn again.
    if (w.size() <= MAX_KEY_BYTES && unique.insert(w).second) words.push_back(std::move(w));
  }
  std::sort(words.begin(), words.end());
  return words;
}

}  // namespace qm::synthetic
