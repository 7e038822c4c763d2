// Finnish-like headwords made the way Finnish makes words: roots with a
// stem vowel, derivations by suffix (kala -> kalastaa -> kalastaja), compounds
// of two words, capitalised names (surnames in -nen, place names in -la or
// of a nature word), multi-word phrases, a few affixes, and inflected forms
// of other headwords listed as headwords of their own (kalan, kaloissa).
// Every headword knows its paradigm and what it was made from, so that its
// meanings can say what it means and name the words it comes from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "forms.h"
#include "rng.h"

namespace qm::synthetic {

inline constexpr std::size_t MAX_KEY_BYTES = 90;
inline constexpr std::uint32_t NONE = 0xFFFFFFFF;

enum class Kind : std::uint8_t { Noun, Verb, Adjective, Adverb, Particle, Name, Phrase, Affix };

// How a headword was made; its meanings follow from it.
enum class Making : std::uint8_t {
  Root,        // a root word: its own idea
  Collective,  // -sto
  Place,       // -la
  Caritive,    // -ton
  Adjectival,  // -inen, -llinen, -mainen
  Abundant,    // -kas
  Denominal,   // -staa: a verb from a noun
  Agent,       // -ja
  Action,      // -minen, -us
  Instrument,  // -in
  Causative,   // -ttaa
  Frequent,    // -ella
  Quality,     // -uus
  Manner,      // -sti
  Becoming,    // -istua
  Compound,    // two words
  Surname,
  Toponym,
  Phrase,
  Affix,
  FormOf,      // an inflected form of its parent, listed as a headword of its own
};

struct Lexeme {
  std::uint16_t paradigm = 0;
  Kind kind = Kind::Noun;
  Making making = Making::Root;
  // What it means: an index into the English nouns, verbs or adjectives.
  Kind sense = Kind::Noun;
  std::uint32_t idea = 0;
  std::uint32_t parent = NONE;  // headword it is made from (the head of a compound)
  std::uint32_t other = NONE;   // a compound's first part, a phrase's other word
  std::uint16_t form = 0;       // FormOf: the rank of its ending in the parent's paradigm
  // The highest level (Paradigm::levels) it may inflect to: 0 for affixes,
  // below the last tier for a verb whose -minen noun is not paired.
  std::uint8_t max_level = 255;
  // A -minen noun whose forms its verb makes too (both inflect fully), or
  // that verb.
  bool paired = false;
  bool listed = false;  // some of its forms are headwords of their own
};

struct Lexicon {
  std::vector<std::string> words;  // ascending byte order; index = base id
  std::vector<Lexeme> lexemes;     // in the same order
  std::vector<Paradigm> paradigms;
};

// count distinct headwords (at least one), sorted; one of them is exactly
// MAX_KEY_BYTES long. About form_of of them are inflected forms of other
// headwords, and pairs of them are paired -minen nouns.
Lexicon make_lexicon(Rng& rng, std::size_t count, std::size_t form_of, std::size_t pairs);

}  // namespace qm::synthetic
