/*
 * Makes a Finnish-like lexicon from random syllables, consonants and endings, giving each word a
 * paradigm, an English idea and links to the words it came from. make_lexicon() drives one Builder
 * through fixed stages: roots and pairs, derivations, particles, affixes, names, phrases,
 * compounds and lastly listed forms. The generators draw on pools of earlier words, so the stages
 * cannot be reordered freely. New words go through add(), which refuses duplicates and over-long
 * words, and finish() sorts the words and renumbers their links. One random generator feeds all
 * the choices, so adding or removing a draw changes what comes after it.
 */
#include "headwords.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "base/utf8.h"
#include "english.h"
#include "paradigms.h"

namespace qm::synthetic {

namespace {

// Shares of the headwords by how they are made; compounds take the rest.
constexpr double kRootShare = 0.085;  // root words (a root gives one to three)
constexpr double kDerivedShare = 0.17;
constexpr double kNameShare = 0.04;
constexpr double kPhraseShare = 0.06;
constexpr double kParticleShare = 0.012;
constexpr double kAffixShare = 0.001;
constexpr double kOneSyllable = 0.7;  // roots of one syllable before the stem's last consonants
constexpr double kFront = 0.12;       // front-harmony roots (ä, ö, y), besides those of e and i only
// Popularity in compounds and phrases: how much less popular a derived word
// is than a root word, how much a word's length counts against it, and the
// Zipf exponents of heads and of first parts.
constexpr double kDerivedRank = 4.0;
constexpr double kLengthRank = 2.0;
// A larger exponent piles more of the draws on the first ranks: a few heads end a great many
// compounds, while first parts are spread much more evenly.
constexpr double kHeadZipf = 1.5;
constexpr double kModifierZipf = 0.6;
constexpr double kZipfOffset = 10.0;     // so that no one word takes too many compounds
constexpr double kAdjectiveHeads = 0.1;  // adjectives that end compounds
constexpr double kOtherGenitive = 0.3;  // words with a second genitive plural

// Letters are written with back vowels (a, o, u) and turned front for
// front-harmony words.
constexpr std::array<std::string_view, 18> kOnsets = {"k", "t", "p", "s", "h", "m", "n", "l", "r",
                                                      "v", "j", "",  "",  "k", "t", "s", "p", "kr"};
// The first eight entries must stay the single vowels, since the generators draw from them alone
// with below(8). Entries that occur twice are drawn twice as often.
constexpr std::array<std::string_view, 18> kNuclei = {"a",  "o",  "u",  "e",  "i",  "a",  "o",  "u",  "aa",
                                                      "uo", "ie", "ai", "ei", "oi", "au", "ou", "ui", "ii"};
// The first eleven entries must stay the single consonants, because particle() draws from just
// those.
constexpr std::array<std::string_view, 24> kMedial = {"l", "n", "r", "s", "t",  "k",  "p",  "m",  "v",  "j",  "h",  "kk",
                                                      "tt", "pp", "ss", "ll", "nn", "st", "nt", "lk", "rk", "ht", "lt", "rt"};

struct Cluster {
  std::string_view strong, weak;  // equal: not graded
};
// The first 14 pairs are graded and the other 16 are not, so a little under half of the roots
// start out with a grading cluster.
constexpr std::array<Cluster, 30> kClusters = {{
    {"kk", "k"}, {"pp", "p"}, {"tt", "t"}, {"k", ""},   {"p", "v"},   {"t", "d"},  {"nk", "ng"}, {"mp", "mm"},
    {"nt", "nn"}, {"lt", "ll"}, {"rt", "rr"}, {"ht", "hd"}, {"lk", "l"}, {"rk", "r"},  {"l", "l"},   {"n", "n"},
    {"r", "r"},  {"s", "s"},  {"m", "m"},  {"v", "v"},   {"j", "j"},   {"h", "h"},  {"st", "st"}, {"sk", "sk"},
    {"ss", "ss"}, {"ll", "ll"}, {"nn", "nn"}, {"rr", "rr"}, {"ls", "ls"}, {"rv", "rv"},
}};

// Nature words that place names end with, with their English.
struct NatureWord {
  // The headword is body, strong and vowel joined. Only the vowel is turned front, so a body must
  // be spelt with its front letters here: "jär" is written out, while "met", "s", "a" becomes
  // "metsä".
  std::string_view body, strong, weak, vowel, plural, noun;
};
constexpr std::array<NatureWord, 20> kNature = {{
    {"jo", "k", "", "i", "i", "river"},    {"jär", "v", "v", "i", "i", "lake"},   {"mä", "k", "", "i", "i", "hill"},
    {"lah", "t", "d", "i", "i", "bay"},    {"nie", "m", "m", "i", "i", "cape"},   {"saa", "r", "r", "i", "i", "island"},
    {"kos", "k", "", "i", "i", "rapids"},  {"vaa", "r", "r", "a", "oi", "hill"},  {"sa", "l", "l", "o", "oi", "forest"},
    {"har", "j", "j", "u", "ui", "ridge"}, {"lam", "p", "m", "i", "i", "pond"},   {"ky", "l", "l", "a", "i", "village"},
    {"lin", "n", "n", "a", "i", "castle"}, {"met", "s", "s", "a", "i", "forest"}, {"vir", "t", "r", "a", "oi", "stream"},
    {"sel", "k", "", "a", "i", "back"},    {"o", "j", "j", "a", "i", "ditch"},    {"pel", "t", "l", "o", "oi", "field"},
    {"niit", "t", "", "u", "ui", "meadow"}, {"leh", "t", "d", "o", "oi", "grove"},
}};
// Which of them are front-harmony words (mäki, järvi, kylä, metsä, selkä, niitty).
constexpr std::array<bool, 20> kNatureFront = {false, true,  true,  false, true,  false, false, false, false, false,
                                               false, true,  false, true,  false, true,  false, false, true,  false};

bool has_back_vowel(std::string_view s) { return s.find_first_of("aou") != std::string_view::npos; }

std::string harmonise(std::string_view s, bool front_vowels) { return front_vowels ? front(s) : std::string(s); }

// The word without its last character.
std::string drop_last(std::string s) {
  // Removes a whole UTF-8 character: ä and ö take two bytes, and cutting one byte would leave a
  // broken string.
  utf8::pop_back(s);
  return s;
}

bool ends_with_vowel(std::string_view s) {
  return s.ends_with("a") || s.ends_with("e") || s.ends_with("i") || s.ends_with("o") || s.ends_with("u") ||
         s.ends_with("y") || s.ends_with("ä") || s.ends_with("ö");
}

std::string capitalised(std::string w) {
  // The letters ä and ö are two bytes in UTF-8, as are their capitals, hence the replacement of
  // two bytes. Words that begin with anything else, or are empty, come back unchanged.
  if (!w.empty() && w[0] >= 'a' && w[0] <= 'z') w[0] = static_cast<char>(w[0] - 'a' + 'A');
  else if (w.starts_with("ä")) w.replace(0, 2, "Ä");
  else if (w.starts_with("ö")) w.replace(0, 2, "Ö");
  return w;
}

// Words are known by an id, their index in the order of making. words_, lexemes_, stems_ and
// front_ are parallel arrays over it and grow together in add(); the pools hold such ids. A
// generator may return without having added a word, when its word is taken or its draw does not
// fit, so callers must watch size() and not count calls.
class Builder {
 public:
  Builder(Rng& rng, std::size_t count)
      : rng_(rng),
        count_(count),
        noun_ideas_(english::nouns().size(), 0.9),
        verb_ideas_(english::verbs().size(), 0.9),
        adjective_ideas_(english::adjectives().size(), 0.9) {
    unique_.reserve(count * 2);
  }

