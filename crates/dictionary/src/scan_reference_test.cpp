// The window scans of links and expansions, checked against a plain
// reference that looks every window up one by one, over many random small
// dictionaries, texts and seen sets.
#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "dictionary/entry_meanings.h"
#include "dictionary/expansions.h"
#include "dictionary/links.h"
#include "dictionary/phrase.h"
#include "dictionary/testing/fixture.h"

namespace qm {
namespace {

// ---- The reference: each step as the feature describes it, no shortcuts ----

namespace ref {

// The reference keeps its own copy of the limits, so a changed limit in the program shows up as a
// mismatch instead of moving both sides. This one counts words.
constexpr std::size_t kMaxWindow = 5;
// Counted in code points, not bytes: ä alone is two bytes but one character, and too short.
constexpr std::size_t kMinChars = 2;
// Holds for one call, that is, one text; a nested meaning starts its own count.
constexpr std::size_t kMaxExpansions = 3;
// Looks at the first two resolutions of a phrase, whether or not they lead to an expansion.
constexpr std::size_t kMaxResults = 2;
// Meanings found at depth 1 are expanded at depth 2; those found at depth 2 are not expanded
// further.
constexpr int kMaxDepth = 2;

bool is_punct(UChar32 c) {
  static const std::u32string table = U".,;:!?\"'()[]";
  return table.find(static_cast<char32_t>(c)) != std::u32string::npos;
}

std::vector<Token> split_words(std::string_view text) {
  std::vector<Token> out;
  const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto len = static_cast<std::int32_t>(text.size());
  std::int32_t i = 0;
  bool open = false;
  std::int32_t start = 0;
  while (i < len) {
    const std::int32_t at = i;
    UChar32 c = 0;
    // U8_NEXT moves i past the character, so the start of a word has to be taken from at.
    // Malformed bytes give a negative c, which counts as not white and stays in the word.
    U8_NEXT(s, i, len, c);
    const bool white = c >= 0 && u_hasBinaryProperty(c, UCHAR_WHITE_SPACE);
    if (white && open) {
      out.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(at),
                     text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start))});
      open = false;
    } else if (!white && !open) {
      open = true;
      start = at;
    }
  }
  if (open) {
    out.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(len),
                   text.substr(static_cast<std::size_t>(start))});
  }
  return out;
}

// Trimming works character by character on code points.
std::u32string to32(std::string_view s) {
  // The input must be valid UTF-8, as the random texts are: a malformed byte becomes a negative
  // value here and would not come back from to8() unchanged.
  std::u32string out;
  const auto* p = reinterpret_cast<const std::uint8_t*>(s.data());
  const auto len = static_cast<std::int32_t>(s.size());
  for (std::int32_t i = 0; i < len;) {
    UChar32 c = 0;
    U8_NEXT(p, i, len, c);
    out.push_back(static_cast<char32_t>(c));
  }
  return out;
}

std::string to8(const std::u32string& s) {
  icu::UnicodeString u;
  for (char32_t c : s) u.append(static_cast<UChar32>(c));
  std::string out;
  u.toUTF8String(out);
  return out;
}

// Counts punctuation in code points and encodes that part again to get its length in bytes. A word
// that is all punctuation counts in full from either end: "..." gives 3 here and in trail_bytes().
std::size_t lead_bytes(std::string_view word) {
  std::u32string w = to32(word);
  std::size_t n = 0;
  while (n < w.size() && is_punct(static_cast<UChar32>(w[n]))) ++n;
  return to8(w.substr(0, n)).size();
}

std::size_t trail_bytes(std::string_view word) {
  std::u32string w = to32(word);
  std::size_t n = 0;
  while (n < w.size() && is_punct(static_cast<UChar32>(w[w.size() - 1 - n]))) ++n;
  return to8(w.substr(w.size() - n)).size();
}

// Takes one word at a time, because the lower case of a capital sigma depends on its place in the
// word; phrase() therefore joins the words after lower-casing them.
std::string lower(const std::string& s) {
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(s);
  u.toLower(icu::Locale::getRoot());
  std::string out;
  u.toUTF8String(out);
  return out;
}

std::string phrase(const std::vector<std::string_view>& words) {
  const std::size_t n = words.size();
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    std::u32string w = to32(words[i]);
    // A single word is both first and last and is trimmed on both sides. The space below is
    // written even when trimming leaves nothing, so "(" and "x" give " x".
    const bool trim_start = i == 0;
    const bool trim_end = i == n - 1;
    if (trim_start) {
      while (!w.empty() && is_punct(static_cast<UChar32>(w.front()))) w.erase(0, 1);
    }
    if (trim_end) {
      while (!w.empty() && is_punct(static_cast<UChar32>(w.back()))) w.pop_back();
    }
    if (i > 0) out += ' ';
    out += lower(to8(w));
  }
  return out;
}

