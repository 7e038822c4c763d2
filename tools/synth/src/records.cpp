/*
 * Writes the English text for headwords and draws parts of speech. gloss starts from a definition
 * that depends on how the word was made, then adds phrases prepared for its idea and mentions of
 * related words until a byte target is near. meaning strings together loose words instead, and
 * meaning_of_length trims or pads that text to an exact size. The constructor prepares the phrases
 * from seeds of their own, so words with the same idea and sense draw on the same ones. The other
 * randomness comes from the caller's generator, so adding, dropping or reordering draws changes
 * the output that follows.
 */
#include "records.h"

#include <array>
#include <cmath>
#include <string_view>

#include "base/utf8.h"
#include "english.h"

namespace qm::synthetic {

const std::vector<std::string> POS_NAMES = {
    "noun",     "verb",     "adj",    "name",   "adv",       "pron",        "phrase", "num",
    "intj",     "proverb",  "suffix", "postp",  "prefix",    "conj",        "character", "contraction",
    "prep",     "det",      "particle", "interfix", "symbol", "punct",      "abbrev", "devlog"};

namespace {

// Openings for mentions, picked evenly and without regard to the form that follows, so they tell
// nothing reliable about its grammar.
constexpr std::array<std::string_view, 8> kFormOf = {
    "genitive singular of", "nominative plural of", "inflection of", "synonym of",
    "alternative form of",  "partitive plural of",  "compare",       "see"};

constexpr std::array<std::string_view, 12> kLinks = {"the", "of", "a", "to", "or", "and",
                                                     "with", "for", "in", "from", "by", "as"};

std::string_view pick(Rng& rng, std::span<const std::string_view> list, const Zipf& zipf) {
  // The remainder keeps the index inside the list whatever the sampler returns. The list must not
  // be empty.
  return list[zipf(rng) % list.size()];
}

}  // namespace

MeaningWriter::MeaningWriter(const Lexicon& lexicon, const std::vector<Inflection>& inflections)
    : lexicon_(lexicon),
      inflections_(inflections),
      nouns_(english::nouns().size(), 1.0, 2.0),
      verbs_(english::verbs().size(), 1.0, 2.0),
      adjectives_(english::adjectives().size(), 1.0, 2.0),
      labels_(english::labels().size(), 1.2),
      syn_rank_(4, 1.0) {
  // Collects the words that mention may name: no capital A to Z and fewer than 60 bytes. Only
  // ASCII capitals are tested, so a word that begins with Ä still passes.
  for (std::uint32_t i = 0; i < lexicon.words.size(); ++i) {
    const std::string& h = lexicon.words[i];
    bool lower = true;
    for (char c : h) lower = lower && !(c >= 'A' && c <= 'Z');
    if (lower && h.size() < 60) mentionable_.push_back(i);
  }
  // Keeps the list from being empty, because mention draws an index below its size. Word 0 is then
  // used even if it failed the test.
  if (mentionable_.empty()) mentionable_.push_back(0);
  // The phrases of each idea, made once from a seed of their own: the
  // meanings of words of one idea share them, as real glosses repeat.
  const Kind kinds[3] = {Kind::Noun, Kind::Verb, Kind::Adjective};
  // The order noun, verb, adjective is fixed: gloss picks from lines_ with 0, 1 and 2 in the same
  // sense.
  const std::size_t ideas[3] = {english::nouns().size(), english::verbs().size(), english::adjectives().size()};
  for (std::size_t k = 0; k < 3; ++k) {
    lines_[k].resize(ideas[k]);
    for (std::size_t i = 0; i < ideas[k]; ++i) {
      // The seed depends only on the kind and the idea, so the phrases don't change with the
      // lexicon and take no draws from a caller's generator. The factor keeps the kinds' seeds
      // apart while a list has fewer than 100003 words.
      Rng r(0x11d3a ^ (k * 100003 + i));
      // addition_of runs here while lines_ is still being filled, so it must not read lines_. It
      // uses the samplers, which the initializer list has already set up.
      for (int j = 0; j < 8; ++j) lines_[k][i].push_back(addition_of(r, kinds[k], static_cast<std::uint32_t>(i)));
    }
  }
}

std::string MeaningWriter::word_of(Rng& rng, Kind sense) const {
  switch (sense) {
    case Kind::Verb: return std::string(pick(rng, english::verbs(), verbs_));
    case Kind::Adjective: return std::string(pick(rng, english::adjectives(), adjectives_));
    default: return std::string(pick(rng, english::nouns(), nouns_));
  }
}

std::string MeaningWriter::mention_of(Rng& rng, std::uint32_t id) const {
  const std::string& h = lexicon_.words[id];
  std::string m = h;
  const Inflection& inf = inflections_[id];
  // A word with a single form skips the chance draw altogether, as there is no other form to
  // choose.
  if (inf.count > 1 && rng.chance(0.25)) {  // one of its forms, the common ones the most
    const Paradigm& p = lexicon_.paradigms[inf.paradigm];
    m.resize(h.size() - p.strip());
    // Rank 0 is left out, and cubing the draw favours low ranks. With count 11, a draw of 0.5
    // gives 0.125 * 10 = 1.25, so rank 2, and a draw of 0.9 gives rank 8. The rank stays below
    // count as long as the draw stays below 1.
    const auto rank = 1 + static_cast<std::size_t>(std::pow(rng.unit(), 3.0) * (inf.count - 1u));
    m += p.suffixes[p.by_rank[rank]];
  }
  // One draw splits the cases: 15% get an opening, the next 10% get parentheses and the rest stay
  // plain.
  const double r = rng.unit();
  if (r < 0.15) {
    std::string lead(kFormOf[rng.below(kFormOf.size())]);
    lead += ' ';
    m.insert(0, lead);
  } else if (r < 0.25) {
    m.insert(m.begin(), '(');
    m += ')';
  }
  return m;
}

std::string MeaningWriter::mention(Rng& rng) const {
  return mention_of(rng, mentionable_[rng.below(mentionable_.size())]);
}

// What the headword is, from how it was made.
std::string MeaningWriter::definition(Rng& rng, std::uint32_t id) const {
  namespace en = english;
  // Reads the record of how the word was derived. Making picks the pattern, idea picks the English
  // word, and parent and other point to the words it was built from.
  const Lexeme& l = lexicon_.lexemes[id];
  const auto c = l.idea;
  // Ideas are wrapped to the length of each list, so one idea number works for nouns, verbs and
  // adjectives alike.
  auto noun = [&] { return std::string(en::nouns()[c % en::nouns().size()]); };
  auto verb = [&] { return std::string(en::verbs()[c % en::verbs().size()]); };
  auto adjective = [&] { return std::string(en::adjectives()[c % en::adjectives().size()]); };
  // Follows the sense, not the kind: a noun derived from a verb still has a verb sense and is
  // described with the verb.
  auto own = [&] { return l.sense == Kind::Verb ? verb() : l.sense == Kind::Adjective ? adjective() : noun(); };
  auto label = [&] { return "(" + std::string(pick(rng, en::labels(), labels_)) + ") "; };
  // A single draw chooses among the patterns of a case, so the thresholds are cumulative: 0.5 and
  // 0.8 mean 50%, 30% and 20%.
  const double r = rng.unit();
  switch (l.making) {
    case Making::Root:
      if (l.kind == Kind::Verb) {
        if (r < 0.5) return "to " + verb();
        if (r < 0.75) return "(transitive) to " + verb();
        if (r < 0.9) return "(intransitive) to " + verb();
        return "to " + verb() + " " + en::plural(word_of(rng, Kind::Noun));
      }
      if (l.kind == Kind::Adjective) {
        if (r < 0.6) return adjective();
        if (r < 0.85) return adjective() + ", " + word_of(rng, Kind::Adjective);
        return "(of a " + word_of(rng, Kind::Noun) + ") " + adjective();
      }
      if (r < 0.5) return own();
      if (r < 0.7) return "a " + own();
      if (r < 0.88) return word_of(rng, Kind::Adjective) + " " + own();
      return label() + own();
    case Making::Collective:
      return (r < 0.5 ? "collection of " : r < 0.8 ? "group of " : "set of ") + en::plural(own());
    case Making::Place:
      return r < 0.5 ? "place of " + en::plural(own()) : r < 0.8 ? "place where " + en::plural(own()) + " are kept"
                                                                 : own() + " farm";
    case Making::Caritive:
      return r < 0.5 ? "without " + own() : r < 0.8 ? own() + "less" : "lacking a " + own();
    case Making::Adjectival:
      return r < 0.35 ? "of " + own() : r < 0.6 ? own() + "-like" : r < 0.8 ? "having " + en::plural(own())
                                                                             : "of or relating to " + en::plural(own());
    case Making::Abundant:
      return (r < 0.5 ? "rich in " : r < 0.8 ? "full of " : "abounding in ") + en::plural(own());
    // The verb comes from the word's own idea and the object from other. Without other, the object
    // is the noun of the same idea.
    case Making::Denominal: {
      const std::string object =
          l.other != NONE ? std::string(en::nouns()[lexicon_.lexemes[l.other].idea % en::nouns().size()]) : noun();
      return "to " + verb() + " " + en::plural(object);
    }
    case Making::Agent:
      // A sense that isn't a verb can't take the third person or the gerund, so it gets a pattern
      // with "is". Action and Instrument branch for the same reason.
      if (l.sense != Kind::Verb) return "one who is " + own();
      return r < 0.5 ? "one who " + en::third_person(verb()) : r < 0.8 ? "person who " + en::third_person(verb())
                                                                        : en::gerund(verb()) + " person";
    case Making::Action:
      if (l.sense != Kind::Verb) return "the state of " + own();
      return r < 0.5 ? en::gerund(verb()) : r < 0.8 ? "the act of " + en::gerund(verb()) : "act of " + en::gerund(verb());
    case Making::Instrument:
      if (l.sense != Kind::Verb) return "tool for " + own();
      return (r < 0.6 ? "tool for " : "device used for ") + en::gerund(verb());
    case Making::Causative:
      return (r < 0.5 ? "to make someone " : "to cause to ") + own();
    case Making::Frequent:
      return "to " + own() + (r < 0.5 ? " repeatedly" : r < 0.8 ? " now and then" : " a little");
    case Making::Quality:
      return r < 0.5 ? own() + "ness" : (r < 0.8 ? "the state of being " : "the quality of being ") + own();
    case Making::Manner:
      return r < 0.6 ? own() + "ly" : "in a " + own() + " way";
    case Making::Becoming:
      return (r < 0.7 ? "to become " : "to grow ") + own();
    case Making::Compound: {
      // Neither index is compared with NONE, so a compound must have both parent and other set.
      const Lexeme& head = lexicon_.lexemes[l.parent];
      const Lexeme& mod = lexicon_.lexemes[l.other];
      const std::string m = mod.sense == Kind::Adjective
                                ? std::string(en::adjectives()[mod.idea % en::adjectives().size()])
                                : mod.sense == Kind::Verb ? en::gerund(en::verbs()[mod.idea % en::verbs().size()])
                                                          : std::string(en::nouns()[mod.idea % en::nouns().size()]);
      // A plain noun head is named directly. Any other head is described by its own definition,
      // which may recurse through further parents, so the chain of parents must not loop.
      if (head.making == Making::Root && head.kind == Kind::Noun)
        return r < 0.6 ? m + " " + own() : (r < 0.8 ? own() + " of " : own() + " for ") + en::plural(m);
      return r < 0.5 ? m + " " + definition(rng, l.parent) : definition(rng, l.parent) + " of " + en::plural(m);
    }
    case Making::Surname:
      return r < 0.6 ? "a surname" : r < 0.9 ? "a Finnish surname" : "a habitational surname";
    case Making::Toponym:
      // Squaring the draw favours the front of the list: with 100 places, a draw of 0.5 gives
      // place 25.
      return std::string(en::places()[static_cast<std::size_t>(std::pow(r, 2.0) * en::places().size())]);
    case Making::Phrase:
      if (l.parent == NONE) return "a long phrase";
      return r < 0.4 ? "(idiomatic) " + definition(rng, l.parent) : definition(rng, l.parent);
    case Making::Affix:
      return r < 0.5 ? "(prefix) forming words about " + en::plural(own()) : "(suffix) forming nouns of " + own();
    case Making::FormOf: {
      // The label comes from the parent's paradigm, not the word's own, so form must be a valid
      // index into the parent's labels and parent must be set.
      const Paradigm& p = lexicon_.paradigms[lexicon_.lexemes[l.parent].paradigm];
      return p.labels[l.form] + " of " + lexicon_.words[l.parent];
    }
  }
  return own();
}

// A few words of what the headword is, when there is no room for more.
std::string MeaningWriter::short_definition(Rng& rng, std::uint32_t id) const {
  const Lexeme& l = lexicon_.lexemes[id];
  // A listed form names its parent even in the short version, so the link between the two words
  // survives a small target.
  if (l.making == Making::FormOf) return (rng.chance(0.5) ? "inflection of " : "form of ") + lexicon_.words[l.parent];
  return word_of(rng, l.sense);
}

// A mention, most often of the words the headword is made of.
std::string MeaningWriter::addition_mention(Rng& rng, std::uint32_t id) const {
  const Lexeme& l = lexicon_.lexemes[id];
  const double r = rng.unit();
  // The chances shift with what exists: with both words set, parent gets 60% and other 35%. With
  // only other set it gets 95%, and with neither the mention is always a random one.
  if (r < 0.6 && l.parent != NONE) return mention_of(rng, l.parent);
  if (r < 0.95 && l.other != NONE) return mention_of(rng, l.other);
  return mention(rng);
}

// A phrase about an idea: a near synonym, a few words about it, a label.
std::string MeaningWriter::addition_of(Rng& rng, Kind sense, std::uint32_t idea) const {
  const double r = rng.unit();
  // Drawn even when the chosen branch doesn't use it, so this step takes the same draws on every
  // path.
  const auto k = static_cast<std::size_t>(syn_rank_(rng));
  if (r < 0.45) return synonym(sense, idea, k);
  if (r < 0.55) return "of the " + synonym(Kind::Noun, idea, k);
  // The noun uses k + 1, so adjective and noun stand at different strides from the idea.
  if (r < 0.65) return synonym(Kind::Adjective, idea, k) + " " + synonym(Kind::Noun, idea, k + 1);
  if (r < 0.75) {
    std::string label(1, '(');
    label += pick(rng, english::labels(), labels_);
    label += ')';
    return label;
  }
  if (r < 0.85) return "used for " + english::gerund(word_of(rng, Kind::Verb));
  if (r < 0.92) return std::string(kLinks[rng.below(kLinks.size())]) + " " + word_of(rng, Kind::Noun);
  return word_of(rng, sense);
}

std::string MeaningWriter::synonym(Kind sense, std::uint32_t idea, std::size_t k) const {
  namespace en = english;
  // With idea 10 and k 2 the index is 10 + 1 + 14 = 25, wrapped to the list. For k 0 it is the
  // next word, and the last word wraps to the first.
  const auto list = sense == Kind::Verb ? en::verbs() : sense == Kind::Adjective ? en::adjectives() : en::nouns();
  // Fixed partners of each word: the words that follow it at strides.
  return std::string(list[(idea + 1 + 7 * k) % list.size()]);
}

std::string MeaningWriter::gloss(Rng& rng, std::uint32_t id, std::size_t target, bool first,
                                 double mention_chance) const {
  // Keeps the target between 1 and the maximum, so the loop below runs at least once when no
  // definition has been written.
  target = std::max<std::size_t>(1, std::min(target, MAX_MEANING_BYTES));
  const Lexeme& l = lexicon_.lexemes[id];
  const auto& lines = lines_[l.sense == Kind::Verb ? 1 : l.sense == Kind::Adjective ? 2 : 0];
  const auto& line = lines[l.idea % lines.size()];
  // The first meaning takes the idea's phrases from the start. Later ones begin at one of the
  // first four, so that meanings of one word don't all open alike.
  std::size_t next = first ? 0 : rng.below(4);
  std::string m;
  if (first) {
    m = definition(rng, id);
    // A definition may exceed the target by 8 bytes before the short one replaces it.
    if (m.size() > target + 8) m = short_definition(rng, id);
  }
  while (m.size() < target) {
    std::string w;
    if (rng.chance(mention_chance)) w = addition_mention(rng, id);
    else if (rng.chance(0.03)) w = addition_of(rng, l.sense, static_cast<std::uint32_t>(nouns_(rng)));  // another idea
    else w = line[next++ % line.size()];
    const std::size_t need = (m.empty() ? 0 : 2) + w.size();
    // The first phrase is taken at any length, which keeps the result from staying empty. Later
    // ones may pass the target by at most 4: with target 20, 15 bytes written and a phrase of 8,
    // the total would be 25, so the text ends at 15.
    if (!m.empty() && (m.size() + need > MAX_MEANING_BYTES || m.size() + need > target + 4)) break;
    if (!m.empty()) m += ", ";
    m += w;
  }
  if (m.size() > MAX_MEANING_BYTES) {  // cut at a character boundary
    // Needed when a definition or a first phrase alone is too long. The cut can fall inside a
    // character of several bytes, hence the check for a last byte outside ASCII. The result may
    // end up a little under the maximum.
    m.resize(MAX_MEANING_BYTES);
    if (!m.empty() && static_cast<unsigned char>(m.back()) >= 0x80) utf8::pop_back(m);
  }
  return m;
}

std::string MeaningWriter::meaning(Rng& rng, std::size_t target, double mention_chance) const {
  target = std::max<std::size_t>(1, std::min(target, MAX_MEANING_BYTES));
  std::string m;
  while (m.size() < target) {
    std::string w;
    // The second chance applies only to what the first leaves: with a mention chance of 0.1, the
    // shares are 10% mentions, 27% links and 63% words.
    if (rng.chance(mention_chance)) w = mention(rng);
    else if (rng.chance(0.3)) w = kLinks[rng.below(kLinks.size())];
    else w = word_of(rng, static_cast<Kind>(rng.below(3)));
    const std::size_t need = (m.empty() ? 0 : 1) + w.size();
    // Unlike in gloss, this limit holds for the first word too, so m can still be empty after the
    // loop.
    if (m.size() + need > MAX_MEANING_BYTES) break;
    if (!m.empty() && m.size() + need > target + 4) break;
    if (!m.empty()) m += ' ';
    m += w;
  }
  // Guarantees at least one byte when the first word was too long to take.
  if (m.empty()) m.push_back('x');
  return m;
}

std::string MeaningWriter::meaning_of_length(Rng& rng, std::size_t length, double mention_chance) const {
  // The text can be shorter or slightly longer than asked. Trimming goes on past the length while
  // the last byte isn't ASCII, so no split character remains. Padding alternates spaces and x and
  // ends in x: "of" becomes "of x x" for length 6 and "of xx" for length 5. A length above the
  // maximum is reached by padding alone.
  std::string m = meaning(rng, length, mention_chance);
  // Cut back to ASCII until it fits, then pad with ASCII words.
  while (m.size() > length || (!m.empty() && static_cast<unsigned char>(m.back()) >= 0x80)) m.pop_back();
  while (m.size() < length) m += (m.empty() || m.back() == ' ') ? 'x' : (m.size() + 1 == length ? 'x' : ' ');
  return m;
}

std::uint8_t random_pos(Rng& rng) {
  // Built once, on the first call. Each index weighs 1 / (i + 1)², so index 0 is four times as
  // likely as index 1 and nine times as likely as index 2.
  static const std::array<double, POS_COUNT> cumulative = [] {
    std::array<double, POS_COUNT> c{};
    double sum = 0;
    for (std::size_t i = 0; i < POS_COUNT; ++i) sum += 1.0 / std::pow(static_cast<double>(i) + 1.0, 2.0);
    double acc = 0;
    for (std::size_t i = 0; i < POS_COUNT; ++i) {
      // Dividing by the sum makes the running total end at about 1, so a draw can be compared with
      // it directly.
      acc += 1.0 / std::pow(static_cast<double>(i) + 1.0, 2.0) / sum;
      c[i] = acc;
    }
    return c;
  }();
  const double u = rng.unit();
  for (std::size_t i = 0; i < POS_COUNT; ++i)
    if (u < cumulative[i]) return static_cast<std::uint8_t>(i);
  // Rounding can leave the last total just under 1. A draw above it falls through to index 0, the
  // most likely one.
  return 0;
}

}  // namespace qm::synthetic
