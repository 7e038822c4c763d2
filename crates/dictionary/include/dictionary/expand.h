// Phrases, word resolution, cross-reference links and nested expansions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "dictionary/glosses.h"
#include "dictionary/morphology.h"

namespace qm {

// Read access to both datasets.
struct Dictionary {
  const Glosses& glosses;
  const Morphology& morphology;
};

// One word of a text: bytes start to end (exclusive), never empty.
struct Token {
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  std::string_view text;
  bool operator==(const Token&) const = default;
};

// One entry a word can stand for; base is none for the word's own entry.
struct Resolution {
  std::optional<std::string> base;
  Entry entry;
  bool operator==(const Resolution&) const = default;
};

// A cross-reference span of one meaning, bytes start to end (exclusive).
struct Link {
  std::string target;
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  bool operator==(const Link&) const = default;
};

// A nested sub-entry shown under a meaning.
struct Expansion {
  std::string phrase;
  Entry entry;  // always holds at least one sense
  // One list per sense of entry; no lists at all below the first level.
  std::vector<std::vector<Expansion>> nested;
  std::optional<std::string> base;
  bool operator==(const Expansion&) const = default;
};

inline constexpr std::size_t MAX_WINDOW = 5;
inline constexpr std::size_t MIN_PHRASE_CHARS = 2;
inline constexpr std::size_t MAX_EXPANSIONS = 3;
inline constexpr std::size_t MAX_RESULTS_PER_PHRASE = 2;
inline constexpr std::uint8_t MAX_DEPTH = 2;

// Trimmed from the edges of a lookup phrase.
inline constexpr char32_t PUNCTUATION[12] = {U'.', U',', U';', U':', U'!', U'?',
                                             U'"', U'\'', U'(', U')', U'[', U']'};

// Hashing and equality over string views, so that a set of strings can be
// searched with a view and no copy.
struct StringHash {
  using is_transparent = void;
  // XXH3, which is fast on short strings: the scans hash every window's
  // phrase.
  std::size_t operator()(std::string_view s) const noexcept;
};

// The phrases already linked or expanded; compared byte for byte.
using SeenSet = std::unordered_set<std::string, StringHash, std::equal_to<>>;

// Phrases and word resolution.
std::vector<Token> tokens(std::string_view text);
// As tokens, into out (cleared first), so that a caller can reuse one list.
void tokens_into(std::vector<Token>& out, std::string_view text);
std::string phrase_of(std::span<const std::string_view> words);
// As phrase_of, into out (cleared first), so that a caller can reuse one buffer.
void phrase_into(std::string& out, std::span<const std::string_view> words);
std::vector<Resolution> resolve(const Dictionary& dict, std::string_view word);
std::optional<Resolution> first_with_entry(std::vector<Resolution> results);

// Byte counts that trimming PUNCTUATION removes from the start / the end of word.
std::size_t leading_punctuation(std::string_view word);
std::size_t trailing_punctuation(std::string_view word);

// Cross-reference links; seen is only read.
std::vector<Link> find_links(std::string_view text, const SeenSet& seen, const Dictionary& dict);
std::vector<std::vector<Link>> links_of_entry(std::string_view headword, std::span<const Sense> senses,
                                              const Dictionary& dict);

// Nested expansions; seen is read and written.
std::vector<Expansion> expand(std::string_view text, std::uint8_t depth, SeenSet& seen,
                              const Dictionary& dict);
std::vector<std::vector<Expansion>> expand_entry(std::string_view headword,
                                                 std::span<const std::string> meanings,
                                                 const Dictionary& dict);

// Both of the above for one entry, as expand_entry over all its meanings and
// links_of_entry give them, with each meaning cut and walked once for both.
struct EntryScans {
  std::vector<std::vector<Expansion>> expansions;
  std::vector<std::vector<Link>> links;
};
EntryScans scan_entry(std::string_view headword, std::span<const Sense> senses, const Dictionary& dict);

}  // namespace qm
