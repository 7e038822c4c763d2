// Nested expansions: sub-entries for the phrases a meaning mentions.
#include <algorithm>

#include "core/expand.h"
#include "core/unicode.h"
#include "window.h"

namespace qm {

namespace {

bool any_with_sense(const std::vector<Resolution>& results) {
  return std::any_of(results.begin(), results.end(),
                     [](const Resolution& r) { return !r.entry.senses.empty(); });
}

}  // namespace

// Scans left to right and takes the longest window that matches at each word, so a matched
// window's words are not looked at again. The limit of three holds per call, and nested calls
// count their own. The shared seen set makes the result depend on the order of the texts.
std::vector<Expansion> expand(std::string_view text, std::uint8_t depth, SeenSet& seen,
                              const Dictionary& dict) {
  std::vector<Expansion> made;
  const std::vector<Token> toks = tokens(text);
  const detail::WindowWords words(toks);

  std::string phrase;
  const std::size_t n = words.size();
  std::size_t d = 0;
  while (d < n && made.size() < MAX_EXPANSIONS) {
    // Words to move on by: the window used up, or one when every length was passed over.
    std::size_t advance = 1;
    // With 7 words and a three-word match at d = 0, d becomes 3 and widest is min(5, 4) = 4.
    const std::size_t widest = std::min(MAX_WINDOW, n - d);
    // Windows longer than this cannot resolve; their phrases still meet the
    // seen set, which can use them up.
    const detail::WindowKeys keys = words.keys(dict, d);
    for (std::size_t w = widest; w >= 1; --w) {
      words.phrase(phrase, d, w);
      if (!unicode::has_at_least_scalars(phrase, MIN_PHRASE_CHARS)) continue;
      if (seen.contains(phrase)) {
        advance = w;
        break;
      }
      if (w > keys.possible) continue;
      std::vector<Resolution> results = keys.resolve(dict, phrase, w);
      if (!any_with_sense(results)) continue;
      // Results without senses count towards the two, so a phrase whose first two have none still
      // uses up its window and adds nothing.
      const std::size_t taken = std::min(MAX_RESULTS_PER_PHRASE, results.size());
      for (std::size_t k = 0; k < taken; ++k) {
        Resolution& r = results[k];
        if (r.entry.senses.empty() || made.size() >= MAX_EXPANSIONS) continue;
        const std::string_view key = r.base ? std::string_view(*r.base) : std::string_view(phrase);
        if (seen.contains(key)) continue;
        // Marked before the recursion below, so that an entry whose meanings mention its own
        // phrase is not expanded inside itself. A second result still passes, as it is checked by
        // its base.
        seen.emplace(phrase);
        if (r.base) seen.emplace(*r.base);
        // Stays empty at MAX_DEPTH, which ends the recursion; above that it gets one list per
        // sense, even an empty one.
        std::vector<std::vector<Expansion>> nested;
        if (depth < MAX_DEPTH) {
          nested.reserve(r.entry.senses.size());
          for (const Sense& sense : r.entry.senses) {
            std::vector<Expansion>& list = nested.emplace_back();
            for (const std::string& meaning : sense.meanings) {
              for (Expansion& e : expand(meaning, static_cast<std::uint8_t>(depth + 1), seen, dict)) {
                list.push_back(std::move(e));
              }
            }
          }
        }
        // The phrase is copied because the window's second result may need it too.
        made.push_back(Expansion{phrase, std::move(r.entry), std::move(nested), std::move(r.base)});
      }
      advance = w;
      break;
    }
    d += advance;
  }
  return made;
}

std::vector<std::vector<Expansion>> expand_entry(std::string_view headword,
                                                 std::span<const std::string> meanings,
                                                 const Dictionary& dict) {
  // One set serves all meanings, so a phrase expanded under the first is not expanded again under
  // a later one.
  SeenSet seen;
  seen.emplace(headword);
  std::vector<std::vector<Expansion>> lists;
  lists.reserve(meanings.size());
  for (const std::string& meaning : meanings) lists.push_back(expand(meaning, 1, seen, dict));
  return lists;
}

}  // namespace qm
