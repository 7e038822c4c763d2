// How far each headword inflects: the ending counts that make the forms and
// the multi entries asked for. Multi entries come from headwords that are
// listed forms of other headwords (each its own form, beside the word it is a
// form of), from paired -minen nouns, every form of which their verb makes
// too, and from words that happen to make a form that another word makes.
// Every headword is a form of itself.
#pragma once

#include <cstddef>
#include <vector>

#include "forms.h"
#include "headwords.h"
#include "rng.h"
#include "synth/synthetic.h"

namespace qm::synthetic {

struct MultiPlan {
  std::size_t listed_forms = 0;  // headwords that are forms of other headwords
  std::size_t pairs = 0;         // paired -minen nouns
  std::size_t paired_forms = 0;  // multi entries that the pairs make, beside the nouns' own forms
};

MultiPlan plan_multi(const Options& o);

struct InflectionPlan {
  std::vector<Inflection> inflections;  // by base id
  // By base id: a listed form that stands alone, its own single base id
  // without the word it is a form of (which does not make it).
  std::vector<bool> alone;
};

// The counts, summing to about o.forms distinct forms, of which about
// o.multi_entries have several base words and about o.self_in_multi are
// headwords.
InflectionPlan inflect(Rng& rng, const Lexicon& lex, const Options& o, const MultiPlan& multi);

}  // namespace qm::synthetic
