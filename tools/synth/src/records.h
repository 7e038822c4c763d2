// Gloss records: English meanings that say what a headword is from how it was
// made (kalastaja: "one who fishes", kalan: "genitive singular of kala"), in a
// reused vocabulary whose phrases repeat as real glosses do, and that mention
// other headwords, phrases and inflected forms (the words a headword comes
// from most often).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "format/writers.h"
#include "forms.h"
#include "headwords.h"
#include "rng.h"

namespace qm::synthetic {

inline constexpr std::size_t MAX_MEANING_BYTES = 616;
inline constexpr std::size_t POS_COUNT = 24;

extern const std::vector<std::string> POS_NAMES;

class MeaningWriter {
 public:
  MeaningWriter(const Lexicon& lexicon, const std::vector<Inflection>& inflections);

  // A meaning of headword id of about target bytes (at most
  // MAX_MEANING_BYTES): the first meaning of a sense (first) says what the
  // headword is, from how it was made; the rest, and the other meanings, are
  // the phrases of its idea, each in its place a mention of a headword or of
  // one of its forms (most often of the words it is made of) with the given
  // chance.
  std::string gloss(Rng& rng, std::uint32_t id, std::size_t target, bool first, double mention_chance) const;
  // A meaning of about target bytes of loose words, each a mention of any
  // headword with the given chance.
  std::string meaning(Rng& rng, std::size_t target, double mention_chance) const;
  // A meaning of exactly length bytes (1 to MAX_MEANING_BYTES).
  std::string meaning_of_length(Rng& rng, std::size_t length, double mention_chance) const;

 private:
  std::string mention(Rng& rng) const;
  std::string mention_of(Rng& rng, std::uint32_t id) const;
  std::string definition(Rng& rng, std::uint32_t id) const;
  std::string short_definition(Rng& rng, std::uint32_t id) const;
  std::string addition_mention(Rng& rng, std::uint32_t id) const;
  std::string addition_of(Rng& rng, Kind sense, std::uint32_t idea) const;
  std::string word_of(Rng& rng, Kind sense) const;
  std::string synonym(Kind sense, std::uint32_t idea, std::size_t k) const;

  const Lexicon& lexicon_;
  const std::vector<Inflection>& inflections_;
  std::vector<std::uint32_t> mentionable_;  // lower-case headwords
  Zipf nouns_, verbs_, adjectives_, labels_, syn_rank_;
  std::vector<std::vector<std::string>> lines_[3];  // nouns, verbs, adjectives: phrases by idea
};

// A part-of-speech index, the most used first.
std::uint8_t random_pos(Rng& rng);

}  // namespace qm::synthetic