  bool full() const { return words_.size() >= count_; }

  void long_phrase() {  // the longest key: a long phrase of exactly MAX_KEY_BYTES bytes
    std::string p = "pitkä";
    while (p.size() + 6 <= MAX_KEY_BYTES) p += " sana";
    // The loop stops with one to five bytes left, which this fills. With a limit of 90, for
    // example, the 6 bytes of "pitkä" and sixteen times " sana" make 86, and four more letters
    // complete the key.
    p += std::string(MAX_KEY_BYTES - p.size(), 'a');
    add(std::move(p), Lexeme{.paradigm = table_.uninflected(), .kind = Kind::Phrase, .making = Making::Phrase},
        false, "");
  }

  void nature_words() {
    for (std::size_t i = 0; i < kNature.size() && !full(); ++i) {
      const NatureWord& n = kNature[i];
      // A noun that is not in the English list gives the end position, which equals the list's
      // size; the remainder taken below turns that into index 0, so the idea is a valid index in
      // either case.
      const auto idea = static_cast<std::uint32_t>(
          std::find(english::nouns().begin(), english::nouns().end(), n.noun) - english::nouns().begin());
      const std::uint32_t id = base_noun(std::string(n.body), {n.strong, n.weak}, n.vowel, n.plural, kNatureFront[i],
                                         idea % english::nouns().size());
      if (id != NONE) nature_.push_back(id);
    }
  }