std::size_t chars(const std::string& s) { return to32(s).size(); }

// Direct entry first, marked by an empty base, then the base words in stored order. A base equal
// to the word is skipped, since the direct lookup has dealt with it. Words without a readable
// entry are left out, but entries without senses stay in the list and take up a place in it.
std::vector<Resolution> resolutions(const Dictionary& d, const std::string& word) {
  std::vector<Resolution> out;
  if (auto e = d.glosses.entry(word)) out.push_back({std::nullopt, *e});
  for (std::string_view base : d.morphology.bases_of(word)) {
    if (base == word) continue;
    if (auto e = d.glosses.entry(base)) out.push_back({std::string(base), *e});
  }
  return out;
}

std::optional<Resolution> first_with_sense(const std::vector<Resolution>& rs) {
  for (const auto& r : rs) {
    if (!r.entry.senses.empty()) return r;
  }
  return std::nullopt;
}

std::vector<std::string_view> window(const std::vector<Token>& toks, std::size_t a, std::size_t w) {
  std::vector<std::string_view> out;
  for (std::size_t i = a; i < a + w; ++i) out.push_back(toks[i].text);
  return out;
}

// Tries the longest window at each word first. A hit moves past all its words, so links do not
// overlap; without one the scan moves on by a single word. The seen set is only read here.
std::vector<Link> links(std::string_view text, const std::set<std::string>& seen, const Dictionary& d) {
  const auto toks = split_words(text);
  const std::size_t n = toks.size();
  std::vector<Link> found;
  std::size_t a = 0;
  while (a < n) {
    bool linked = false;
    for (std::size_t w = std::min(kMaxWindow, n - a); w >= 1; --w) {
      const std::string p = phrase(window(toks, a, w));
      if (chars(p) < kMinChars) continue;
      // A seen phrase rules out this window alone: shorter windows from the same word are still
      // tried, unlike in expansions().
      if (seen.contains(p)) continue;
      auto r = first_with_sense(resolutions(d, p));
      if (!r) continue;
      // The link covers the phrase without its outer punctuation: for "(Koira)," at bytes 0 to 8
      // it runs from 0 + 1 to 8 - 2, that is, from 1 to 6.
      const auto start = static_cast<std::uint32_t>(toks[a].start + lead_bytes(toks[a].text));
      const auto end = static_cast<std::uint32_t>(toks[a + w - 1].end - trail_bytes(toks[a + w - 1].text));
      // A phrase found through a base word links to that base, not to the form in the text.
      found.push_back(Link{r->base ? *r->base : p, start, end});
      a += w;
      linked = true;
      break;
    }
    if (!linked) a += 1;
  }
  return found;
}

// Works depth first and shares one seen set between all levels. What a nested text expands is
// therefore already seen when the outer text goes on, and changing the order of the calls changes
// the result.
std::vector<Expansion> expansions(std::string_view text, int depth, std::set<std::string>& seen, const Dictionary& d) {
  const auto toks = split_words(text);
  const std::size_t n = toks.size();
  std::vector<Expansion> list;
  std::size_t made = 0;
  std::size_t pos = 0;
  while (pos < n && made < kMaxExpansions) {
    bool used = false;
    for (std::size_t w = std::min(kMaxWindow, n - pos); w >= 1; --w) {
      const std::string p = phrase(window(toks, pos, w));
      if (chars(p) < kMinChars) continue;
      // A seen phrase uses up its words: the scan jumps past the window and tries no shorter one
      // inside it.
      if (seen.contains(p)) {
        pos += w;
        used = true;
        break;
      }
      const auto rs = resolutions(d, p);
      // A window is a hit only when some result has a sense; otherwise the next shorter one gets
      // its turn.
      if (!first_with_sense(rs)) continue;
      // k also counts results that are skipped below: if the first has no senses and the second
      // does, one expansion is made and a third result is never looked at.
      for (std::size_t k = 0; k < rs.size() && k < kMaxResults; ++k) {
        const Resolution& r = rs[k];
        if (r.entry.senses.empty()) continue;
        // The outer loop checks the limit only between windows, so it is checked here too: with
        // two made, a window with two results adds the first and drops the second.
        if (made > 2) continue;
        const std::string key = r.base ? *r.base : p;
        // Tests the key, not the phrase, because the first result of this window has already put p
        // into the set and a second one, with another base, must still be allowed.
        if (seen.contains(key)) continue;
        // Both go in before the nested calls; otherwise a meaning that mentions its own headword
        // would expand it again.
        seen.insert(p);
        seen.insert(key);
        std::vector<std::vector<Expansion>> nested;
        // At depth 1 nested gets one list for each sense, even an empty one; at the last depth it
        // has no lists at all. The comparison with the program sees that difference.
        if (depth < kMaxDepth) {
          for (const Sense& s : r.entry.senses) {
            std::vector<Expansion> one;
            for (const std::string& m : s.meanings) {
              for (auto& e : expansions(m, depth + 1, seen, d)) one.push_back(std::move(e));
            }
            nested.push_back(std::move(one));
          }
        }
        list.push_back({p, r.entry, std::move(nested), r.base});
        made += 1;
      }
      // The words count as used even if each result was passed over because its key was seen.
      pos += w;
      used = true;
      break;
    }
    if (!used) pos += 1;
  }
  return list;
}

}  // namespace ref

