/*
 * Builds inflection tables from stem strings: the case, possessive and comparison endings of
 * nominals and the person, mood and participle endings of verbs. A request first becomes a text
 * key, and lookup returns the stored paradigm for that key or runs a callback that lists the
 * endings in tiers, the most basic tier first. The callbacks rest on decline and conjugate, which
 * write back vowels only. lookup then turns the vowels if needed, drops repeated endings and ranks
 * the rest in tier order. The order of the push_back calls therefore decides both the rank of an
 * ending and which label a shared ending keeps.
 */
#include "paradigms.h"

#include <set>
#include <stdexcept>

namespace qm::synthetic {

namespace {

// One ending as it follows the stem, still with back vowels, and the grammatical name it gets if
// it is the first with that text.
struct Ending {
  std::string text;
  std::string label;
};
using Tier = std::vector<Ending>;

// Looks at single bytes, which is enough because endings are still ASCII here. lookup applies
// front() only after the tiers are built, so ä and ö don't occur yet.
bool is_vowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y'; }

// Takes off one byte, meant for the final n of a case ending: "seen" gives "see", to which "ni" or
// "nsa" can be added. An empty string stays empty.
std::string without_last(std::string s) {
  if (!s.empty()) s.pop_back();
  return s;
}

// The possessive forms of one case form, given without its final -n or -t
// (or -ksi as -kse); the third person also lengthens a final short vowel.
void possessives(Tier& tier, const std::string& base, const std::string& label, bool lengthened) {
  static constexpr std::pair<const char*, const char*> kPersons[] = {{"ni", "first-person singular"},
                                                                     {"si", "second-person singular"},
                                                                     {"mme", "first-person plural"},
                                                                     {"nne", "second-person plural"},
                                                                     {"nsa", "third-person"}};
  for (const auto& [suffix, person] : kPersons) tier.push_back({base + suffix, label + ", " + person + " possessive"});
  // The lengthened form repeats the last vowel and adds n: "ssa" also gives "ssaan". A base that
  // already ends in a double vowel, such as the partitive "aa", gets none, since a third vowel
  // would follow. A base of one letter gets none either, as there is no letter before it to
  // compare.
  const std::size_t n = base.size();
  if (lengthened && n >= 2 && is_vowel(base[n - 1]) && base[n - 2] != base[n - 1])
    tier.push_back({base + base[n - 1] + "n", label + ", third-person possessive"});
}

// Runs parallel to kLocalNames: the loops in cases read both arrays with one index up to 6, so an
// ending and its name must be added, removed or moved together.
constexpr const char* kLocal[] = {"ssa", "sta", "lla", "lta", "lle", "tta"};
constexpr const char* kLocalNames[] = {"inessive", "elative", "adessive", "ablative", "allative", "abessive"};

// The stems of one number of a declension.
struct Number {
  // Goes at the end of each label, so that the "genitive " of the singular and of the plural stay
  // apart.
  std::string name;  // "singular" or "plural", after the label's beginning
  std::string gen, part, strong, weak, ill;  // genitive, partitive, stems, illative
};

// The cases that the singular and the plural share, with their possessive
// forms (a case form without its final -n, -ksi as -kse).
void cases(Tier& forms, Tier& px, const std::string& pre, const std::string& what, const Number& n) {
  // The leading space lives here, so what must bring its own trailing space ("comparative ") or be
  // empty.
  const std::string tail = " " + n.name;
  forms.push_back({pre + n.gen, what + "genitive" + tail});
  forms.push_back({pre + n.part, what + "partitive" + tail});
  forms.push_back({pre + n.strong + "na", what + "essive" + tail});
  forms.push_back({pre + n.weak + "ksi", what + "translative" + tail});
  forms.push_back({pre + n.ill, what + "illative" + tail});
  // The local cases and the translative take the weak stem, while the essive takes the strong one.
  // With the IN stems both are "ime", but TON-like or graded words can differ between them.
  for (int i = 0; i < 6; ++i) forms.push_back({pre + n.weak + kLocal[i], what + kLocalNames[i] + tail});
  possessives(px, pre + n.part, what + "partitive" + tail, true);
  possessives(px, pre + n.strong + "na", what + "essive" + tail, true);
  possessives(px, pre + n.weak + "kse", what + "translative" + tail, true);
  // The illative loses its n before the suffix, "seen" giving "seeni" and "seensa". It passes
  // false, so no form with a repeated vowel is made from it.
  possessives(px, pre + without_last(n.ill), what + "illative" + tail, false);
  for (int i = 0; i < 6; ++i) possessives(px, pre + n.weak + kLocal[i], what + kLocalNames[i] + tail, true);
}

// Appends a declension whose every ending begins with prefix, the labels
// beginning with what (e.g. "comparative "). Tier indices are offsets into
// tiers.
void decline(std::vector<Tier>& tiers, const std::string& pre, const std::string& what, const NominalStems& s,
             std::size_t t_nom, std::size_t t_sg, std::size_t t_pl, std::size_t t_px) {
  // These references may name one and the same tier, as when all indices are 3. They stay valid
  // because only the inner vectors grow. The caller must have sized tiers beforehand, and nothing
  // here may resize it.
  Tier& sg = tiers[t_sg];
  Tier& pl = tiers[t_pl];
  Tier& px = tiers[t_px];
  tiers[t_nom].push_back({pre + s.nom, what + "nominative singular"});
  // Possessives of the basic form use the strong stem, not the dictionary ending: NEN gives
  // "seni", not "nenni". The label carries no number, and cases makes no possessives for the
  // genitive singular.
  possessives(px, pre + s.strong, what + "nominative", false);
  cases(sg, px, pre, what, {"singular", s.weak + "n", s.part, s.strong, s.weak, s.ill});
  pl.push_back({pre + s.weak + "t", what + "nominative plural"});
  // cases leaves out genitive possessives, so the plural ones are made here from the genitive
  // without its n: "sten" gives "steni" and "stensa".
  possessives(px, pre + without_last(s.pl_gen), what + "genitive plural", false);
  cases(pl, px, pre, what, {"plural", s.pl_gen, s.pl_part, s.pl_strong, s.pl_weak, s.pl_ill});
  pl.push_back({pre + s.pl_weak + "n", what + "instructive plural"});
  pl.push_back({pre + s.pl_strong + "ne", what + "comitative plural"});
  possessives(px, pre + s.pl_strong + "ne", what + "comitative plural", true);
  // An empty string means that there is no second genitive. Without this test the possessive
  // suffixes would be added to the bare prefix and enter the table as endings.
  if (!s.pl_gen_other.empty()) {
    pl.push_back({pre + s.pl_gen_other, what + "genitive plural"});
    possessives(px, pre + without_last(s.pl_gen_other), what + "genitive plural", false);
  }
}

// A conjugation from its stems: tier 0 the infinitive, tier 1 the present
// and past indicative, tier 2 the other moods, the passive and the
// infinitives, tier 3 the fourth infinitive (-minen) declined.
struct Conjugated {
  std::string inf, pres_s, pres_w, third, past_s, past_w, cond, imper, pot, pass, pass_past, inf2, inf3, part_past;
};

// Each field already holds the part of the ending that varies between conjugations, so this
// function only adds the fixed suffixes. A new conjugation needs a full set of fields, since one
// left empty would still produce endings, only without their beginning.
std::vector<Tier> conjugate(const Conjugated& v) {
  static constexpr const char* kPersons[] = {"first-person singular", "second-person singular",
                                             "first-person plural", "second-person plural"};
  static constexpr const char* kEndings[] = {"n", "t", "mme", "tte"};
  // All four tiers exist from the start because decline takes references into the vector by index.
  std::vector<Tier> t(4);
  t[0].push_back({v.inf, "first infinitive"});
  for (int i = 0; i < 4; ++i) t[1].push_back({v.pres_w + kEndings[i], std::string(kPersons[i]) + " present indicative"});
  t[1].push_back({v.third, "third-person singular present indicative"});
  t[1].push_back({v.pres_s + "vat", "third-person plural present indicative"});
  // The connegative is the weak present without a personal ending. In a verb without gradation it
  // can equal another form, and then the label pushed first wins.
  t[1].push_back({v.pres_w, "present indicative connegative"});
  for (int i = 0; i < 4; ++i) t[1].push_back({v.past_w + kEndings[i], std::string(kPersons[i]) + " past indicative"});
  t[1].push_back({v.past_s, "third-person singular past indicative"});
  t[1].push_back({v.past_s + "vat", "third-person plural past indicative"});
  static constexpr const char* kSix[] = {"n", "t", "", "mme", "tte", "vat"};
  static constexpr const char* kSixNames[] = {"first-person singular",  "second-person singular",
                                              "third-person singular",  "first-person plural",
                                              "second-person plural",   "third-person plural"};
  for (int i = 0; i < 6; ++i) t[2].push_back({v.cond + kSix[i], std::string(kSixNames[i]) + " conditional"});
  static constexpr std::pair<const char*, const char*> kImper[] = {{"kaa", "second-person plural imperative"},
                                                                   {"koon", "third-person singular imperative"},
                                                                   {"kaamme", "first-person plural imperative"},
                                                                   {"koot", "third-person plural imperative"}};
  for (const auto& [e, name] : kImper) t[2].push_back({v.imper + e, name});
  // Follows the person order of kSixNames, as kSix does, but the third-person singular has "e"
  // where the conditional has nothing: "ne" gives "nee".
  static constexpr const char* kPot[] = {"n", "t", "e", "mme", "tte", "vat"};
  for (int i = 0; i < 6; ++i) t[2].push_back({v.pot + kPot[i], std::string(kSixNames[i]) + " potential"});
  t[2].push_back({v.pass + "aan", "passive present indicative"});
  t[2].push_back({v.pass_past + "iin", "passive past indicative"});
  t[2].push_back({v.pass_past + "aisiin", "passive conditional"});
  t[2].push_back({v.pass_past + "akoon", "passive imperative"});
  t[2].push_back({v.pass_past + "a", "passive connegative"});
  t[2].push_back({v.pass_past + "u", "passive past participle"});
  t[2].push_back({v.inf2 + "en", "instructive of the second infinitive"});
  t[2].push_back({v.inf2 + "essa", "inessive of the second infinitive"});
  static constexpr std::pair<const char*, const char*> kInf3[] = {
      {"ssa", "inessive"}, {"sta", "elative"}, {"an", "illative"}, {"lla", "adessive"}, {"tta", "abessive"},
      {"n", "instructive"}};
  // The illative is written as "ma" + "an", so "maan" is already in this tier. That is also the
  // form that lengthening would give the agent participle below, which passes false.
  for (const auto& [e, name] : kInf3) t[2].push_back({v.inf3 + "ma" + e, std::string(name) + " of the third infinitive"});
  t[2].push_back({v.inf3 + "va", "present active participle"});
  t[2].push_back({v.part_past, "past active participle"});
  possessives(t[2], v.inf + "kse", "long first infinitive", true);
  possessives(t[2], v.inf2 + "essa", "inessive of the second infinitive", true);
  possessives(t[2], v.inf3 + "ma", "agent participle", false);
  // The prefix ends in "mi" and NEN begins with "nen", which together make "minen". All four
  // indices are 3, so the whole declension ranks after the verb's other forms, in the order in
  // which decline pushes it.
  decline(t, v.inf3 + "mi", "fourth infinitive ", declensions::NEN, 3, 3, 3, 3);
  return t;
}

}  // namespace

// Turns a, o and u one by one and leaves e, i and the consonants alone: "ssa" becomes "ssä". In
// UTF-8, ä and ö take two bytes, so the result can be longer than the input, and code that counts
// bytes must measure it after this step.
std::string front(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 4);
  for (char c : s) {
    if (c == 'a') out += "ä";
    else if (c == 'o') out += "ö";
    else if (c == 'u') out += "y";
    else out += c;
  }
  return out;
}

