// Nested expansions: sub-entries for the phrases a meaning mentions.
#include <algorithm>

#include "base/utf8.h"
#include "dictionary/expand.h"
#include "window.h"

namespace qm {

std::vector<Expansion> detail::expand(ScannedText& text, std::uint8_t depth, SeenSet& seen,
                                      std::span<const std::string_view> outside, const Dictionary& dict) {
  std::vector<Expansion> made;
  const WindowWords& words = text.words();
  // The sub-entries' meanings, cut one after the other in the same room.
  ScannedText nested_text;

  std::string phrase;
  std::vector<Found> found;
  const std::size_t n = words.size();
  std::size_t d = 0;
  while (d < n && made.size() < MAX_EXPANSIONS) {
    // Words to move on by: the window used up, or one when every length was passed over.
    std::size_t advance = 1;
    const std::size_t widest = std::min(MAX_WINDOW, n - d);
    // Windows longer than this cannot resolve; their phrases still meet the
    // seen set, which can use them up.
    const WindowKeys& keys = text.keys(dict, d);
    for (std::size_t w = widest; w >= 1; --w) {
      if (w > keys.possible) {
        if (!outside.empty() && words.phrase_is_one_of(phrase, d, w, outside) &&
            utf8::has_at_least_scalars(phrase, MIN_PHRASE_CHARS)) {
          advance = w;
          break;
        }
        continue;
      }
      words.phrase(phrase, d, w);
      if (!utf8::has_at_least_scalars(phrase, MIN_PHRASE_CHARS)) continue;
      if (seen.contains(phrase)) {
        advance = w;
        break;
      }
      keys.find(found, dict, phrase, w);
      if (std::none_of(found.begin(), found.end(), [](const Found& f) { return f.has_sense; })) continue;
      const std::size_t taken = std::min(MAX_RESULTS_PER_PHRASE, found.size());
      for (std::size_t k = 0; k < taken; ++k) {
        const Found& r = found[k];
        if (!r.has_sense || made.size() >= MAX_EXPANSIONS) continue;
        const std::string_view key = r.base ? *r.base : std::string_view(phrase);
        if (seen.contains(key)) continue;
        std::optional<Entry> entry = dict.glosses.entry_at(r.value);
        if (!entry) continue;  // never so: the record was checked
        seen.emplace(phrase);
        if (r.base) seen.emplace(*r.base);
        std::vector<std::vector<Expansion>> nested;
        if (depth < MAX_DEPTH) {
          nested.reserve(entry->senses.size());
          for (const Sense& sense : entry->senses) {
            std::vector<Expansion>& list = nested.emplace_back();
            for (const std::string& meaning : sense.meanings) {
              nested_text.assign(meaning);
              for (Expansion& e : expand(nested_text, static_cast<std::uint8_t>(depth + 1), seen, outside, dict)) {
                list.push_back(std::move(e));
              }
            }
          }
        }
        auto base = r.base ? std::optional<std::string>(*r.base) : std::nullopt;
        made.push_back(Expansion{phrase, std::move(*entry), std::move(nested), std::move(base)});
      }
      advance = w;
      break;
    }
    d += advance;
  }
  return made;
}

std::vector<Expansion> expand(std::string_view text, std::uint8_t depth, SeenSet& seen,
                              const Dictionary& dict) {
  // The set's strings stay where they are while it grows.
  const std::vector<std::string_view> held(seen.begin(), seen.end());
  const std::vector<std::string_view> outside = detail::with_space(held);
  detail::ScannedText scanned(text);
  return detail::expand(scanned, depth, seen, outside, dict);
}

std::vector<std::vector<Expansion>> detail::expand_texts(std::string_view headword, std::span<ScannedText> texts,
                                                         const Dictionary& dict) {
  SeenSet seen;
  seen.emplace(headword);
  const std::vector<std::string_view> outside = with_space(std::span(&headword, 1));
  std::vector<std::vector<Expansion>> lists;
  lists.reserve(texts.size());
  for (ScannedText& text : texts) lists.push_back(expand(text, 1, seen, outside, dict));
  return lists;
}

std::vector<std::vector<Expansion>> expand_entry(std::string_view headword,
                                                 std::span<const std::string> meanings,
                                                 const Dictionary& dict) {
  std::vector<detail::ScannedText> texts;
  texts.reserve(meanings.size());
  for (const std::string& meaning : meanings) texts.emplace_back(meaning);
  return detail::expand_texts(headword, texts, dict);
}

}  // namespace qm