// ---- Random dictionaries and texts ----

// Lower-case words, their capitalised spellings, and words that lower-case
// or trim in unusual ways.
const std::vector<std::string> kLowerWords = {
    "talo", "iso", "koira", "koiran", "on", "olla", "a", "ä", "b", "xy", "i\u0307", "äiti",
    "\u03bf\u03b4\u03bf\u03c2" /* οδος */, "a,", "x.y", "\u00abkoira\u00bb", "-talo-", "a\u200bb", "(b)"};
// These reach a key only through trimming or lower-casing, or not at all. İ becomes two code
// points and so passes the minimum of two characters, while A stays at one and is refused.
const std::vector<std::string> kOtherWords = {
    "Talo", "TALO", "Koiran", "\u0130" /* İ */, "\u0130\u0130", "\u039f\u0394\u039f\u03a3" /* ΟΔΟΣ */,
    "ÄITI", "ISO", "On", "A", "Ä", "...", "(", ")", "'", "\u201ckoira\u201d"};
// The hyphen and » are not trimmed, so words carrying them at an edge must keep them.
const std::string kPunct[] = {".", ",", ";", ":", "!", "?", "\"", "'", "(", ")", "[", "]", "-", "\u00bb"};
// The plain space is listed three times among ten, which gives it that share of the picks.
const std::string kSpaces[] = {" ", " ", " ", "  ", "\t", "\n", "\u00a0", "\u3000", " \u2003 ", "\u0085"};

// Draws from a seeded engine by remainder, not through the standard distributions, whose results
// differ between libraries, so a seed gives the same draws everywhere. Adding or removing one draw
// changes all that follow it. n must not be 0.
struct Random {
  std::mt19937_64 rng;
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(rng() % n); }
  bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }
  template <typename C>
  const auto& pick(const C& c) {
    // Returns a reference into c, which must not be empty and has to outlive the use of the
    // result.
    return c[below(std::size(c))];
  }

  std::string word() {
    std::string w = chance(70) ? pick(kLowerWords) : pick(kOtherWords);
    if (chance(25)) w = pick(kPunct) + w;
    if (chance(15)) w = pick(kPunct) + w;
    if (chance(30)) w += pick(kPunct);
    if (chance(10)) w += pick(kPunct);
    return w;
  }

  // Mostly random words; with sources, also the words that some headwords
  // were made from, so that longer windows hit as well.
  std::string text(std::size_t max_words, const std::vector<std::vector<std::string>>* sources = nullptr) {
    std::string t = chance(20) ? pick(kSpaces) : "";
    std::vector<std::string> ws;
    // n is drawn once and may be 0, which gives a text without words. A source is added whole, so
    // the text can end up a few words longer than max_words.
    for (std::size_t n = below(max_words + 1); ws.size() < n;) {
      if (sources && !sources->empty() && chance(30)) {
        for (const std::string& w : pick(*sources)) ws.push_back(w);
      } else {
        ws.push_back(word());
      }
    }
    for (std::size_t i = 0; i < ws.size(); ++i) {
      if (i > 0) t += pick(kSpaces);
      t += ws[i];
    }
    if (chance(20)) t += pick(kSpaces);
    return t;
  }

  // A headword: mostly the phrase of some words as the scans make it, so
  // that windows hit; the words are kept in source.
  std::string headword(std::vector<std::string>& source) {
    // Half the headwords have one word, about 35 in 100 have two or three, and the rest four to
    // six. Six words are more than a window holds, so such a key must not be found as one phrase.
    const std::size_t n = chance(50) ? 1 : chance(70) ? 2 + below(2) : 4 + below(3);
    source.clear();
    for (std::size_t i = 0; i < n; ++i) source.push_back(word());
    std::vector<std::string_view> views(source.begin(), source.end());
    std::string p = ref::phrase(views);
    // The raw word may keep its capitals or outer punctuation, a spelling the scans would not look
    // up.
    if (chance(5)) p = source[0];  // not as a phrase would spell it
    // A phrase trimmed down to nothing is replaced, so that no key is empty.
    return p.empty() ? "x" : p;
  }
};