NominalStems vowel_stems(std::string_view strong, std::string_view weak, std::string_view vowel,
                         std::string_view plural_vowel) {
  const std::string c(strong), w(weak), v(vowel), pv(plural_vowel);
  NominalStems s;
  // The kivi type: nominative -i, oblique -e.
  const std::string ob = v == "i" && pv == "i" ? "e" : v;
  // Traced for strong and weak "l", vowel "a", plural "oi": nom "la", part "laa", ill "laan",
  // pl_weak "loi". For "v", "v", "i", "i" the oblique vowel is e: nom "vi", weak "ve", ill "veen".
  s.nom = c + v;
  s.weak = w + ob;
  s.strong = c + ob;
  s.part = c + ob + "a";
  s.ill = c + ob + ob + "n";
  s.pl_weak = w + pv;
  s.pl_strong = c + pv;
  // A plural vowel of just i joins the cluster directly, so "v" gives "via", "vien" and "viin".
  if (pv == "i") {
    s.pl_part = c + "ia";
    s.pl_gen = c + "ien";
    s.pl_ill = c + "iin";
  } else {
    // Between vowels the plural i becomes j: "oi" turns into "oj", so "l" gives "loja" and
    // "lojen". The illative keeps the i and adds "hin": "loihin".
    const std::string j = pv.substr(0, pv.size() - 1) + "j";
    s.pl_part = c + j + "a";
    s.pl_gen = c + j + "en";
    s.pl_ill = c + pv + "hin";
  }
  return s;
}

