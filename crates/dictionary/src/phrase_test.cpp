/*
 * Tests word cutting, phrase making and resolving. Lower-casing is compared with ICU's root
 * locale, and the phrases of the window scans with those of phrase_of(), so that the two stay
 * interchangeable. The resolve tests use tiny datasets in which a form has itself, an unreadable
 * record or an entry without senses among its bases.
 */
#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <clocale>
#include <string>
#include <vector>

#include "dictionary/phrase.h"
#include "dictionary/testing/fixture.h"
#include "window.h"

namespace qm {
namespace {

using testing::DatasetBuilder;
using Views = std::vector<std::string_view>;

TEST(TokensTest, WordsAndByteOffsets) {
  EXPECT_TRUE(tokens("").empty());
  EXPECT_TRUE(tokens(" \t ").empty());
  // Offsets count bytes: ä takes two, so it ends at 2, and after two spaces b starts at 4.
  EXPECT_EQ(tokens("ä  b"), (std::vector<Token>{{0, 2, "ä"}, {4, 5, "b"}}));
  EXPECT_EQ(tokens(" ab\n"), (std::vector<Token>{{1, 3, "ab"}}));
  // No-break space, line feed and ideographic space separate; a zero width
  // space and a byte order mark do not.
  EXPECT_EQ(tokens("a\u00A0b\nc\u3000d"),
            (std::vector<Token>{{0, 1, "a"}, {3, 4, "b"}, {5, 6, "c"}, {9, 10, "d"}}));
  EXPECT_EQ(tokens("a\u200Bb"), (std::vector<Token>{{0, 5, "a\u200Bb"}}));
  EXPECT_EQ(tokens("\uFEFFx"), (std::vector<Token>{{0, 4, "\uFEFFx"}}));
}

TEST(TokensTest, EveryWhiteSpaceCodePointSeparates) {
  // The 25 code points that Unicode gives the White_Space property.
  const char32_t white[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,   0xA0,   0x1680,
                            0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008,
                            0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
  for (char32_t c : white) {
    icu::UnicodeString u(static_cast<UChar32>(c));
    std::string sep;
    u.toUTF8String(sep);
    EXPECT_EQ(tokens("x" + sep + "y").size(), 2u) << std::hex << static_cast<unsigned>(c);
  }
  // Near misses, which must stay inside a word: 0x1F lies just below the space, 0x7F is the last
  // byte that the ASCII shortcut of the tokenizer accepts, and 0x84 precedes the white 0x85.
  // U+200B and U+2060 are invisible, but not white space.
  for (char32_t c : {0x1Fu, 0x7Fu, 0x84u, 0x180Eu, 0x200Bu, 0x200Cu, 0x2060u, 0x3001u}) {
    icu::UnicodeString u(static_cast<UChar32>(c));
    std::string mid;
    u.toUTF8String(mid);
    EXPECT_EQ(tokens("x" + mid + "y").size(), 1u) << std::hex << static_cast<unsigned>(c);
  }
}

// Every character below U+0100, alone and beside others, lower-cases as the
// root locale's default mapping has it, whichever way the word is taken.
TEST(PhraseOfTest, LatinOneLowerCasesAsIcuDoes) {
  auto icu_lower = [](const std::string& s) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(s);
    u.toLower(icu::Locale::getRoot());
    std::string out;
    u.toUTF8String(out);
    return out;
  };
  for (char32_t c = 0x21; c < 0x100; ++c) {
    std::string ch;
    icu::UnicodeString(static_cast<UChar32>(c)).toUTF8String(ch);
    const std::string ascii = "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[`az{";  // runs of eight and the bytes around A-Z
    // The character is tried between ASCII letters, between two-byte letters, before a capital
    // sigma, whose lower case depends on what surrounds it, and after 32 ASCII bytes, that is,
    // four full runs of eight. No word starts or ends with trimmed punctuation, so the whole word
    // can be compared.
    for (const std::string& word : {"x" + ch + "Y", "\xC3\x84" + ch + "\xC3\x96", "x" + ch + "\xCE\xA3",
                                    ascii + ch + ascii}) {
      const std::string_view view = word;
      // The word is given twice because a phrase trims its first word at the start and its last at
      // the end; both places are covered at once.
      EXPECT_EQ(phrase_of(Views{view, view}), icu_lower(word) + " " + icu_lower(word)) << word;
    }
  }
}

TEST(PhraseOfTest, TrimsEdgesAndLowerCases) {
  struct Case {
    Views words;
    std::string phrase;
  };
  // Only the outer edges of a phrase are trimmed: in "a, (b) c" the inner comma and brackets stay.
  // A word trimmed to nothing still leaves its separating space, hence " x" from "(" and "x".
  // Quotes such as « and “ are not in the table and stay, as do hyphens and braces.
  const Case cases[] = {
      {{}, ""},
      {{"(Koira),"}, "koira"},
      {{"(Iso", "talo)."}, "iso talo"},
      {{"a,", "(b)", "c."}, "a, (b) c"},
      {{"..."}, ""},
      {{"(", "x"}, " x"},
      {{"x", "(", "y"}, "x ( y"},
      {{"-koira-"}, "-koira-"},
      {{"«koira»"}, "«koira»"},
      {{"“koira”"}, "“koira”"},
      {{"{koira}/"}, "{koira}/"},
      {{".,;:!?\"'()[]x[]()'\"?!:;,."}, "x"},
      {{"ÄITI"}, "äiti"},
      {{"\u039F\u0394\u039F\u03A3"}, "\u03BF\u03B4\u03BF\u03C2"},
      // Each word by itself: both end in final sigma.
      {{"\u039F\u03A3", "\u039F\u03A3"}, "\u03BF\u03C2 \u03BF\u03C2"},
      {{"\u03A3\u0391"}, "\u03C3\u03B1"},
      {{"İ"}, "i\u0307"},
  };
  for (const auto& c : cases) EXPECT_EQ(phrase_of(c.words), c.phrase) << c.phrase;
}

TEST(PhraseOfTest, IgnoresTheProcessLocale) {
  // Copied into a string, because later setlocale calls may overwrite the buffer that is returned.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "tr_TR.UTF-8") == nullptr) GTEST_SKIP() << "tr_TR.UTF-8 is not installed";
  const icu::Locale icu_before = icu::Locale::getDefault();
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale::setDefault(icu::Locale("tr_TR"), status);
  const Views i = {"I"};
  const Views dotted = {"İSTANBUL"};
  const std::string lower_i = phrase_of(i);
  const std::string lower_dotted = phrase_of(dotted);
  icu::Locale::setDefault(icu_before, status);
  std::setlocale(LC_ALL, before.c_str());
  EXPECT_EQ(lower_i, "i");
  EXPECT_EQ(lower_dotted, "i\u0307stanbul");
}

// The window scans put phrases together from pieces lower-cased once per word.
TEST(PhraseOfTest, WindowPiecesMakeTheSamePhrases) {
  for (const char* text : {"(Iso talo), [KOIRA] ... ( x ) \u039F\u03A3. \"\u03A3\" İ. a,b, (c",
                           "\u00C4ITI! (\u00C4) .,;:!?\"'()[] \u03A3\u0391 \u0130\u0130 ' '"}) {
    std::vector<std::string_view> words;
    for (const Token& t : tokens(text)) words.push_back(t.text);
    const detail::WindowWords pieces(words);
    std::string got;
    // Takes every window of the text, so the same word is used as first, inner and last word from
    // one set of pieces. got is reused, so phrase() has to replace its content, not append to it.
    for (std::size_t a = 0; a < words.size(); ++a) {
      for (std::size_t w = 1; a + w <= words.size(); ++w) {
        pieces.phrase(got, a, w);
        EXPECT_EQ(got, phrase_of(std::span(words).subspan(a, w))) << text << " " << a << " " << w;
      }
    }
  }
}

// koira and koiran are headwords; koiran is stored with the bases koira and koiran.
DatasetBuilder koiran_data() {
  DatasetBuilder b;
  b.headword("koira", {{"noun", {"dog"}}}).headword("koiran", {{"noun", {"of a dog"}}});
  b.form("koiran", {"koira", "koiran"});
  return b;
}

TEST(ResolveTest, DirectResultFirstAndSelfBaseSkipped) {
  auto ds = koiran_data().build();
  const auto d = ds.dict();
  EXPECT_EQ(resolve(d, "koiran"), (std::vector<Resolution>{{std::nullopt, {{Sense{"noun", {"of a dog"}}}}},
                                                            {"koira", {{Sense{"noun", {"dog"}}}}}}));
  // Neither case nor a trailing space is forgiven: the word must be spelled as the key is.
  EXPECT_TRUE(resolve(d, "Koiran").empty());
  EXPECT_TRUE(resolve(d, "koiran ").empty());
}

TEST(ResolveTest, MissingBasesAndEmptyEntries) {
  DatasetBuilder b;
  // Two kinds of poor headword: tyhjä has a readable entry without senses, which is kept as a
  // result, while the single byte stored for rikki does not decode, and that base is left out.
  b.headword("koira", {{"noun", {"dog"}}}).headword("tyhjä", {}).raw_headword("rikki", {0x01});
  b.form("koiran", {"rikki", "koira"}).form("rikin", {"rikki"}).form("tyhjän", {"tyhjä"});
  b.form("tyhjä", {"tyhjä", "koira"});
  auto ds = b.build();
  const auto d = ds.dict();
  EXPECT_EQ(resolve(d, "koiran"), (std::vector<Resolution>{{"koira", {{Sense{"noun", {"dog"}}}}}}));
  EXPECT_TRUE(resolve(d, "rikin").empty());
  EXPECT_EQ(resolve(d, "tyhjän"), (std::vector<Resolution>{{"tyhjä", {}}}));

  // A direct entry without a sense is still first; first_with_entry skips it.
  auto rs = resolve(d, "tyhjä");
  ASSERT_EQ(rs.size(), 2u);
  EXPECT_EQ(rs[0], (Resolution{std::nullopt, {}}));
  // The direct entry of tyhjä has no senses, so the choice falls on the second result, its base
  // koira.
  EXPECT_EQ(first_with_entry(rs), (Resolution{"koira", {{Sense{"noun", {"dog"}}}}}));
  EXPECT_EQ(first_with_entry(resolve(d, "tyhjän")), std::nullopt);
  EXPECT_EQ(first_with_entry({}), std::nullopt);
}

}  // namespace
}  // namespace qm