struct RandomDictionary {
  testing::Dataset data;
  std::vector<std::string> headwords;
  std::vector<std::string> phrases;  // seen-set candidates
  std::vector<std::vector<std::string>> sources;  // words that give a headword
};

RandomDictionary random_dictionary(Random& r) {
  testing::DatasetBuilder b;
  std::set<std::string> heads;
  std::vector<std::vector<std::string>> sources;
  std::vector<std::string> source;
  const std::size_t count = 3 + r.below(14);
  while (heads.size() < count) {
    // The words are kept only when the headword is new, so sources gets one list for each headword
    // here.
    if (heads.insert(r.headword(source)).second) sources.push_back(source);
  }
  for (const std::string& h : heads) {
    // About 12 in 100 entries have no senses and 4 do not decode; the other 84 have one to three
    // senses.
    const std::size_t kind = r.below(100);
    if (kind < 12) {
      b.headword(h, {});  // an entry without senses
    } else if (kind < 16) {
      b.raw_headword(h, {1, 200, 1, 0, 0});  // a record that does not decode
    } else {
      std::vector<testing::SenseDef> senses(1 + r.below(3));
      for (auto& s : senses) {
        s.pos = "noun";
        s.meanings.resize(1 + r.below(2));
        // Meanings borrow words from the sources, so entries mention one another and nested
        // expansions have something to find.
        for (auto& m : s.meanings) m = r.text(7, &sources);
      }
      b.headword(h, senses);
    }
  }
  const std::vector<std::string> head_list(heads.begin(), heads.end());
  const std::size_t forms = r.below(10);
  for (std::size_t i = 0; i < forms; ++i) {
    // Four in ten forms are headwords themselves, so that a direct entry and base words meet in
    // one lookup.
    const std::string form = r.chance(40) ? r.pick(head_list) : r.headword(source);
    // When the form was picked from the headwords, source still holds words from an earlier draw;
    // this test keeps them out.
    if (!heads.contains(form)) sources.push_back(source);
    if (r.chance(8)) {
      // Base ids follow the sorted order of the set, so its size is the first id that does not
      // exist.
      b.form_value(form, r.chance(50) ? head_list.size() : 0x80000000u | 999u);  // out of range
      continue;
    }
    std::vector<std::string> bases(r.below(4));
    // A base is sometimes the form itself, which has to be skipped as a result. Between none and
    // three bases are drawn, and the same one may come twice.
    for (auto& base : bases) base = r.chance(25) && heads.contains(form) ? form : r.pick(head_list);
    b.form(form, bases);
  }
  RandomDictionary out{b.build(), head_list, head_list, sources};
  for (const std::string& w : kLowerWords) out.phrases.push_back(w);
  return out;
}

SeenSet to_seen(const std::set<std::string>& s) { return SeenSet(s.begin(), s.end()); }

// An ordered set makes the comparison independent of the order in which SeenSet yields its words.
std::set<std::string> from_seen(const SeenSet& s) { return std::set<std::string>(s.begin(), s.end()); }

std::set<std::string> random_seen(Random& r, const RandomDictionary& d) {
  std::set<std::string> seen;
  if (r.chance(80)) seen.insert(r.pick(d.headwords));
  const std::size_t extra = r.below(4);
  for (std::size_t i = 0; i < extra; ++i) seen.insert(r.pick(d.phrases));
  return seen;
}