NominalStems with_other_genitive(NominalStems s, std::string_view strong, std::string_view vowel) {
  // Vowel i changes to e before "in", so "v" gives "vein". Other vowels stay, so "l" with "a"
  // gives "lain".
  s.pl_gen_other = std::string(strong) + (vowel == "i" ? "ein" : std::string(vowel) + "in");
  return s;
}

template <class Make>
std::uint16_t ParadigmTable::lookup(std::string key, bool front_vowels, Make&& make) {
  // Harmony is part of the key because front and back words share stem strings but not the
  // finished endings. The first character (n, u or a digit) keeps nominals, uninflected words and
  // verbs apart.
  key += front_vowels ? 'f' : 'b';
  if (auto it = index_.find(key); it != index_.end()) return it->second;
  // Ids are 16 bits wide. The largest one given is 65534, so 0xFFFF is never the id of a paradigm.
  if (paradigms_.size() >= 0xFFFF) throw std::runtime_error("too many paradigms");
  const std::vector<Tier> tiers = make();
  // Endings by rank: tier by tier, the first occurrence of each.
  std::vector<std::string> ranked, labels;
  std::vector<std::uint32_t> levels;
  std::set<std::string> seen;
  for (const auto& tier : tiers) {
    for (const auto& e : tier) {
      std::string ending = front_vowels ? front(e.text) : e.text;
      // The first occurrence wins over all tiers. For a verb with vowel "i", present and past both
      // give "in", and the ending keeps its present label and early rank.
      if (!seen.insert(ending).second) continue;
      ranked.push_back(std::move(ending));
      labels.push_back(e.label);
    }
    // A level is the number of endings up to the end of a tier, not the size of the tier. The NEN
    // declension has 1 nominative, 11 singular and 14 plural endings, so its levels begin 1, 12,
    // 26. A tier that adds nothing new gets no level, which keeps the levels strictly rising.
    if (!ranked.empty() && (levels.empty() || levels.back() != ranked.size()))
      levels.push_back(static_cast<std::uint32_t>(ranked.size()));
  }
  Paradigm p = ranked_paradigm(std::move(ranked), std::move(labels), std::move(levels));
  // The id is the position in paradigms_, taken before the push. Reordering or removing paradigms
  // later would make ids already handed out point to others.
  const auto id = static_cast<std::uint16_t>(paradigms_.size());
  paradigms_.push_back(std::move(p));
  index_.emplace(std::move(key), id);
  return id;
}

