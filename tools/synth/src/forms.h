// Inflected forms: each headword takes the first n suffixes (by a fixed random
// rank) of one paradigm, and the forms of all headwords come out merged in
// ascending byte order without sorting them, since the forms of one headword
// all begin with it: a headword's stream joins the merge once the merge has
// reached the headword itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rng.h"

namespace qm::synthetic {

// One paradigm: suffixes in ascending byte order, and for each its rank; the
// empty suffix (the headword itself) has rank 0.
struct Paradigm {
  std::vector<std::string> suffixes;
  std::vector<std::uint32_t> rank;
  std::vector<std::uint32_t> by_rank;  // rank -> index into suffixes
};

std::vector<Paradigm> make_paradigms(Rng& rng);

// How one headword inflects.
struct Inflection {
  std::uint16_t paradigm = 0;
  std::uint16_t count = 1;  // suffixes taken, by rank
  bool self = true;         // false: the empty suffix is left out
};

// One merged form: its bytes, the base ids of every headword that makes it
// (in no particular order, each once), and whether one of them makes it with
// the empty suffix.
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