TEST(ScanReferenceTest, TokensAndPhrasesMatchTheReference) {
  // The seed is fixed, so a failing text turns up again in the next run.
  Random r{std::mt19937_64(11)};
  for (int i = 0; i < 3000; ++i) {
    const std::string text = r.text(8);
    SCOPED_TRACE(text);
    const auto toks = tokens(text);
    // Stops the test on a mismatch, because the loops below take windows from these tokens on
    // behalf of both sides.
    ASSERT_EQ(toks, ref::split_words(text));
    for (std::size_t a = 0; a < toks.size(); ++a) {
      for (std::size_t w = 1; a + w <= toks.size() && w <= MAX_WINDOW; ++w) {
        const auto words = ref::window(toks, a, w);
        ASSERT_EQ(phrase_of(words), ref::phrase(words));
      }
      EXPECT_EQ(leading_punctuation(toks[a].text), ref::lead_bytes(toks[a].text));
      EXPECT_EQ(trailing_punctuation(toks[a].text), ref::trail_bytes(toks[a].text));
    }
  }
}

TEST(ScanReferenceTest, LinksAndExpansionsMatchTheReference) {
  Random r{std::mt19937_64(2024)};
  std::size_t links_found = 0;
  std::size_t expansions_found = 0;
  for (int round = 0; round < 120; ++round) {
    const RandomDictionary rd = random_dictionary(r);
    const Dictionary d = rd.data.dict();
    for (int t = 0; t < 40; ++t) {
      const std::string text = r.text(12, &rd.sources);
      const std::set<std::string> seen = random_seen(r, rd);
      SCOPED_TRACE("round " + std::to_string(round) + " text [" + text + "]");

      const auto links = find_links(text, to_seen(seen), d);
      ASSERT_EQ(links, ref::links(text, seen, d));
      links_found += links.size();

      // Starting at depth 1 exercises nesting; starting at 2 checks that nothing is nested.
      const std::uint8_t depth = r.chance(75) ? 1 : 2;
      // Each side changes its own copy of the same starting set. The sets are compared as well,
      // since a wrong addition might not show in this text's expansions.
      SeenSet real_seen = to_seen(seen);
      std::set<std::string> ref_seen = seen;
      const auto made = expand(text, depth, real_seen, d);
      ASSERT_EQ(made, ref::expansions(text, depth, ref_seen, d));
      ASSERT_EQ(from_seen(real_seen), ref_seen);
      expansions_found += made.size();
    }

    // Whole entries: the meanings of a headword of this dictionary.
    for (const std::string& h : rd.headwords) {
      const auto entry = rd.data.glosses.entry(h);
      if (!entry) continue;
      std::vector<std::string> meanings;
      for (const Sense& s : entry->senses) meanings.insert(meanings.end(), s.meanings.begin(), s.meanings.end());
      // One seen set runs through all meanings of the entry, so a word expanded in the first is
      // not expanded again in the second. Links differ: each meaning below starts afresh with the
      // headword alone.
      std::set<std::string> ref_seen = {h};
      std::vector<std::vector<Expansion>> want;
      for (const std::string& m : meanings) want.push_back(ref::expansions(m, 1, ref_seen, d));
      ASSERT_EQ(expand_entry(h, meanings, d), want) << h;
      std::vector<std::vector<Link>> want_links;
      for (const std::string& m : meanings) want_links.push_back(ref::links(m, {h}, d));
      ASSERT_EQ(links_of_entry(h, entry->senses, d), want_links) << h;
      // As the program makes them: both from one cut of the meanings.
      EntryMeanings cut(entry->senses);
      ASSERT_EQ(expand_entry(h, cut, d), want) << h;
      ASSERT_EQ(links_of_entry(h, cut, d), want_links) << h;

      // The word shown need not be a key: here a phrase of the entry's own
      // first meaning, which the scans must pass over wherever it appears.
      if (meanings.empty()) continue;
      const auto toks = tokens(meanings[0]);
      if (toks.size() < 2) continue;
      // There are at least two tokens and a stops before the last, so the window has two to four
      // words and stays within the text.
      const std::size_t a = r.below(toks.size() - 1);
      const std::size_t w = std::min<std::size_t>(2 + r.below(3), toks.size() - a);
      const std::string outsider = ref::phrase(ref::window(toks, a, w));
      std::set<std::string> outsider_seen = {outsider};
      std::vector<std::vector<Expansion>> want_outsider;
      for (const std::string& m : meanings) want_outsider.push_back(ref::expansions(m, 1, outsider_seen, d));
      ASSERT_EQ(expand_entry(outsider, meanings, d), want_outsider) << outsider;
      EntryMeanings outsider_cut(entry->senses);
      ASSERT_EQ(expand_entry(outsider, outsider_cut, d), want_outsider) << outsider;
    }
  }
  // The random data must exercise the scans, not only their empty cases.
  EXPECT_GT(links_found, 1000u);
  EXPECT_GT(expansions_found, 1000u);
}

}  // namespace
}  // namespace qm