  // One root and the root words made from it.
  void root() {
    std::string body;
    Cluster c;
    // Two roots never share a stem, strong or weak: their words would share
    // most forms.
    for (int tries = 0;; ++tries) {
      body = kOnsets[rng_.below(kOnsets.size())];
      body += kNuclei[rng_.chance(0.7) ? rng_.below(8) : rng_.below(kNuclei.size())];
      // When short stems run out, longer ones.
      const double r = tries < 8 ? rng_.unit() : tries < 16 ? 0.9 : 0.99;
      // Below 0.7 the first syllable stands alone, below 0.97 one more follows, and above that
      // two. Tries 8 to 15 fix r at 0.9 and so use one more syllable; later tries fix it at 0.99
      // and use two, where far more stems are free.
      const std::size_t more = r < kOneSyllable ? 0 : r < 0.97 ? 1 : 2;
      for (std::size_t i = 0; i < more; ++i) {
        body += kMedial[rng_.below(kMedial.size())];
        body += kNuclei[rng_.below(8)];  // short vowels after the first syllable
      }
      c = kClusters[rng_.below(kClusters.size())];
      if (c.strong != c.weak && rng_.chance(0.1)) c.weak = c.strong;  // a word that does not grade
      const std::string strong = body + std::string(c.strong), weak = body + std::string(c.weak);
      // From try 40 on a stem that is taken is accepted, so the loop ends even when no free stem
      // turns up.
      if (tries < 40 && (stems_taken_.contains(strong) || stems_taken_.contains(weak))) continue;
      stems_taken_.insert(strong);
      stems_taken_.insert(weak);
      break;
    }
    // The body is still in back-vowel letters here, so one with only e and i has no back vowel and
    // takes front endings. The stems were recorded before this step, which makes a front word and
    // a back word of the same letters count as one stem.
    const bool fv = rng_.chance(kFront) || !has_back_vowel(body);
    const std::string fbody = harmonise(body, fv);
    bool made = false;
    const bool noun = rng_.chance(0.85);
    // A root gives a noun in 85% of cases and a verb in 30%. The adjective is made in 15%, and
    // also whenever neither of the others was added, so that a root seldom goes to waste.
    if (noun) made |= root_noun(fbody, c, fv) != NONE;
    if (rng_.chance(0.3)) made |= root_verb(fbody, c, fv, noun) != NONE;
    if (!made || rng_.chance(0.15)) root_adjective(fbody, c, fv);
  }

  // One word derived from an earlier one.
  void derived() {
    if (derivable_.empty()) return root();
    // Root words are derived from the most; derived words less often.
    const std::uint32_t p = derivable_[rng_.chance(0.8) && roots_ > 0 ? rng_.below(roots_) : rng_.below(derivable_.size())];
    // Copies, not references: add() appends to these vectors, which may move their elements, and
    // the verb branch also changes the parent's entry afterwards.
    const Lexeme parent = lexemes_[p];
    const std::string w = words_[p];
    const std::string d = stems_[p];
    const bool fv = front_[p];
    auto suffix = [&](std::string_view s) { return harmonise(s, fv); };
    Lexeme l{.kind = Kind::Noun, .sense = parent.sense, .idea = parent.idea, .parent = p};
    const double r = rng_.unit();
    switch (parent.kind) {
      case Kind::Noun:
        if (r < 0.14) {
          l.making = Making::Collective;
          l.paradigm = table_.nominal(vowel_stems("", "", "o", "oi"), fv, false);
          add(w + suffix("sto"), l, fv, w + suffix("sto"));
        } else if (r < 0.24) {
          l.making = Making::Place;
          l.paradigm = table_.nominal(vowel_stems("", "", "a", fv ? "i" : "oi"), fv, false);
          add(w + suffix("la"), l, fv, w + suffix("la"));
        } else if (r < 0.36) {
          adjective(l, Making::Caritive, declensions::TON, w + suffix("ton"), fv);
        } else if (r < 0.62) {
          const double k = rng_.unit();
          // 60% take -nen or -inen, 25% -llinen and 15% -mainen. A word that ends in i takes the
          // short form, so that the i is not doubled: "joki" gives "jokinen".
          const std::string s = k < 0.6 ? (w.ends_with("i") ? "nen" : "inen") : k < 0.85 ? "llinen" : "mainen";
          adjective(l, Making::Adjectival, declensions::NEN, w + suffix(s), fv);
        } else if (r < 0.72) {
          adjective(l, Making::Abundant, declensions::KAS, w + suffix("kas"), fv);
        } else {
          l.kind = Kind::Verb;
          l.making = Making::Denominal;
          // The sense and the idea change together, because the idea is an index into the word
          // list of the sense. Keeping the noun's index here would pick an unrelated verb.
          l.sense = Kind::Verb;
          l.idea = static_cast<std::uint32_t>(verb_ideas_(rng_));
          l.other = p;
          l.paradigm = table_.verb({Conjugation::Vowel, "", "", "a"}, fv);
          // The last argument is the stem that further derivations attach to, not the headword:
          // "jokistaa" is stored with "jokista", from which the agent noun "jokistaja" can follow.
          add(w + suffix("staa"), l, fv, w + suffix("sta"));
        }
        break;
      case Kind::Verb:
        if (r < 0.3) {
          l.making = Making::Agent;
          l.paradigm = table_.nominal(vowel_stems("", "", "a", "i"), fv, false);
          add(d + suffix("ja"), l, fv, d + suffix("ja"));
        } else if (r < 0.55) {
          l.making = Making::Action;
          l.paradigm = table_.nominal(declensions::NEN, fv, false);
          // The verb's last tier declines the -minen noun: only a paired verb
          // takes it, so that the two share forms only where planned.
          if (add(d + suffix("minen"), l, fv, d + suffix("minen")) != NONE)
            lexemes_[p].max_level = static_cast<std::uint8_t>(table_.paradigms()[parent.paradigm].levels.size() - 2);
        } else if (r < 0.72) {
          l.making = Making::Action;
          l.paradigm = table_.nominal(declensions::US, fv, false);
          // The stem's last vowel gives way to the vowel of the suffix: from the stem "kaiva" come
          // "kaivus" here and "kaivin" in the next branch.
          add(drop_last(d) + suffix("us"), l, fv, drop_last(d) + suffix("us"));
        } else if (r < 0.8) {
          l.making = Making::Instrument;
          l.paradigm = table_.nominal(declensions::IN, fv, false);
          add(drop_last(d) + suffix("in"), l, fv, drop_last(d) + suffix("in"));
        } else if (r < 0.9) {
          l.kind = Kind::Verb;
          l.making = Making::Causative;
          l.paradigm = table_.verb({Conjugation::Vowel, "tt", "t", "a"}, fv);
          add(d + suffix("ttaa"), l, fv, d + suffix("tta"));
        } else {
          l.kind = Kind::Verb;
          l.making = Making::Frequent;
          l.paradigm = table_.verb({Conjugation::Consonant, "l", "l", ""}, fv);
          // The last vowel is replaced by e: "kaiva" gives the headword "kaivella" and the stem
          // "kaivele".
          const std::string s = drop_last(d) + suffix("e");
          add(s + suffix("lla"), l, fv, s + suffix("le"));
        }
        break;
      case Kind::Adjective: {
        const bool nen = w.ends_with("nen");
        // An adjective in -nen loses those three bytes, another one just its last vowel:
        // "punainen" gives "punaisuus" from "punai", and "kova" gives "kovuus" from "kov".
        const std::string base = nen ? w.substr(0, w.size() - 3) : drop_last(w);
        if (r < 0.45) {
          l.making = Making::Quality;
          l.paradigm = table_.nominal(declensions::UUS, fv, false);
          add(base + suffix(nen ? "suus" : "uus"), l, fv, base + suffix(nen ? "suus" : "uus"));
        } else if (r < 0.8) {
          l.kind = Kind::Adverb;
          l.making = Making::Manner;
          l.paradigm = table_.uninflected();
          add((nen ? base + suffix("sesti") : w + "sti"), l, fv, "");
        } else {
          l.kind = Kind::Verb;
          l.making = Making::Becoming;
          l.paradigm = table_.verb({Conjugation::Vowel, "", "", "u"}, fv);
          add(base + suffix("istua"), l, fv, base + suffix("istu"));
        }
        break;
      }
      default:
        break;
    }
  }