std::uint16_t ParadigmTable::nominal(const NominalStems& s, bool front_vowels, bool comparison) {
  std::string key = comparison ? "nc" : "n";
  // Every stem that decline reads must be in the key. If a new field of NominalStems were left
  // out, two different declensions would silently share the first one's endings.
  for (const std::string* x : {&s.nom, &s.weak, &s.strong, &s.part, &s.ill, &s.pl_weak, &s.pl_strong, &s.pl_part,
                               &s.pl_gen, &s.pl_ill, &s.pl_gen_other})
    key += '|' + *x;
  return lookup(key, front_vowels, [&] {
    std::vector<Tier> tiers(comparison ? 6 : 4);
    decline(tiers, "", "", s, 0, 1, 2, 3);
    if (comparison) {
      // For strong stem "va" and nominative "va", the a becomes e and gives "vempi". The
      // superlative then drops that e and gives "vin". The comparison with the nominative limits
      // the change to words whose dictionary form already ends in the stem vowel.
      std::string comp = s.strong;
      if (s.nom == s.strong && comp.ends_with("a")) comp.back() = 'e';
      std::string sup = comp;
      if (sup.ends_with("a") || sup.ends_with("e")) sup.pop_back();
      // The braces fill NominalStems by position: nom, weak, strong, part, ill, then the plural
      // five. Changing the order of the fields would mix up the cases without a compile error.
      decline(tiers, comp, "comparative ",
              {"mpi", "mma", "mpa", "mpaa", "mpaan", "mmi", "mpi", "mpia", "mpien", "mpiin"}, 4, 4, 4, 4);
      decline(tiers, sup, "superlative ",
              {"in", "imma", "impa", "inta", "impaan", "immi", "impi", "impia", "impien", "impiin"}, 5, 5, 5, 5);
    }
    return tiers;
  });
}

