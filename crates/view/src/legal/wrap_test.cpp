/*
 * Pins down the line wrapping of legal documents and the width and scroll arithmetic around it. A
 * table gives exact output for chosen inputs, and a sweep over widths then checks properties that
 * must hold whatever the breaks are. The layout tests call the two helpers directly with plain
 * rectangles, so no frame is drawn.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/utf8.h"
#include "view/legal.h"

namespace qm::legal {
namespace {

using Lines = std::vector<std::string>;

// One row of the table. The views point at string literals, which outlive the test; a temporary
// std::string put here would leave them dangling.
struct WrapCase {
  // Printed when the row fails, since the loop has no other sign of which case it is in.
  std::string_view name;
  std::string_view text;
  std::uint16_t width;
  Lines expected;
};

TEST(LegalWrap, Cases) {
  // The indent rows sit on both sides of the rule iw + 1 >= w. With 9 spaces, width 10 gives 10 >=
  // 10 and the indent goes, while width 11 keeps it. With 8 spaces at width 10 two columns are
  // left, so "abc" is cut into "ab" and "c", each behind the full indent.
  const std::vector<WrapCase> cases = {
      {"width 0 wraps at one column", "ab c", 0, {"a", "b", "c"}},
      {"width 1 wraps at one column", "ab c", 1, {"a", "b", "c"}},
      {"no indent at width 1", "  ab", 1, {"a", "b"}},
      {"indent 9 dropped at width 10", "         ab", 10, {"ab"}},
      {"indent 9 kept at width 11", "         ab", 11, {"         ab"}},
      {"indent 8 kept at width 10", "        ab", 10, {"        ab"}},
      {"indent 8 leaves two columns", "        abc", 10, {"        ab", "        c"}},
      {"long word cut 10, 10, 5, next joins", "abcdefghijklmnopqrstuvwxy z", 10,
       {"abcdefghij", "klmnopqrst", "uvwxy z"}},
      {"long word cut, next does not join", "abcdefghijklmnopqrstuvwxy abcde", 10,
       {"abcdefghij", "klmnopqrst", "uvwxy", "abcde"}},
      {"long word after a word starts a line", "ab abcdefghijkl", 10, {"ab", "abcdefghij", "kl"}},
      {"word fills the line exactly", "abcd efghi", 10, {"abcd efghi"}},
      {"word one column too long", "abcd efghi", 9, {"abcd", "efghi"}},
      {"indent repeats on every line", "  aaa bbb ccc ddd", 9, {"  aaa bbb", "  ccc ddd"}},
      {"indent repeats on cut pieces", "  abcdefghij", 6, {"  abcd", "  efgh", "  ij"}},
      {"runs of white space become one space", "a   b \t c  ", 80, {"a b c"}},
      {"blank and white-space-only lines", "a\n\n   \nb", 80, {"a", "", "", "b"}},
      {"trailing newline starts no line", "a\n", 80, {"a"}},
      {"trailing blank line kept", "a\n\n", 80, {"a", ""}},
      {"empty text", "", 80, {}},
      {"only a newline", "\n", 80, {""}},
      {"text without final newline", "a\nb", 80, {"a", "b"}},
      {"CR before newline dropped", "a\r\nb\r\n", 80, {"a", "b"}},
      {"CR alone is white space", "a\rb", 80, {"a b"}},
      {"CR-only line is blank", "\r\n", 80, {""}},
      {"non-ASCII indent kept unchanged", "\u3000\u00a0x y", 4, {"\u3000\u00a0x", "\u3000\u00a0y"}},
      {"non-ASCII white space separates words", "a\u2003b", 80, {"a b"}},
      {"zero width space belongs to the word", "a\u200bb", 2, {"a\u200b", "b"}},
      {"cuts between scalar values", "\u00e4\u00e4\u2014\u00e4\u2026", 2,
       {"\u00e4\u00e4", "\u2014\u00e4", "\u2026"}},
      {"lengths are scalar values", "\u00e4\u00e4\u00e4 \u00e4\u00e4\u00e4", 7, {"\u00e4\u00e4\u00e4 \u00e4\u00e4\u00e4"}},
  };
  for (const WrapCase& c : cases) {
    EXPECT_EQ(wrap(c.text, c.width), c.expected) << c.name;
  }
}

TEST(LegalWrap, NoLineLongerThanTheWidth) {
  const std::string text =
      "   Lorem ipsum dolor sit amet, consectetur\n"
      "  supercalifragilisticexpialidocious words \u2014 and \u2026 more\n\n"
      "        deep indent with a verylongwordthatmustbecut\n";
  // The range crosses the points where indents start to be kept: the indent of 3 from width 5 and
  // the indent of 8 from width 10.
  for (std::uint16_t width = 1; width <= 30; ++width) {
    for (const std::string& line : wrap(text, width)) {
      EXPECT_LE(utf8::count_scalars(line), width) << "width " << width << ": '" << line << "'";
      // A space is appended only together with the word after it, and a kept indent is followed by
      // a word, so no line may end in one.
      EXPECT_FALSE(line.ends_with(' ')) << line;
    }
  }
}

TEST(LegalLayout, WrapWidth) {
  // The origin is part of the area but must not matter, which the row at 5,3 covers.
  struct Case {
    ui::Rect area;
    std::uint16_t expected;
  };
  // The list type is spelled out because nested braces give the compiler nothing to deduce it
  // from. A 2x2 area reaches 0 by subtraction, 2 - 2, and not by the early return; 3x2 gives 1
  // although it has no inner row.
  for (const Case& c : std::initializer_list<Case>{{{0, 0, 0, 0}, 0},
                                                   {{0, 0, 1, 24}, 0},
                                                   {{0, 0, 80, 1}, 0},
                                                   {{0, 0, 2, 2}, 0},
                                                   {{5, 3, 3, 2}, 1},
                                                   {{0, 0, 80, 24}, 78}}) {
    EXPECT_EQ(wrap_width(c.area), c.expected) << c.area.width << "x" << c.area.height;
  }
}

TEST(LegalLayout, ScrollClamp) {
  struct Case {
    std::uint16_t scroll;
    std::size_t lines;
    ui::Rect area;
    std::uint16_t expected;
  };
  const ui::Rect screen{0, 0, 40, 12};  // ten inner rows
  // With ten inner rows and 30 lines the limit is 30 - 10 = 20. For 70000 lines it is 69990, above
  // what the scroll type can hold, so 65535 passes unchanged.
  for (const Case& c : std::initializer_list<Case>{
           {25, 30, screen, 20},  // the last line stops at the bottom inner row
           {20, 30, screen, 20},
           {19, 30, screen, 19},
           {65535, 30, screen, 20},
           {3, 10, screen, 0},  // the whole document fits
           {3, 5, screen, 0},
           {40, 30, {0, 0, 1, 12}, 30},  // too narrow: the limit is the line count
           {40, 30, {0, 0, 40, 1}, 30},
           {29, 30, {0, 0, 0, 0}, 29},
           {65535, 70000, {0, 0, 1, 1}, 65535},
           {65535, 70000, screen, 65535},
       }) {
    EXPECT_EQ(clamp_scroll(c.scroll, c.lines, c.area), c.expected)
        << c.scroll << " " << c.lines << " " << c.area.width << "x" << c.area.height;
  }
}

}  // namespace
}  // namespace qm::legal