  void compound() {
    if (heads_.empty() || modifiers_.empty()) return root();
    ensure_ranked();
    const std::uint32_t h = head_rank_[head_zipf_(rng_)];
    // Now and then a compound of three parts.
    const std::uint32_t m = !compounds_.empty() && rng_.chance(0.02) ? compounds_[rng_.below(compounds_.size())]
                                                                     : modifier_rank_[modifier_zipf_(rng_)];
    // A word is not joined with itself. Nothing is added then, and the caller simply tries again.
    if (h == m) return;
    const Lexeme& head = lexemes_[h];
    // The last part decides how a compound behaves, so the paradigm, kind, sense and idea come
    // from the head, and so does the vowel harmony passed to add().
    const Lexeme l{.paradigm = head.paradigm,
                   .kind = head.kind,
                   .making = Making::Compound,
                   .sense = head.sense,
                   .idea = head.idea,
                   .parent = h,
                   .other = m};
    const std::uint32_t id = add(words_[m] + words_[h], l, front_[h], "");
    // Only compounds whose first part is a simple word may serve as a first part again. As heads
    // are never compounds, no compound gets more than three parts.
    if (id != NONE && lexemes_[m].making != Making::Compound) compounds_.push_back(id);
  }

  void name() {
    if (nouns_.empty()) return root();
    const std::uint32_t w = nouns_[rng_.below(nouns_.size())];
    const std::string& word = words_[w];
    const bool fv = front_[w];
    Lexeme l{.kind = Kind::Name, .sense = lexemes_[w].sense, .idea = lexemes_[w].idea, .parent = w};
    const double r = rng_.unit();
    // From the word "joki" this branch makes "Jokinen", the next one "Jokijärvi" if it draws
    // "järvi", the third "Jokila" and the last "Joki". A word that ends in a consonant cannot
    // become a surname and goes on to the place names, as does a draw meant for nature words when
    // there are none.
    if (r < 0.4 && ends_with_vowel(word)) {
      l.making = Making::Surname;
      l.paradigm = table_.nominal(declensions::NEN, fv, false);
      add(capitalised(word) + harmonise("nen", fv), l, fv, "");
    } else if (r < 0.75 && !nature_.empty()) {
      const std::uint32_t n = nature_[rng_.below(nature_.size())];
      l.making = Making::Toponym;
      l.paradigm = lexemes_[n].paradigm;
      // The nature word is the last part, so it is the parent and gives the paradigm and harmony;
      // the word in front is only the other part.
      l.parent = n;
      l.other = w;
      add(capitalised(word) + words_[n], l, front_[n], "");
    } else if (r < 0.88) {
      l.making = Making::Toponym;
      l.paradigm = table_.nominal(vowel_stems("", "", "a", fv ? "i" : "oi"), fv, false);
      add(capitalised(word) + harmonise("la", fv), l, fv, "");
    } else {
      l.making = Making::Toponym;
      l.paradigm = lexemes_[w].paradigm;
      add(capitalised(word), l, fv, "");
    }
  }

