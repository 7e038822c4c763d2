/*
 * Measures, over a whole loaded dictionary, how many links and expansions fall inside
 * parenthesised parts of meanings. Each entry goes through scan_entry, which runs the dictionary's
 * own expansion and link passes, asks in_note about the position of each result and adds the
 * counts to a Tally. One Tally gathers all headwords silently. Each requested word then gets a
 * fresh Tally and a printed listing. Links carry byte positions, while an expansion is placed by
 * searching for its phrase again with first_window.
 */
#include "note_links.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

#include "dictionary/entry_meanings.h"
#include "dictionary/expansions.h"
#include "dictionary/links.h"
#include "dictionary/phrase.h"

namespace databuild {

namespace {

// Whether byte pos of text lies inside parentheses.
bool in_note(std::string_view text, std::size_t pos) {
  // Only bytes before pos count, so in "spruce (tree)" the bracket at byte 7 is outside and the
  // "t" at byte 8 is inside. A closing bracket with no opening one is ignored; otherwise the depth
  // would go negative and hide the next real note.
  int depth = 0;
  for (std::size_t i = 0; i < pos && i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && depth > 0) --depth;
  }
  return depth > 0;
}

// An opening bracket alone is enough, even if it is never closed, which agrees with in_note
// treating everything after it as inside.
bool has_note(std::string_view text) { return text.find('(') != std::string_view::npos; }

// Puts linked text through the same tokens and phrase_of steps that first_window uses, so the
// words are counted under their phrase form rather than as written.
std::string phrase_of_span(std::string_view text) {
  std::vector<std::string_view> words;
  for (const qm::Token& t : qm::tokens(text)) words.push_back(t.text);
  return qm::phrase_of(words);
}

// The byte at which the scans first meet phrase in text (windows from each
// word, longest first), without its leading punctuation; none when no
// window gives phrase.
std::optional<std::size_t> first_window(std::string_view text, std::string_view phrase) {
  const std::vector<qm::Token> toks = qm::tokens(text);
  std::vector<std::string_view> words;
  for (std::size_t a = 0; a < toks.size(); ++a) {
    // The window is capped by the words left from a, which is at least 1 here. The unsigned w ends
    // the loop on reaching 0 and never wraps.
    for (std::size_t w = std::min(qm::MAX_WINDOW, toks.size() - a); w >= 1; --w) {
      words.clear();
      for (std::size_t i = a; i < a + w; ++i) words.push_back(toks[i].text);
      // Skipping the leading punctuation matters to in_note: for a word written with its opening
      // bracket attached, the token's start lies before the bracket, and the word would count as
      // outside the note.
      if (qm::phrase_of(words) == phrase) return toks[a].start + qm::leading_punctuation(toks[a].text);
    }
  }
  return std::nullopt;
}

// The first meaning that contains the phrase decides, and within it the first window. A phrase
// that stands outside a note first and inside one later counts as outside; one found in no meaning
// does too.
bool expansion_in_note(std::span<const std::string> meanings, std::string_view phrase) {
  for (const std::string& m : meanings) {
    if (auto at = first_window(m, phrase)) return in_note(m, *at);
  }
  return false;
}

// The meanings_with_ counters go up at most once per meaning, while the link and expansion
// counters go up per occurrence. Nested expansions are counted apart and are not part of
// expansions. The two maps hold only words met inside notes.
struct Tally {
  std::size_t meanings = 0, with_note = 0;
  std::size_t links = 0, note_links = 0, meanings_with_note_link = 0;
  std::size_t expansions = 0, note_expansions = 0, meanings_with_note_expansion = 0;
  std::size_t nested = 0, note_nested = 0;
  std::map<std::string, std::size_t> linked_words, expanded_words;
};

// Adds one entry to tally; when out is given, also prints its meanings with
// their links and expansions (those inside a note marked with *).
void scan_entry(std::string_view headword, const qm::Entry& entry, const qm::Dictionary& dict, Tally& tally,
                std::ostream* out) {
  qm::EntryMeanings scanned{std::span<const qm::Sense>(entry.senses)};
  const auto expansions = qm::expand_entry(headword, scanned, dict);
  const auto links = qm::links_of_entry(headword, scanned, dict);
  // Runs over the meanings of all senses without restarting, because links and expansions hold one
  // list per meaning in that flat order. With senses of 2 and 1 meanings, the second sense's only
  // meaning has k = 0 but i = 2.
  std::size_t i = 0;
  for (const qm::Sense& sense : entry.senses) {
    for (std::size_t k = 0; k < sense.meanings.size(); ++k, ++i) {
      const std::string& text = sense.meanings[k];
      ++tally.meanings;
      tally.with_note += has_note(text);
      if (out) *out << "  " << sense.pos << ": " << text << "\n";
      bool note_link = false;
      for (const qm::Link& l : links[i]) {
        const bool note = in_note(text, l.start);
        ++tally.links;
        if (note) {
          ++tally.note_links;
          ++tally.linked_words[phrase_of_span(std::string_view(text).substr(l.start, l.end - l.start))];
          note_link = true;
        }
        if (out) {
          *out << "    link " << (note ? "* " : "") << text.substr(l.start, l.end - l.start) << " -> " << l.target
               << "\n";
        }
      }
      tally.meanings_with_note_link += note_link;
      bool note_expansion = false;
      for (const qm::Expansion& e : expansions[i]) {
        // Only this one meaning is searched, as a span of length 1, since the expansion belongs to
        // it.
        const bool note = expansion_in_note(std::span<const std::string>(&text, 1), e.phrase);
        ++tally.expansions;
        if (note) {
          ++tally.note_expansions;
          ++tally.expanded_words[e.phrase];
          note_expansion = true;
        }
        for (std::size_t s = 0; s < e.nested.size(); ++s) {
          for (const qm::Expansion& x : e.nested[s]) {
            ++tally.nested;
            // Nested lists run parallel to the senses of the expanded entry, so the phrase is
            // looked for in all meanings of sense s, not in the outer text.
            tally.note_nested += expansion_in_note(e.entry.senses[s].meanings, x.phrase);
          }
        }
        if (out) {
          const qm::Sense& first = e.entry.senses.front();
          *out << "    ~> " << (note ? "* " : "") << e.phrase << (e.base ? " (" + *e.base + ")" : "") << " - "
               << first.pos << ": " << (first.meanings.empty() ? "" : first.meanings.front()) << "\n";
        }
      }
      tally.meanings_with_note_expansion += note_expansion;
    }
  }
}

void print_commonest(const std::map<std::string, std::size_t>& counts, std::size_t n, std::ostream& out) {
  std::vector<std::pair<std::string, std::size_t>> rows(counts.begin(), counts.end());
  // The map yields words in ascending order and the stable sort keeps that order among equal
  // counts, so the output is repeatable. Counts a 2, b 5, c 2 with n = 2 print b 5, then a 2.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  rows.resize(std::min(rows.size(), n));
  for (const auto& [word, count] : rows) out << " " << word << " " << count << ";";
  out << "\n";
}

void print_tally(const Tally& t, std::ostream& out) {
  out << "meanings " << t.meanings << ", with a parenthesised part " << t.with_note << "\n"
      << "links " << t.links << ", inside a note " << t.note_links << " (in " << t.meanings_with_note_link
      << " meanings)\n"
      << "expansions " << t.expansions << ", inside a note " << t.note_expansions << " (in "
      << t.meanings_with_note_expansion << " meanings)\n"
      << "nested expansions " << t.nested << ", inside a note " << t.note_nested << "\n";
}

}  // namespace

