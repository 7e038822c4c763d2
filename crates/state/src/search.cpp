#include <string>
#include <utility>

#include "dictionary/entry_meanings.h"
#include "state/app.h"

namespace qm {

std::vector<InflectionPair> flatten_pairs(const std::vector<InflectionRow>& rows, std::size_t limit) {
  std::vector<InflectionPair> pairs;
  for (const InflectionRow& row : rows) {
    for (std::string_view base : row.bases) {
      if (pairs.size() == limit) return pairs;
      if (base == row.form) continue;
      pairs.push_back(InflectionPair{row.form, std::string(base)});
    }
  }
  return pairs;
}

void App::on_query_changed() {
  matches = query.empty() ? std::vector<HeadwordRow>{} : glosses.prefix_search(query, SEARCH_LIMIT);
  selected[0] = 0;
  inflections = query.empty() ? std::vector<InflectionPair>{}
                              : flatten_pairs(morphology.prefix_search(query, SEARCH_LIMIT), SEARCH_LIMIT);
  selected[1] = 0;
  focus = Focus::Matches;
  prev_word.reset();
  prev_entry.reset();
  prev_expansions.clear();
  no_match = !query.empty() && matches.empty() && inflections.empty();
  select_entry();
}

void App::select_entry() {
  std::string w;
  // The entry of w, once it has been looked up.
  std::optional<std::optional<Entry>> found;
  if (focus == Focus::Inflections) {
    if (selected[1] >= inflections.size()) {
      clear_entry();
      return;
    }
    w = inflections[selected[1]].base;
  } else if (selected[0] < matches.size()) {
    w = matches[selected[0]].word;
  } else {
    // A query that begins no headword may still be an inflected form.
    const std::vector<std::string_view> bases = morphology.bases_of(query);
    if (bases.empty()) {
      clear_entry();
      return;
    }
    w = bases.front();
    found.emplace();  // none when no base has an entry, the first base's among them
    for (std::string_view base : bases) {
      if (auto e = glosses.entry(base)) {
        w = base;
        found = std::move(e);
        break;
      }
    }
  }

  const bool changed = !word || *word != w;
  // The entry shown is that of w already: the data never change.
  if (!changed && entry) return;
  std::optional<Entry> e = found ? std::move(*found) : glosses.entry(w);
  if (!e) {
    clear_entry();
    word = std::move(w);
    if (changed) entry_scroll = 0;
    return;
  }

  {
    // Both scans read one cut of the meanings.
    EntryMeanings meanings(e->senses);
    expansions = expand_entry(w, meanings, dictionary());
    links = links_of_entry(w, meanings, dictionary());
  }
  word = std::move(w);
  entry = std::move(e);
  if (changed) entry_scroll = 0;
}

}  // namespace qm