  // Phrases begin and end with the words that compounds use the most: a
  // popular verb or modifier, then a popular head.
  void phrase() {
    if (heads_.empty() || modifiers_.empty()) return root();
    ensure_ranked();
    const std::size_t n = rng_.chance(0.8) ? 2 : rng_.between(3, 4);
    std::vector<std::uint32_t> parts;
    // The draw was sized when the popularity was fixed, and it covers one rank even if there were
    // no verbs then. The remainder keeps the index inside verbs_ as it is now.
    if (!verbs_.empty() && rng_.chance(0.3)) parts.push_back(verbs_[verb_zipf_(rng_) % verbs_.size()]);
    else parts.push_back(modifier_rank_[modifier_zipf_(rng_)]);
    // Fills the places between the first and last part: none for two words, two for four.
    for (std::size_t i = 2; i < n; ++i) parts.push_back(derivable_[rng_.below(derivable_.size())]);
    parts.push_back(head_rank_[head_zipf_(rng_)]);
    std::string p = words_[parts[0]];
    for (std::size_t i = 1; i < n; ++i) p += ' ' + words_[parts[i]];
    const std::uint32_t last = parts.back();
    Lexeme l{.paradigm = table_.uninflected(),
             .kind = Kind::Phrase,
             .making = Making::Phrase,
             .sense = lexemes_[last].sense,
             .idea = lexemes_[last].idea,
             .parent = last,
             .other = parts[0]};
    // Half of the phrases inflect on their last word; the others keep the uninflected paradigm set
    // above.
    if (rng_.chance(0.5)) l.paradigm = lexemes_[last].paradigm;
    add(std::move(p), l, front_[last], "");
  }

  void particle() {
    std::string w(kOnsets[rng_.below(kOnsets.size())]);
    w += kNuclei[rng_.below(kNuclei.size())];
    if (rng_.chance(0.5)) {
      // Limited to the single consonants at the front of the list, which keeps particles short.
      w += kMedial[rng_.below(11)];
      w += kNuclei[rng_.below(8)];
    }
    const bool fv = rng_.chance(kFront) || !has_back_vowel(w);
    Lexeme l{.paradigm = table_.uninflected(),
             .kind = Kind::Particle,
             .sense = Kind::Adjective,
             .idea = static_cast<std::uint32_t>(adjective_ideas_(rng_))};
    add(harmonise(w, fv), l, fv, "");
  }

  void affix() {
    std::string a(kOnsets[rng_.below(kOnsets.size())]);
    a += kNuclei[rng_.below(kNuclei.size())];
    // The hyphen stands on the side where the affix joins a word: "-ko" is a suffix and "ko-" a
    // prefix.
    if (rng_.chance(0.5)) a.insert(a.begin(), '-');
    else a += '-';
    Lexeme l{.paradigm = table_.uninflected(),
             .kind = Kind::Affix,
             .making = Making::Affix,
             .idea = static_cast<std::uint32_t>(noun_ideas_(rng_)),
             .max_level = 0};
    add(std::move(a), l, false, "");
  }

  // A few forms of one word, listed as headwords of their own.
  void forms_of() {
    if (lemmas_.empty()) return root();
    const std::uint32_t p = lemmas_[rng_.below(lemmas_.size())];
    // A paired word is passed over, and so is one whose forms were listed before. The mark is set
    // before the next checks, so a word without usable forms is not tried again either.
    if (lexemes_[p].paired || lexemes_[p].listed) return;
    lexemes_[p].listed = true;
    const Lexeme lemma = lexemes_[p];
    // Fetched before par is bound, so that no call that might add to the table happens while a
    // reference into it is held.
    const std::uint16_t uninflected = table_.uninflected();
    const Paradigm& par = table_.paradigms()[lemma.paradigm];
    // The first level is the dictionary ending alone, so a paradigm with a single level has no
    // other form to list.
    if (par.levels.size() < 2) return;
    const std::string stem = words_[p].substr(0, words_[p].size() - par.strip());
    // Mostly forms of the singular and plural cases, a few others.
    const std::size_t common = par.levels.size() > 2 ? par.levels[2] : par.levels.back();
    // Gives one to five forms, and in 30% of cases up to four more. The same rank may come up
    // twice; add() then refuses the second, so fewer may be added.
    const std::size_t k = 1 + rng_.below(5) + (rng_.chance(0.3) ? rng_.below(5) : 0);
    for (std::size_t i = 0; i < k && !full(); ++i) {
      const std::size_t rank = rng_.chance(0.85) ? 1 + rng_.below(common - 1) : 1 + rng_.below(par.levels.back() - 1);
      Lexeme l{.paradigm = uninflected,
               .kind = lemma.kind,
               .making = Making::FormOf,
               .sense = lemma.sense,
               .idea = lemma.idea,
               .parent = p,
               .form = static_cast<std::uint16_t>(rank)};
      add(stem + par.suffixes[par.by_rank[rank]], l, front_[p], "");
    }
  }

