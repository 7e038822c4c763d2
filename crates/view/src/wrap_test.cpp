/*
 * Runs wrap_linked and wrap_plain on fixed, swept and random input and checks the lines that come
 * back. Links go in as byte ranges of the text, ends exclusive, and come out per line as LinkSpans
 * in columns that count the prefix. The fixed cases compare bracketed text from the marked helpers
 * along with the expected spans. The sweep and the random test have no expected columns: they
 * recompute them from the underlined spans of each line and compare those with the recorded links.
 */
#include "view/wrap.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "dictionary/phrase.h"

namespace qm::view {
namespace {

using ui::Color;
using ui::Modifier;
using ui::Style;

// A line as text with its underlined spans in brackets.
std::string marked(const ui::Line& line) {
  // One pair of brackets per span, so a run that is wrongly split shows: "[aa][ bb]" differs from
  // "[aa bb]".
  std::string out;
  for (const auto& span : line.spans) {
    if (span.style.has(Modifier::Underlined)) {
      out += "[" + span.text + "]";
    } else {
      out += span.text;
    }
  }
  return out;
}

std::vector<std::string> marked(const std::vector<WrappedLine>& lines) {
  std::vector<std::string> out;
  for (const auto& w : lines) out.push_back(marked(w.line));
  return out;
}

TEST(WrapLinked, LinkedWordsAreUnderlinedInTheBaseStyleAndRecordTheirColumns) {
  const Style base = ui::fg(Color::DarkGray);
  const Style link = base.add(Modifier::Underlined);
  const std::vector<Link> links = {{"bb", 2, 4}};
  const auto out = wrap_linked("- ", "a bb ccc", links, base, 40);
  ASSERT_EQ(out.size(), 1u);
  // Plain text between links is one span.
  const ui::Line expected{{{"- a ", base}, {"bb", link}, {" ccc", base}}};
  // Comparing whole lines also checks styles and the division of plain text into spans, which
  // marked() does not show.
  EXPECT_EQ(out[0].line, expected);
  // Bytes 2 to 4 of the text become columns 4 to 6, because the prefix takes two columns.
  EXPECT_EQ(out[0].links, (std::vector<LinkSpan>{{4, 6, "bb"}}));
}

TEST(WrapLinked, Cases) {
  struct Case {
    const char* name;
    std::string prefix;
    std::string text;
    std::vector<Link> links;
    std::uint16_t width;
    std::vector<std::string> lines;
    // Brackets show neither targets nor columns, so these are listed too; a line without links
    // still needs its empty list.
    std::vector<std::vector<LinkSpan>> spans;  // per line
  };
  // In the split run, "- see big red" fills exactly 13 columns, so "dog" moves down and its span
  // restarts at column 2, after the indent. In the last case the link starts at byte 1, inside the
  // two-byte "ä", and takes only "b".
  const std::vector<Case> cases = {
      {"greedy packing, no space at a break", "- ", "a bb ccc", {}, 6, {"- a bb", "  ccc"}, {{}, {}}},
      {"empty text", "- ", "", {}, 10, {"- "}, {{}}},
      {"white space only", "- ", " \t\n  ", {}, 10, {"- "}, {{}}},
      {"white space runs become one space", "- ", "  a  \t b\n\nc  ", {}, 40, {"- a b c"}, {{}}},
      {"long word stays whole", "- ", "abcdefgh xy", {}, 5, {"- abcdefgh", "  xy"}, {{}, {}}},
      {"width 0: a word a line", "- ", "a b c", {}, 0, {"- a", "  b", "  c"}, {{}, {}, {}}},
      {"width of the prefix: a word a line", "--- ", "a b", {}, 4, {"--- a", "    b"}, {{}, {}}},
      {"run split by a break", "- ", "see big red dog", {{"x", 4, 15}}, 13,
       {"- see [big red]", "  [dog]"}, {{{6, 13, "x"}}, {{2, 5, "x"}}}},
      {"different targets: two runs, plain space", "- ", "aa bb", {{"X", 0, 2}, {"Y", 3, 5}}, 40,
       {"- [aa] [bb]"}, {{{2, 4, "X"}, {5, 7, "Y"}}}},
      {"same target of two links: one run", "- ", "aa bb", {{"X", 0, 2}, {"X", 3, 5}}, 40,
       {"- [aa bb]"}, {{{2, 7, "X"}}}},
      {"the earlier of two covering links wins", "- ", "aa bb", {{"T1", 0, 5}, {"T2", 3, 5}}, 40,
       {"- [aa bb]"}, {{{2, 7, "T1"}}}},
      {"columns count scalar values", "- ", "日本 語", {{"go", 7, 10}}, 40, {"- 日本 [語]"}, {{{5, 6, "go"}}}},
      {"link outside the text", "- ", "aa", {{"X", 100, 200}}, 40, {"- aa"}, {{}}},
      // Punctuation at a phrase's edge stays outside the link.
      {"part of a word: only the part inside", "- ", "(koiran), talo", {{"koira", 1, 7}}, 40,
       {"- ([koiran]), talo"}, {{{3, 9, "koira"}}}},
      {"unlinked lead closes the run", "- ", "iso (koira)", {{"T", 0, 3}, {"T", 5, 10}}, 40,
       {"- [iso] ([koira])"}, {{{2, 5, "T"}, {7, 12, "T"}}}},
      {"unlinked tail ends the run", "- ", "koira, talo", {{"T", 0, 5}, {"T", 7, 11}}, 40,
       {"- [koira], [talo]"}, {{{2, 7, "T"}, {9, 13, "T"}}}},
      {"a partly covered word wraps as a whole", "- ", "aa (bb)", {{"B", 4, 6}}, 6,
       {"- aa", "  ([bb])"}, {{}, {{3, 5, "B"}}}},
      {"a link edge inside a character", "- ", "äb", {{"B", 1, 3}}, 40, {"- ä[b]"}, {{{3, 4, "B"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto out = wrap_linked(c.prefix, c.text, c.links, Style{}, c.width);
    EXPECT_EQ(marked(out), c.lines);
    std::vector<std::vector<LinkSpan>> got;
    for (const auto& w : out) got.push_back(w.links);
    EXPECT_EQ(got, c.spans);
  }
}

TEST(WrapLinked, SpanEndsFollowTheTextOfEveryRun) {
  // Every LinkSpan covers exactly the characters of its underlined span.
  const std::vector<Link> links = {{"a", 0, 9}, {"b", 10, 13}, {"a", 15, 22}};
  for (std::uint16_t width = 0; width < 30; ++width) {
    SCOPED_TRACE(width);
    const auto out = wrap_linked("* ", "one two,three (four) five six", links, Style{}, width);
    for (const auto& w : out) {
      std::size_t col = 0;
      std::vector<LinkSpan> seen;
      for (const auto& span : w.line.spans) {
        const std::size_t n = span.text.size();  // ASCII text
        if (span.style.has(Modifier::Underlined)) {
          seen.push_back(LinkSpan{static_cast<std::uint16_t>(col), static_cast<std::uint16_t>(col + n), ""});
        }
        col += n;
      }
      // Must stop the test on a mismatch, since the loop below indexes both lists by the same i.
      ASSERT_EQ(seen.size(), w.links.size());
      for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].start, w.links[i].start);
        EXPECT_EQ(seen[i].end, w.links[i].end);
      }
    }
  }
}

TEST(WrapLinked, RandomTextsKeepTheirWordsAndSpans) {
  // Texts of mixed white space, multi-byte and punctuated words, and links
  // whose edges fall anywhere (inside words and inside characters too): the
  // words come out in order, a line of several words stays within the width,
  // and every underlined span is exactly one LinkSpan, in scalar columns.
  std::mt19937 rng(7);
  const std::vector<std::string> pieces = {"a", "bc", "\u00e4", "\u65e5", " ", "  ", "\t", "\n", "\u3000", "(", ")", ","};
  for (int iteration = 0; iteration < 20000; ++iteration) {
    std::string text;
    for (unsigned i = rng() % 12; i > 0; --i) text += pieces[rng() % pieces.size()];
    std::vector<Link> links;
    for (unsigned i = rng() % 4; i > 0; --i) {
      // The start may lie one past the end of the text and the length may be 0, so empty and
      // outside links occur. With two targets, neighbouring links often share one.
      const auto start = static_cast<std::uint32_t>(rng() % (text.size() + 2));
      links.push_back(Link{std::string(1, static_cast<char>('A' + rng() % 2)), start, static_cast<std::uint32_t>(start + rng() % 8)});
    }
    const auto width = static_cast<std::uint16_t>(rng() % 10);
    const std::string prefix = rng() % 2 ? "- " : "";
    SCOPED_TRACE("text '" + text + "' width " + std::to_string(width));

    const auto out = wrap_linked(prefix, text, links, Style{}, width);
    // Holds for empty text too; without it, no lines at all would pass as no words.
    ASSERT_FALSE(out.empty());
    std::string words;
    for (const auto& w : out) {
      std::uint16_t col = 0;
      std::vector<LinkSpan> underlined;
      for (const auto& span : w.line.spans) {
        const auto n = static_cast<std::uint16_t>(utf8::count_scalars(span.text));
        if (span.style.has(Modifier::Underlined)) underlined.push_back(LinkSpan{col, static_cast<std::uint16_t>(col + n), ""});
        col = static_cast<std::uint16_t>(col + n);
      }
      ASSERT_EQ(underlined.size(), w.links.size());
      for (std::size_t i = 0; i < underlined.size(); ++i) {
        EXPECT_EQ(underlined[i].start, w.links[i].start);
        EXPECT_EQ(underlined[i].end, w.links[i].end);
      }
      // Removes the prefix or the equally wide indent of later lines; bytes equal columns here
      // because both prefixes are ASCII.
      const std::string body = w.line.text().substr(prefix.size());
      // A space means at least two words were packed together. A lone word may exceed the width,
      // as it is never cut.
      if (body.find(' ') != std::string::npos) {
        EXPECT_LE(col, width);
      }
      // The break dropped the space between two words, so it is put back before comparing.
      if (!words.empty() && !body.empty()) words += ' ';
      words += body;
    }
    std::string expected;
    for (const Token& t : tokens(text)) {
      if (!expected.empty()) expected += ' ';
      expected += t.text;
    }
    EXPECT_EQ(words, expected);
  }
}

TEST(WrapPlain, KeepsTheLinesOfAWrapWithoutLinks) {
  // The prefix takes 5 columns and "one two" 7, exactly 12, so "three" wraps under a five-space
  // indent.
  const auto lines = wrap_plain("  ~> ", "one two three", ui::fg(Color::DarkGray), 12);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text(), "  ~> one two");
  EXPECT_EQ(lines[1].text(), "     three");
  for (const auto& line : lines) {
    for (const auto& span : line.spans) EXPECT_EQ(span.style, ui::fg(Color::DarkGray));
  }
}

}  // namespace
}  // namespace qm::view