void report_note_links(const qm::Dictionary& dict, std::span<const std::string> words, std::ostream& out) {
  Tally all;
  const qm::Morphology& morphology = dict.morphology;
  for (std::uint32_t id = 0; id < morphology.headword_count(); ++id) {
    const std::string_view headword = morphology.headword(id);
    // The null stream keeps this pass silent; a headword without an entry is skipped and adds
    // nothing.
    if (auto entry = dict.glosses.entry(headword)) scan_entry(headword, *entry, dict, all, nullptr);
  }
  out << "all entries:\n";
  print_tally(all, out);
  out << "words most often linked inside notes:";
  print_commonest(all.linked_words, 20, out);
  out << "words most often expanded inside notes:";
  print_commonest(all.expanded_words, 20, out);
  for (const std::string& word : words) {
    const auto entry = dict.glosses.entry(word);
    if (!entry) {
      out << "\n" << word << ": no entry\n";
      continue;
    }
    // A fresh tally per word keeps its summary line separate from the totals above and from the
    // other words.
    Tally one;
    out << "\n" << word << "\n";
    scan_entry(word, *entry, dict, one, &out);
    out << "  = " << one.meanings << " meanings, " << one.with_note << " with notes; links " << one.links
        << " (in notes " << one.note_links << "), expansions " << one.expansions << " (in notes "
        << one.note_expansions << ")\n";
  }
}

}  // namespace databuild
