// Gloss records: English-like meanings that mention other headwords, phrases
// and inflected forms, with the body size steered to a target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "format/writers.h"
#include "forms.h"
#include "rng.h"

namespace qm::synthetic {

inline constexpr std::size_t MAX_MEANING_BYTES = 616;
inline constexpr std::size_t POS_COUNT = 24;

extern const std::vector<std::string> POS_NAMES;

class MeaningWriter {
 public:
  MeaningWriter(const std::vector<std::string>& headwords, const std::vector<Inflection>& inflections,
                const std::vector<Paradigm>& paradigms);

  // A meaning of about target bytes (at most MAX_MEANING_BYTES) in which each
  // word is a mention of a headword or one of its forms with the given chance.
  std::string meaning(Rng& rng, std::size_t target, double mention) const;
  // A meaning of exactly length bytes (1 to MAX_MEANING_BYTES).
  std::string meaning_of_length(Rng& rng, std::size_t length, double mention) const;

 private:
  std::string mention(Rng& rng) const;

  const std::vector<std::string>& headwords_;
  const std::vector<Inflection>& inflections_;
  const std::vector<Paradigm>& paradigms_;
  std::vector<std::uint32_t> mentionable_;  // lower-case headwords
};

// A part-of-speech index, the most used first.
std::uint8_t random_pos(Rng& rng);

}  // namespace qm::synthetic