  // A -minen noun of a root verb, both to inflect fully.
  void pair() {
    if (verbs_.empty()) return;
    const std::uint32_t v = verbs_[rng_.below(verbs_.size())];
    if (lexemes_[v].paired) return;
    const std::string& d = stems_[v];
    // The empty stem given to add() keeps this noun out of the derivations, and the mark keeps it
    // out of lemmas_. The verb is already in lemmas_, so forms_of() has to test its mark; it is
    // set only once the noun has been added.
    Lexeme l{.paradigm = table_.nominal(declensions::NEN, front_[v], false),
             .kind = Kind::Noun,
             .making = Making::Action,
             .sense = lexemes_[v].sense,
             .idea = lexemes_[v].idea,
             .parent = v,
             .paired = true};
    if (add(d + harmonise("minen", front_[v]), l, front_[v], "") != NONE) lexemes_[v].paired = true;
  }

  Lexicon finish() {
    std::vector<std::uint32_t> order(words_.size());
    std::iota(order.begin(), order.end(), 0u);
    // Strings compare by unsigned bytes, so words with ä or ö at a given place come after those
    // with a to z there, as the byte order of the data requires.
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return words_[a] < words_[b]; });
    std::vector<std::uint32_t> position(order.size());
    // The inverse of order: if word 5 sorts first, order[0] is 5 and position[5] is 0. Links hold
    // ids from the order of making and are sent through this table below; NONE is no index and
    // must be left alone.
    for (std::uint32_t i = 0; i < order.size(); ++i) position[order[i]] = i;
    Lexicon out;
    out.words.reserve(order.size());
    out.lexemes.reserve(order.size());
    for (std::uint32_t i : order) {
      // Words and paradigms are moved out, so the Builder is spent after this call.
      out.words.push_back(std::move(words_[i]));
      Lexeme l = lexemes_[i];
      if (l.parent != NONE) l.parent = position[l.parent];
      if (l.other != NONE) l.other = position[l.other];
      out.lexemes.push_back(l);
    }
    out.paradigms = std::move(table_.paradigms());
    return out;
  }

  std::size_t size() const { return words_.size(); }

 private:
  // Adds a headword unless it is taken or too long; gives its index or NONE.
  // stem: what derivations attach to (empty: none).
  std::uint32_t add(std::string word, const Lexeme& l, bool fv, std::string stem) {
    // The insertion comes last in the condition, so a word refused for its length or for lack of
    // room is not recorded as taken. It stores a copy, and the word itself is moved into words_
    // afterwards.
    if (full() || word.size() > MAX_KEY_BYTES || !unique_.insert(word).second) return NONE;
    const auto id = static_cast<std::uint32_t>(words_.size());
    words_.push_back(std::move(word));
    lexemes_.push_back(l);
    front_.push_back(fv);
    const bool derivable = !stem.empty() && (l.kind == Kind::Noun || l.kind == Kind::Verb || l.kind == Kind::Adjective);
    stems_.push_back(std::move(stem));
    if (derivable && l.making != Making::Compound) {
      derivable_.push_back(id);
      if (l.making == Making::Root) ++roots_;
    }
    if (l.making == Making::Root && l.kind == Kind::Verb && l.sense == Kind::Verb) verbs_.push_back(id);
    if (l.kind == Kind::Noun || l.kind == Kind::Verb || l.kind == Kind::Adjective || l.kind == Kind::Name)
      if (l.making != Making::FormOf && l.making != Making::Phrase && !l.paired) lemmas_.push_back(id);
    if (l.kind == Kind::Noun && l.making != Making::Compound) {
      heads_.push_back(id);
      modifiers_.push_back(id);
      if (l.making == Making::Root) nouns_.push_back(id);
    } else if (l.kind == Kind::Adjective && l.making != Making::Compound) {
      modifiers_.push_back(id);
      // Draws a random number for each such adjective, so about one in ten can end compounds and
      // phrases.
      if (rng_.chance(kAdjectiveHeads)) heads_.push_back(id);
    }
    return id;
  }

  // Popularity is fixed once phrases and compounds begin.
  void ensure_ranked() {
    // A filled ranking is not built again. Words that join the pools later, such as roots made
    // among the compounds, are therefore not drawn through it. Callers make sure first that both
    // pools have words.
    if (!head_rank_.empty()) return;
    rank(heads_, head_rank_, head_zipf_, kHeadZipf);
    rank(modifiers_, modifier_rank_, modifier_zipf_, kModifierZipf);
    verb_zipf_ = Zipf(std::max<std::size_t>(verbs_.size(), 1), 1.0, 3.0);
  }

  // The words of a pool in a random order of popularity, root words and
  // short words the more popular, and a Zipf draw over it.
  void rank(const std::vector<std::uint32_t>& pool, std::vector<std::uint32_t>& ranked, Zipf& zipf, double s) {
    std::vector<std::pair<double, std::uint32_t>> keyed;
    for (std::uint32_t id : pool) {
      const double length = static_cast<double>(words_[id].size()) / 6.0;
      // The smaller the key, the more popular the word. A root of six bytes keeps its random
      // number as it is; a derived word of twelve bytes has it multiplied by 4 for being derived
      // and by 4 for its length, so it rarely gets near the front.
      keyed.emplace_back(
          rng_.unit() * (lexemes_[id].making == Making::Root ? 1.0 : kDerivedRank) * std::pow(length, kLengthRank),
          id);
    }
    std::sort(keyed.begin(), keyed.end());
    ranked.clear();
    for (const auto& [key, id] : keyed) ranked.push_back(id);
    zipf = Zipf(ranked.size(), s, kZipfOffset);
  }

