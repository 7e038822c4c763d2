// Finnish-like inflection classes: nominal declensions (with possessive
// forms, and comparison for adjectives), three verb conjugations, and words
// that do not inflect. Endings are written with back vowels and turned to
// front ones (a -> ä, o -> ö, u -> y) for front-harmony words. Equal classes
// share one paradigm, so that the forms of their headwords share subtrees.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "forms.h"

namespace qm::synthetic {

// A declension as the strings that follow the stem: the nominative (the
// dictionary ending), the weak and strong singular stems, the partitive and
// illative singular, the weak and strong plural stems and the partitive,
// genitive and illative plural.
struct NominalStems {
  std::string nom, weak, strong, part, ill;
  std::string pl_weak, pl_strong, pl_part, pl_gen, pl_ill;
  std::string pl_gen_other = {};  // a second genitive plural, if the word has one
};

// The stems of a word that ends in cluster + vowel, the cluster graded to
// weak where Finnish grades it (weak == strong for none). plural_vowel is the
// vowel that the plural i joins ("oi", "i", "ui", "ei"); vowel "i" with
// oblique "e" makes the kivi type.
NominalStems vowel_stems(std::string_view strong, std::string_view weak, std::string_view vowel,
                         std::string_view plural_vowel);
// The same with the second genitive plural that such words may have
// (kalain beside kalojen, kivein beside kivien).
NominalStems with_other_genitive(NominalStems s, std::string_view strong, std::string_view vowel);

// The declensions that do not follow from a stem vowel, each named after its
// dictionary ending.
namespace declensions {
inline const NominalStems NEN = {"nen", "se", "se", "sta", "seen", "si", "si", "sia", "sten", "siin"};  // ihminen
inline const NominalStems US = {"s", "kse", "kse", "sta", "kseen", "ksi", "ksi", "ksia", "sten", "ksiin"};  // kalastus
inline const NominalStems UUS = {"s", "de", "te", "tta", "teen", "ksi", "ksi", "ksia", "ksien", "ksiin"};  // vahvuus
inline const NominalStems TON = {"ton",   "ttoma", "ttoma",  "tonta",   "ttomaan",
                                 "ttomi", "ttomi", "ttomia", "ttomien", "ttomiin"};  // rahaton
inline const NominalStems IN = {"in", "ime", "ime", "inta", "imeen", "imi", "imi", "imia", "imien", "imiin"};  // puhelin
inline const NominalStems KAS = {"kas",  "kkaa", "kkaa",   "kasta",   "kkaaseen",
                                 "kkai", "kkai", "kkaita", "kkaiden", "kkaisiin"};  // voimakas
inline const NominalStems E = {"e", "ee", "ee", "etta", "eeseen", "ei", "ei", "ita", "iden", "isiin"};  // huone
inline const NominalStems EA = {"a", "a", "a", "aa", "aan", "i", "i", "ita", "iden", "isiin"};  // korkea
}  // namespace declensions

enum class Conjugation : std::uint8_t {
  Vowel,      // lukea, puhua, antaa: cluster + vowel + a
  Consonant,  // tulla, mennä, purra, pestä: vowel + l/n/r/s + a
  Contract,   // haluta: vowel + ta
};

struct VerbStems {
  Conjugation type = Conjugation::Vowel;
  std::string strong, weak;  // Vowel: the graded cluster; Consonant: the consonant (both)
  std::string vowel;         // Vowel: the stem vowel
};

std::string front(std::string_view s);

class ParadigmTable {
 public:
  // The paradigm of a declension, its nominative singular the dictionary
  // ending; comparison adds the comparative and superlative declensions.
  std::uint16_t nominal(const NominalStems& stems, bool front_vowels, bool comparison);
  // The paradigm of a conjugation, its first infinitive the dictionary ending.
  std::uint16_t verb(const VerbStems& stems, bool front_vowels);
  // The word itself and nothing else.
  std::uint16_t uninflected();

  std::vector<Paradigm>& paradigms() { return paradigms_; }

 private:
  // The paradigm made for key, made by make() (its endings tier by tier) on
  // first use.
  template <class Make>
  std::uint16_t lookup(std::string key, bool front_vowels, Make&& make);

  std::vector<Paradigm> paradigms_;
  std::map<std::string, std::uint16_t> index_;
};

}  // namespace qm::synthetic
