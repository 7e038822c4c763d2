// Inflected forms: a headword's forms are its stem (the headword without the
// paradigm's dictionary ending) followed by the first n endings (by rank) of
// its paradigm. The forms of all headwords come out merged in ascending byte
// order without sorting them, since every form of a headword begins with its
// stem: a headword's stream joins the merge once the merge has reached the
// stem.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm::synthetic {

// One paradigm: endings in ascending byte order, and for each its rank. Rank
// 0 is the dictionary ending, which the headword itself ends with; ranks run
// tier by tier (singular cases, plural cases, possessive forms, ...), and
// levels holds the rank counts at which a tier is complete.
struct Paradigm {
  std::vector<std::string> suffixes;
  std::vector<std::uint32_t> rank;
  std::vector<std::uint32_t> by_rank;  // rank -> index into suffixes
  std::vector<std::uint32_t> levels;   // ascending; the first is 1, the last the number of endings
  std::vector<std::string> labels;     // by rank: what the form is ("genitive singular")

  std::size_t strip() const { return suffixes[by_rank[0]].size(); }
};

// The paradigm of these endings, ranked in the order given (no ending twice),
// with their labels and the rank counts that complete each tier.
Paradigm ranked_paradigm(std::vector<std::string> by_rank, std::vector<std::string> labels,
                         std::vector<std::uint32_t> levels);

// How one headword inflects.
struct Inflection {
  std::uint16_t paradigm = 0;
  std::uint16_t count = 1;  // endings taken, by rank
};

// One merged form: its bytes, the base ids of every headword that makes it
// (in no particular order, each once), and whether one of them makes it with
// the dictionary ending.
struct MergedForm {
  std::string_view form;
  std::span<const std::uint32_t> ids;
  bool self = false;
};

// Calls emit for every distinct form, in ascending byte order. Forms longer
// than max_bytes are left out.
void merge_forms(const std::vector<std::string>& headwords, const std::vector<Inflection>& inflections,
                 const std::vector<Paradigm>& paradigms, std::size_t max_bytes,
                 const std::function<void(const MergedForm&)>& emit);

}  // namespace qm::synthetic