std::uint16_t ParadigmTable::verb(const VerbStems& v, bool front_vowels) {
  // The type comes first as a digit, then all three strings, including those a conjugation doesn't
  // read. Verbs of one class share a paradigm only if the unread strings are equal too.
  std::string key(1, static_cast<char>('0' + static_cast<int>(v.type)));
  for (const std::string* x : {&v.strong, &v.weak, &v.vowel}) key += '|' + *x;
  return lookup(key, front_vowels, [&] {
    switch (v.type) {
      case Conjugation::Vowel: {
        const std::string& c = v.strong;
        const std::string& w = v.weak;
        const std::string& x = v.vowel;
        // The stem vowel merges with the past i: a and o give "oi", u gives "ui", while e and i
        // give way to it.
        const std::string past = x == "a" || x == "o" ? "oi" : x == "u" ? "ui" : "i";
        const std::string pass = w + (x == "a" ? "e" : x);
        // Traced for strong "k", weak "", vowel "e": infinitive "kea", first person "en", third
        // person "kee", past "ki" and "in", conditional "kisi", passive "etaan". Weak forms are
        // those built from w.
        return conjugate({.inf = c + x + "a",
                          .pres_s = c + x,
                          .pres_w = w + x,
                          .third = c + x + (x == "a" ? "a" : x),
                          .past_s = c + past,
                          .past_w = w + past,
                          .cond = c + (x == "e" || x == "i" ? "" : x) + "isi",
                          .imper = c + x,
                          .pot = c + x + "ne",
                          .pass = pass + "t",
                          .pass_past = pass + "tt",
                          .inf2 = c + x,
                          .inf3 = c + x,
                          .part_past = c + x + "nut"});
      }
      case Conjugation::Consonant: {
        const std::string& k = v.strong;  // l, n, r or s
        // The infinitive doubles the consonant, except that s takes t. For "l" this gives "lla",
        // "len", "lee", "li", "lkaa" and "llaan".
        const std::string kk = k == "s" ? "st" : k + k;
        return conjugate({.inf = kk + "a",
                          .pres_s = k + "e",
                          .pres_w = k + "e",
                          .third = k + "ee",
                          .past_s = k + "i",
                          .past_w = k + "i",
                          .cond = k + "isi",
                          .imper = k,
                          .pot = kk + "e",
                          .pass = kk,
                          .pass_past = k + "t",
                          .inf2 = kk,
                          .inf3 = k + "e",
                          .part_past = kk + "ut"});
      }
      // Leaves the switch for the return below, whose endings are constants because this class has
      // neither gradation nor a varying vowel: "ta", "an", "aa", "sin", "tkaa".
      case Conjugation::Contract:
        break;
    }
    return conjugate({.inf = "ta",
                      .pres_s = "a",
                      .pres_w = "a",
                      .third = "aa",
                      .past_s = "si",
                      .past_w = "si",
                      .cond = "aisi",
                      .imper = "t",
                      .pot = "nne",
                      .pass = "t",
                      .pass_past = "tt",
                      .inf2 = "t",
                      .inf3 = "a",
                      .part_past = "nnut"});
  });
}

std::uint16_t ParadigmTable::uninflected() {
  // The single ending is the empty string. It still counts as an ending, so the paradigm has one
  // form and one level.
  return lookup("u", false, [] { return std::vector<Tier>{{{"", "the word itself"}}}; });
}

}  // namespace qm::synthetic