  std::uint32_t base_noun(const std::string& body, Cluster c, std::string_view v, std::string_view pv, bool fv,
                          std::uint32_t idea) {
    // For a graded word the consonants go into the stems that define the paradigm. Otherwise they
    // are left out, so ungraded words that differ only in their consonants ask the table for the
    // same stems and can share a paradigm.
    const bool graded = c.strong != c.weak;
    NominalStems s = graded ? vowel_stems(c.strong, c.weak, v, pv) : vowel_stems("", "", v, pv);
    if (rng_.chance(kOtherGenitive)) s = with_other_genitive(s, graded ? c.strong : "", v);
    Lexeme l{.paradigm = table_.nominal(s, fv, false), .kind = Kind::Noun, .idea = idea};
    const std::string word = body + std::string(c.strong) + harmonise(v, fv);
    return add(word, l, fv, word);
  }

  std::uint32_t root_noun(const std::string& body, Cluster c, bool fv) {
    const auto idea = static_cast<std::uint32_t>(noun_ideas_(rng_));
    const double r = rng_.unit();
    const std::string cs(c.strong);
    auto special = [&](const NominalStems& s, std::string_view ending) {
      Lexeme l{.paradigm = table_.nominal(s, fv, false), .kind = Kind::Noun, .idea = idea};
      const std::string word = body + cs + harmonise(ending, fv);
      return add(word, l, fv, word);
    };
    if (r < 0.18) return base_noun(body, c, "a", fv ? "i" : "oi", fv, idea);
    if (r < 0.34) return base_noun(body, c, "a", "i", fv, idea);
    if (r < 0.50) return base_noun(body, c, "o", "oi", fv, idea);
    if (r < 0.62) return base_noun(body, c, "u", "ui", fv, idea);
    if (r < 0.74) return base_noun(body, c, "i", "i", fv, idea);
    if (r < 0.84) return base_noun(body, c, "i", "ei", fv, idea);
    if (r < 0.92) return special(declensions::E, "e");
    // This ending follows the body directly and the cluster is dropped, unlike in the other
    // classes, where the strong cluster stands before the ending.
    if (r < 0.96) {
      Lexeme l{.paradigm = table_.nominal(declensions::NEN, fv, false), .kind = Kind::Noun, .idea = idea};
      const std::string word = body + harmonise("nen", fv);
      return add(word, l, fv, word);
    }
    if (r < 0.98) return special(declensions::IN, "in");
    return special(declensions::US, "us");
  }

  // beside_noun: the root has a noun, whose forms a verb of the same stem
  // vowel would mostly share.
  std::uint32_t root_verb(const std::string& body, Cluster c, bool fv, bool beside_noun) {
    Lexeme l{.kind = Kind::Verb, .sense = Kind::Verb, .idea = static_cast<std::uint32_t>(verb_ideas_(rng_))};
    // Beside a noun r starts at 0.6, which skips the first class altogether: five in eight of
    // these verbs then get a consonant stem and three in eight a contracted one.
    const double r = beside_noun ? 0.6 + 0.4 * rng_.unit() : rng_.unit();
    const bool graded = c.strong != c.weak;
    const std::string cs(c.strong);
    if (r < 0.6) {
      static constexpr std::array<std::string_view, 8> kVowels = {"a", "a", "a", "e", "e", "u", "o", "i"};
      const std::string v(kVowels[rng_.below(kVowels.size())]);
      l.paradigm = table_.verb(graded ? VerbStems{Conjugation::Vowel, cs, std::string(c.weak), v}
                                      : VerbStems{Conjugation::Vowel, "", "", v},
                               fv);
      const std::string stem = body + cs + harmonise(v, fv);
      return add(stem + harmonise("a", fv), l, fv, stem);
    }
    if (r < 0.85) {
      static constexpr std::array<std::string_view, 4> kConsonants = {"l", "n", "r", "s"};
      const std::string k(kConsonants[rng_.below(kConsonants.size())]);
      l.paradigm = table_.verb({Conjugation::Consonant, k, k, ""}, fv);
      // The body "tu" with l gives "tulla" and the stem "tule"; "pe" with s gives "pestä", where
      // the ending is -stä and not a doubled s, and the stem "pese".
      const std::string inf = k == "s" ? "sta" : k + k + "a";
      stems_taken_.insert(body + k);
      return add(body + harmonise(inf, fv), l, fv, body + k + "e");
    }
    l.paradigm = table_.verb({Conjugation::Contract, "", "", ""}, fv);
    // With the body "ha", the consonant l and the vowel u, the headword is "haluta" and the stem
    // for derivations "halua".
    const std::string stem = body + cs + harmonise(rng_.chance(0.5) ? "u" : "a", fv);
    return add(stem + harmonise("ta", fv), l, fv, stem + harmonise("a", fv));
  }

