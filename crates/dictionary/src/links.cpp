// Cross-reference links: the phrases of a meaning that lead to an entry.
#include <algorithm>

#include "base/utf8.h"
#include "dictionary/expand.h"
#include "window.h"

namespace qm {

std::vector<Link> detail::find_links(ScannedText& text, const SeenSet& seen, const Dictionary& dict) {
  std::vector<Link> links;
  const std::vector<Token>& toks = text.tokens();
  const WindowWords& words = text.words();

  std::string phrase;
  std::vector<Found> found;
  const std::size_t n = toks.size();
  std::size_t a = 0;
  while (a < n) {
    bool linked = false;
    // Longer windows cannot resolve, and here a window that does not resolve
    // is passed over whatever its phrase.
    const WindowKeys& keys = text.keys(dict, a);
    for (std::size_t w = keys.possible; w >= 1 && !linked; --w) {
      words.phrase(phrase, a, w);
      if (!utf8::has_at_least_scalars(phrase, MIN_PHRASE_CHARS)) continue;
      if (seen.contains(phrase)) continue;
      keys.find(found, dict, phrase, w);
      const auto r = std::find_if(found.begin(), found.end(), [](const Found& f) { return f.has_sense; });
      if (r == found.end()) continue;
      const Token& first = toks[a];
      const Token& last = toks[a + w - 1];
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

std::vector<Link> find_links(std::string_view text, const SeenSet& seen, const Dictionary& dict) {
  detail::ScannedText scanned(text);
  return detail::find_links(scanned, seen, dict);
}

std::vector<std::vector<Link>> detail::link_texts(std::string_view headword, std::span<ScannedText> texts,
                                                  const Dictionary& dict) {
  SeenSet seen;
  seen.emplace(headword);
  std::vector<std::vector<Link>> lists;
  lists.reserve(texts.size());
  for (ScannedText& text : texts) lists.push_back(find_links(text, seen, dict));
  return lists;
}

std::vector<std::vector<Link>> links_of_entry(std::string_view headword, std::span<const Sense> senses,
                                              const Dictionary& dict) {
  std::vector<detail::ScannedText> texts;
  for (const Sense& sense : senses) {
    for (const std::string& meaning : sense.meanings) texts.emplace_back(meaning);
  }
  return detail::link_texts(headword, texts, dict);
}

}  // namespace qm
