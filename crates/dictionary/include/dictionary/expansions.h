// Nested expansions: sub-entries for the phrases a meaning mentions, two
// levels deep.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary.h"
#include "dictionary/entry_meanings.h"
#include "dictionary/seen_set.h"

namespace qm {

// A nested sub-entry shown under a meaning.
struct Expansion {
  std::string phrase;
  Entry entry;  // always holds at least one sense
  // One list per sense of entry; no lists at all below the first level.
  std::vector<std::vector<Expansion>> nested;
  std::optional<std::string> base;
  bool operator==(const Expansion&) const = default;
};

inline constexpr std::size_t MAX_EXPANSIONS = 3;
inline constexpr std::size_t MAX_RESULTS_PER_PHRASE = 2;
inline constexpr std::uint8_t MAX_DEPTH = 2;

// The expansions of one text at depth 1 or 2; seen is read and written.
std::vector<Expansion> expand(std::string_view text, std::uint8_t depth, SeenSet& seen,
                              const Dictionary& dict);

// The expansions of every meaning of an entry, one list per meaning, with
// one seen set that holds the headword at first.
std::vector<std::vector<Expansion>> expand_entry(std::string_view headword, EntryMeanings& meanings,
                                                 const Dictionary& dict);
std::vector<std::vector<Expansion>> expand_entry(std::string_view headword,
                                                 std::span<const std::string> meanings,
                                                 const Dictionary& dict);

}  // namespace qm
