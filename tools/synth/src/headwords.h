// Finnish-like headwords: single words, compounds, capitalised names,
// multi-word phrases and a few affixes, unique and in ascending byte order.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "rng.h"

namespace qm::synthetic {

inline constexpr std::size_t MAX_KEY_BYTES = 90;

// One Finnish-like word of 1 to 5 syllables.
std::string finnish_word(Rng& rng);

// count distinct headwords, sorted; one of them is exactly MAX_KEY_BYTES long.
std::vector<std::string> make_headwords(Rng& rng, std::size_t count);

}  // namespace qm::synthetic
