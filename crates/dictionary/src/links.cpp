/*
 * Finds the phrases of a text that lead to an entry and gives each as a target with its byte
 * range. The scan goes left to right, tries the longest possible window first and moves past a
 * window once it is linked, so links never overlap. The seen set is only read here, so the same
 * target can be linked many times.
 */
#include "dictionary/links.h"

#include <algorithm>

#include "base/utf8.h"
#include "window.h"

namespace qm {

namespace {

using detail::Found;
using detail::ScannedText;

// find_links over a text already cut.
std::vector<Link> links_in(ScannedText& text, const SeenSet& seen, const Dictionary& dict) {
  std::vector<Link> links;
  const std::vector<Token>& toks = text.tokens();
  const detail::WindowWords& words = text.words();

  std::string phrase;
  std::vector<Found> found;
  const std::size_t n = toks.size();
  std::size_t a = 0;
  while (a < n) {
    bool linked = false;
    // Longer windows cannot resolve, and here a window that does not resolve
    // is passed over whatever its phrase.
    const detail::WindowKeys& keys = text.keys(dict, a);
    for (std::size_t w = keys.possible; w >= 1 && !linked; --w) {
      words.phrase(phrase, a, w);
      if (!utf8::has_at_least_scalars(phrase, MIN_PHRASE_CHARS)) continue;
      // A seen phrase does not use up its window, unlike in the expansion scan: shorter windows
      // from the same word are still tried.
      if (seen.contains(phrase)) continue;
      keys.find(found, dict, phrase, w);
      const auto r = std::find_if(found.begin(), found.end(), [](const Found& f) { return f.has_sense; });
      if (r == found.end()) continue;
      const Token& first = toks[a];
      const Token& last = toks[a + w - 1];
      // The range leaves out the outer punctuation: for "(koiran)" at bytes 10 to 18 it is 11 to
      // 17. Punctuation inside a window of several words stays within the range.
      const auto start = static_cast<std::uint32_t>(first.start + leading_punctuation(first.text));
      const auto end = static_cast<std::uint32_t>(last.end - trailing_punctuation(last.text));
      links.push_back(Link{r->base ? std::string(*r->base) : phrase, start, end});
      a += w;
      linked = true;
    }
    if (!linked) ++a;
  }
  return links;
}

}  // namespace

std::vector<Link> find_links(std::string_view text, const SeenSet& seen, const Dictionary& dict) {
  ScannedText scanned(text);
  return links_in(scanned, seen, dict);
}

std::vector<std::vector<Link>> links_of_entry(std::string_view headword, EntryMeanings& meanings,
                                              const Dictionary& dict) {
  // Holds the headword alone for all the meanings, so no list depends on the ones before it.
  SeenSet seen;
  seen.emplace(headword);
  std::vector<std::vector<Link>> lists;
  lists.reserve(meanings.size());
  for (ScannedText& text : meanings.texts()) lists.push_back(links_in(text, seen, dict));
  return lists;
}

std::vector<std::vector<Link>> links_of_entry(std::string_view headword, std::span<const Sense> senses,
                                              const Dictionary& dict) {
  EntryMeanings meanings(senses);
  return links_of_entry(headword, meanings, dict);
}

}  // namespace qm
