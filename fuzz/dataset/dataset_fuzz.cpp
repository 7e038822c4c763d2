// Loads an arbitrary dataset (the input's four data files, dataset_input.h)
// as the program does and, when it loads, runs both prefix searches for the
// input's queries and for pieces of headwords, and computes the links and
// expansions of the entries they find, directly and through App.
//
// What must hold: a failed load is an error, never an abort (a declared
// plain size that no buffer can hold included); rows begin with their query
// and are valid UTF-8, at most the limit, the row lists of a smaller limit
// begin them; an inflection row has base words; links and expansions keep
// the invariants of their lists and come out the same from one cut of the
// meanings as from the meanings themselves.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/utf8.h"
#include "check.h"
#include "dataset_input.h"
#include "dictionary/entry_meanings.h"
#include "dictionary/expansions.h"
#include "dictionary/glosses.h"
#include "dictionary/links.h"
#include "dictionary/morphology.h"
#include "dictionary/phrase.h"
#include "fst/fst.h"
#include "fst/stream.h"
#include "state/app.h"

namespace {

using qm::fuzz::check;

constexpr std::size_t MAX_QUERIES = 24;
constexpr std::size_t MAX_ENTRIES = 6;  // looked at per query

void check_links(const std::vector<std::vector<qm::Link>>& links, std::span<const std::string> meanings) {
  check(links.size() == meanings.size());
  for (std::size_t i = 0; i < links.size(); ++i) {
    std::uint32_t after = 0;
    for (const qm::Link& link : links[i]) {
      check(link.start >= after && link.start < link.end && link.end <= meanings[i].size());
      after = link.end;
    }
  }
}

void check_expansions(const std::vector<qm::Expansion>& list, std::uint8_t depth) {
  check(list.size() <= qm::MAX_EXPANSIONS);
  for (const qm::Expansion& e : list) {
    check(!e.entry.senses.empty() && !e.phrase.empty());
    if (depth >= qm::MAX_DEPTH) {
      check(e.nested.empty());
      continue;
    }
    check(e.nested.size() == e.entry.senses.size());
    for (const auto& inner : e.nested) {
      // One list per sense gathers the lists of all its meanings.
      check(inner.size() <= qm::MAX_EXPANSIONS * 255);
      for (const qm::Expansion& n : inner) check(n.nested.empty() && !n.entry.senses.empty());
    }
  }
}

// The links and expansions of a headword's entry, as App computes them and
// from the meanings themselves.
void scan_entry(const qm::Dictionary& dict, std::string_view word) {
  const auto entry = dict.glosses.entry(word);
  if (!entry) return;
  std::vector<std::string> meanings;
  for (const qm::Sense& sense : entry->senses) {
    meanings.insert(meanings.end(), sense.meanings.begin(), sense.meanings.end());
  }
  const auto links = qm::links_of_entry(word, entry->senses, dict);
  const auto expansions = qm::expand_entry(word, meanings, dict);
  check_links(links, meanings);
  check(expansions.size() == meanings.size());
  for (const auto& list : expansions) check_expansions(list, 1);

  qm::EntryMeanings cut(entry->senses);
  check(qm::expand_entry(word, cut, dict) == expansions);
  check(qm::links_of_entry(word, cut, dict) == links);
}

void search(const qm::Dictionary& dict, std::string_view query) {
  const auto rows = dict.glosses.prefix_search(query, qm::SEARCH_LIMIT);
  check(rows.size() <= qm::SEARCH_LIMIT);
  if (query.empty()) check(rows.empty());
  for (const auto& row : rows) check(row.word.starts_with(query) && qm::utf8::is_valid(row.word));
  const auto first = dict.glosses.prefix_search(query, 1);
  check(first.size() == std::min<std::size_t>(1, rows.size()));
  if (!first.empty()) check(first[0] == rows[0]);

  const auto forms = dict.morphology.prefix_search(query, qm::SEARCH_LIMIT);
  check(forms.size() <= qm::SEARCH_LIMIT);
  if (query.empty()) check(forms.empty());
  for (const auto& row : forms) {
    check(row.form.starts_with(query) && qm::utf8::is_valid(row.form) && !row.bases.empty());
  }
  const auto pairs = qm::flatten_pairs(forms, qm::SEARCH_LIMIT);
  check(pairs.size() <= qm::SEARCH_LIMIT);
  for (const auto& pair : pairs) check(pair.base != pair.form);

  for (std::size_t i = 0; i < rows.size() && i < MAX_ENTRIES; ++i) scan_entry(dict, rows[i].word);
  for (std::size_t i = 0; i < forms.size() && i < MAX_ENTRIES; ++i) scan_entry(dict, forms[i].bases.front());
  (void)qm::first_with_entry(qm::resolve(dict, query));
}

// A few hundred bytes of map can hold 2^40 keys. The load streams them all
// into the headword list, and a prefix search streams on past every key it
// skips (one that is not UTF-8, a form without base words), as both are
// made to: such maps take as long as their keys take, and are left out here
// (the load's failure when the list outgrows memory has a test of its own).
constexpr std::size_t MAX_MAP_KEYS = std::size_t{1} << 16;

bool too_many_keys(std::span<const std::uint8_t> bytes) {
  const auto fst = qm::fst::Fst::open(bytes);
  if (!fst) return false;
  auto stream = qm::fst::FstStream::all(fst->view());
  for (std::size_t n = 0; n <= MAX_MAP_KEYS; ++n) {
    if (!stream.next()) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const qm::fuzz::DatasetInput input = qm::fuzz::split_dataset_input({data, size});
  if (too_many_keys(input.files.glosses_fst) || too_many_keys(input.files.inflections_fst)) return 0;
  auto glosses = qm::Glosses::load(input.files.glosses_fst, input.files.glosses_bin);
  if (!glosses) {
    check(!glosses.error().report().empty());
    return 0;
  }
  auto morphology = qm::Morphology::load(input.files.inflections_fst, input.files.multi_bin, *glosses);
  if (!morphology) {
    check(!morphology.error().report().empty());
    return 0;
  }
  const qm::Dictionary dict{*glosses, *morphology};

  // The input's lines, then pieces of a few headwords.
  std::vector<std::string> queries;
  std::string_view rest = input.queries;
  while (!rest.empty() && queries.size() < MAX_QUERIES / 2) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    queries.emplace_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  const std::size_t count = morphology->headword_count();
  for (std::size_t i = 0; i < count && queries.size() < MAX_QUERIES; i += count / 4 + 1) {
    const std::string_view word = morphology->headword(static_cast<std::uint32_t>(i));
    queries.emplace_back(word.substr(0, 1));
    queries.emplace_back(word);
  }
  for (const std::string& q : queries) search(dict, q);

  // The application's own path: each query typed, its first match shown and
  // accepted.
  qm::App app(std::move(*glosses), std::move(*morphology), qm::LayoutConfig{});
  for (const std::string& q : queries) {
    app.apply(qm::Action::SetQuery{q});
    check(app.matches.size() <= qm::SEARCH_LIMIT && app.inflections.size() <= qm::SEARCH_LIMIT);
    if (app.entry) {
      check(app.links.size() == app.expansions.size());
      std::size_t meanings = 0;
      for (const qm::Sense& s : app.entry->senses) meanings += s.meanings.size();
      check(app.links.size() == meanings);
    }
    app.apply(qm::Action::Tab{});
    app.apply(qm::Action::Move{1});
    app.apply(qm::Action::Enter{});
  }
  return 0;
}