  std::uint32_t root_adjective(const std::string& body, Cluster c, bool fv) {
    Lexeme l{.kind = Kind::Adjective, .sense = Kind::Adjective, .idea = static_cast<std::uint32_t>(adjective_ideas_(rng_))};
    const double r = rng_.unit();
    const bool graded = c.strong != c.weak;
    const std::string cs(c.strong);
    if (r < 0.6) {
      // The first class stands twice, so half of the draws take it.
      static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kClasses = {
          {{"a", "i"}, {"o", "oi"}, {"u", "ui"}, {"a", "i"}}};
      const auto [v, pv] = kClasses[rng_.below(kClasses.size())];
      l.paradigm = table_.nominal(graded ? vowel_stems(c.strong, c.weak, v, pv) : vowel_stems("", "", v, pv), fv, true);
      const std::string word = body + cs + harmonise(v, fv);
      return add(word, l, fv, word);
    }
    if (r < 0.8) {
      l.paradigm = table_.nominal(declensions::EA, fv, true);
      const std::string word = body + cs + harmonise("ea", fv);
      return add(word, l, fv, word);
    }
    l.paradigm = table_.nominal(declensions::NEN, fv, true);
    const std::string word = body + harmonise("inen", fv);
    return add(word, l, fv, word);
  }

  void adjective(Lexeme l, Making making, const NominalStems& s, std::string word, bool fv) {
    l.kind = Kind::Adjective;
    l.making = making;
    l.paradigm = table_.nominal(s, fv, true);
    // Copied before the word is moved from; with both in one call the order of evaluation could
    // leave the stem empty.
    std::string stem = word;
    add(std::move(word), l, fv, std::move(stem));
  }

  Rng& rng_;
  std::size_t count_;
  ParadigmTable table_;
  Zipf noun_ideas_, verb_ideas_, adjective_ideas_;
  std::unordered_set<std::string> unique_;
  std::unordered_set<std::string> stems_taken_;  // by roots, in back-vowel letters
  std::vector<std::string> words_;
  std::vector<Lexeme> lexemes_;
  std::vector<std::string> stems_;
  std::vector<bool> front_;
  std::vector<std::uint32_t> derivable_;  // words that others derive from; the first roots_ are root words
  std::size_t roots_ = 0;
  std::vector<std::uint32_t> nouns_, nature_, heads_, modifiers_, compounds_, verbs_, lemmas_;
  std::vector<std::uint32_t> head_rank_, modifier_rank_;
  Zipf head_zipf_{1, 1.0}, modifier_zipf_{1, 1.0}, verb_zipf_{1, 1.0};
};

}  // namespace

Lexicon make_lexicon(Rng& rng, std::size_t count, std::size_t form_of, std::size_t pairs) {
  Builder b(rng, count);
  if (count > 0) b.long_phrase();
  // Shares are of the whole count and are rounded down: 0.17 of 1000 words is 170, while 0.001 of
  // 900 is 0, which skips the affixes.
  auto share = [count](double s) { return static_cast<std::size_t>(static_cast<double>(count) * s); };
  if (count >= 200) b.nature_words();
  // At least one root is asked for, since the later stages need a word to build on.
  const std::size_t roots_end = b.size() + std::max<std::size_t>(share(kRootShare), 1);
  while (!b.full() && b.size() < roots_end) b.root();
  // A call may draw a verb that already has its noun and add nothing, so the tries are bounded;
  // too few verbs give fewer pairs instead of an endless loop.
  for (std::size_t made = b.size(), tries = 0; !b.full() && b.size() < made + pairs && tries < 100 * pairs + 100;
       ++tries)
    b.pair();
  const std::size_t derived_end = b.size() + share(kDerivedShare);
  while (!b.full() && b.size() < derived_end) b.derived();
  // Each word made lowers n, and with it the limit on the tries, so the stage may end somewhat
  // short of its share when many words are already taken. The later stages fill the gap.
  for (std::size_t i = 0, n = share(kParticleShare); i < n * 4 && !b.full(); ++i) {
    const std::size_t before = b.size();
    b.particle();
    if (b.size() > before && --n == 0) break;
  }
  for (std::size_t i = 0, n = share(kAffixShare); i < n * 4 && n > 0 && !b.full(); ++i) {
    const std::size_t before = b.size();
    b.affix();
    if (b.size() > before && --n == 0) break;
  }
  const std::size_t names_end = b.size() + share(kNameShare);
  while (!b.full() && b.size() < names_end) b.name();
  const std::size_t phrases_end = b.size() + share(kPhraseShare);
  while (!b.full() && b.size() < phrases_end) b.phrase();
  // Compounds up to the room that the listed forms leave, then the forms,
  // which may be forms of compounds too.
  const std::size_t compounds_end = count > form_of ? count - form_of : b.size();
  for (std::size_t tries = 0; !b.full() && b.size() < compounds_end; ++tries) {
    if (tries % 64 == 63) b.root();  // fresh material when compounds keep repeating
    else b.compound();
  }
  // Runs until the lexicon is full, so the result has exactly count words. Every 64th try makes a
  // root, which brings new words to list forms of when the old ones are used up.
  for (std::size_t tries = 0; !b.full(); ++tries) {
    if (tries % 64 == 63) b.root();
    else b.forms_of();
  }
  return b.finish();
}

}  // namespace qm::synthetic
