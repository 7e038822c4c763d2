// What the program links and expands inside the parenthesised notes of the
// meanings, counted over every entry of a loaded dataset.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

#include "dictionary/dictionary.h"

namespace databuild {

// Runs links_of_entry and expand_entry over every headword and prints the
// counts of links and expansions whose words lie inside a parenthesised
// part of their meaning, with the words most often linked there; then, for
// each of words, every meaning with its links and expansions.
void report_note_links(const qm::Dictionary& dict, std::span<const std::string> words, std::ostream& out);

}  // namespace databuild
