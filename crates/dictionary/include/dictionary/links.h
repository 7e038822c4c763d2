// Cross-reference links: the phrases of a meaning that lead to an entry.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary.h"
#include "dictionary/entry_meanings.h"
#include "dictionary/seen_set.h"

namespace qm {

// A cross-reference span of one meaning, bytes start to end (exclusive).
struct Link {
  std::string target;
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  bool operator==(const Link&) const = default;
};

// The links of one text; seen is only read.
std::vector<Link> find_links(std::string_view text, const SeenSet& seen, const Dictionary& dict);

// The links of every meaning of an entry, one list per meaning, with a seen
// set that holds only the headword.
std::vector<std::vector<Link>> links_of_entry(std::string_view headword, EntryMeanings& meanings,
                                              const Dictionary& dict);
std::vector<std::vector<Link>> links_of_entry(std::string_view headword, std::span<const Sense> senses,
                                              const Dictionary& dict);

}  // namespace qm
