/*
 * Checks the layout of entry text without an app or a frame. The tests call entry_text on
 * hand-built senses, expansions and links, then compare the plain text of the lines, their styles
 * and their link columns. texts and codes reduce the result to strings, so one expected list shows
 * a whole block at a glance. Widths of 40 keep the lines unbroken; the wrapping test uses 14 to
 * force breaks.
 */
#include "view/entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "style_codes.h"

namespace qm::view {
namespace {

using testing::style_codes;

std::vector<std::string> texts(const EntryLines& e) {
  std::vector<std::string> out;
  for (const auto& line : e.lines) out.push_back(line.text());
  return out;
}

std::vector<std::string> codes(const EntryLines& e) {
  std::vector<std::string> out;
  for (const auto& line : e.lines) out.push_back(style_codes(line));
  return out;
}

// A noun meaning with a link and an expansion reached through a base word,
// whose entry has two meanings and a nested expansion; then a sense without
// a part of speech.
struct Example {
  // One meaning per sense, so the meanings number 0 and 1 across the senses, and the outer lists
  // below hold one element for each.
  std::vector<Sense> senses = {{"noun", {"a dog, see iso talo"}}, {"", {"second meaning"}}};
  std::vector<std::vector<Expansion>> expansions = {
      {Expansion{"talon", Entry{{{"noun", {"house", "building"}}}},
                 {{Expansion{"iso", Entry{{{"adj", {"big"}}}}, {}, std::nullopt}}}, "talo"}},
      {}};
  // Byte offsets into the meaning without its bullet: "a dog, see " takes 11 bytes and "iso talo"
  // 8, hence 11 to 19.
  std::vector<std::vector<Link>> links = {{{"iso talo", 11, 19}}, {}};
};

TEST(EntryText, LaysOutSensesMeaningsAndExpansionBlocks) {
  const Example ex;
  const EntryLines e = entry_text("koira", ex.senses, ex.expansions, ex.links, false, 40);
  EXPECT_EQ(texts(e), (std::vector<std::string>{
                          "koira",
                          "",
                          "(noun)",
                          "- a dog, see iso talo",
                          "   ~> talon -> talo (noun)",
                          "      - house",
                          "      - building",
                          "      ~> iso (adj)",
                          "          - big",
                          "",
                          "- second meaning",
                      }));
  // One letter stands for the style of each character: the 13 dots on the fourth line cover "- a
  // dog, see " and the 8 u's the underlined link. The nested block has d where the outer one has
  // g.
  EXPECT_EQ(codes(e), (std::vector<std::string>{
                          "CCCCC",
                          "",
                          "yyyyyy",
                          ".............uuuuuuuu",
                          "gggggggggggggggggggggggggg",
                          "ggggggggggggg",
                          "gggggggggggggggg",
                          "dddddddddddddddddd",
                          "ddddddddddddddd",
                          "",
                          "................",
                      }));
  ASSERT_EQ(e.links.size(), e.lines.size());
  for (std::size_t i = 0; i < e.links.size(); ++i) {
    if (i == 3) {
      // The bullet "- " shifts the link by two columns, from 11..19 in the text to 13..21 on the
      // line.
      EXPECT_EQ(e.links[i], (std::vector<LinkSpan>{{13, 21, "iso talo"}}));
    } else {
      EXPECT_TRUE(e.links[i].empty()) << i;
    }
  }
}

TEST(EntryText, DimmedEntryIsDarkGreyThroughout) {
  const Example ex;
  const EntryLines e = entry_text("koira", ex.senses, ex.expansions, {}, true, 40);
  ASSERT_EQ(e.lines.size(), 11u);
  for (const auto& line : e.lines) {
    const std::string c = style_codes(line);
    // The expected string takes its length from the line itself, so blank lines pass as well.
    EXPECT_EQ(c, std::string(c.size(), 'g')) << line.text();
  }
  // No links went in, yet there is still one empty list for each of the 11 lines.
  EXPECT_EQ(e.links, std::vector<std::vector<LinkSpan>>(11));
}

TEST(EntryText, WrapsMeaningsAndExpansionsUnderTheirPrefixes) {
  const std::vector<Sense> senses = {{"noun", {"one two three four"}}};
  const std::vector<std::vector<Expansion>> expansions = {
      {Expansion{"two words here", Entry{{{"", {"alpha beta gamma"}}}}, {}, std::nullopt}}};
  // At width 14, "- one two three" would need 15 columns, so "three" moves down, while "  ~> two
  // words" fills exactly 14 and stays. Wrapped lines are indented by the width of their own
  // prefix: 2 columns for the meaning, 5 for the header, 8 for the expansion's meaning.
  const EntryLines e = entry_text("a very long headword", senses, expansions, {}, false, 14);
  EXPECT_EQ(texts(e), (std::vector<std::string>{
                          "a very long headword",  // not wrapped
                          "",
                          "(noun)",
                          "- one two",
                          "  three four",
                          "  ~> two words",
                          "     here",
                          "      - alpha",
                          "        beta",
                          "        gamma",
                      }));
}

TEST(EntryText, EdgeCases) {
  struct Case {
    const char* name;
    std::vector<Sense> senses;
    std::vector<std::vector<Expansion>> expansions;
    std::vector<std::string> lines;
  };
  const Entry no_pos{{{"", {"x"}}}};
  // The arrow's position depends on the base alone: "p" without one is indented by 2, and "p -> q"
  // by 3.
  const std::vector<Case> cases = {
      {"no sense", {}, {}, {"w", ""}},
      {"empty pos: no pos line, the separator stays", {{"noun", {"a"}}, {"", {"b"}}}, {}, {"w", "", "(noun)", "- a", "", "- b"}},
      {"sense without meanings", {{"noun", {}}, {"verb", {}}}, {}, {"w", "", "(noun)", "", "(verb)"}},
      {"expansion whose first sense has no pos", {{"", {"a"}}}, {{Expansion{"p", no_pos, {}, std::nullopt}}},
       {"w", "", "- a", "  ~> p", "      - x"}},
      {"expansion without senses: its header only", {{"", {"a"}}}, {{Expansion{"p", Entry{}, {}, "q"}}},
       {"w", "", "- a", "   ~> p -> q"}},
      {"lists shorter than the meanings", {{"", {"a", "b"}}}, {{}},
       {"w", "", "- a", "- b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Links are empty throughout, so the meanings here also run past the end of that list and must
    // simply get no links.
    const EntryLines e = entry_text("w", c.senses, c.expansions, {}, false, 40);
    EXPECT_EQ(texts(e), c.lines);
    EXPECT_EQ(e.links.size(), e.lines.size());
  }
}

}  // namespace
}  // namespace qm::view
