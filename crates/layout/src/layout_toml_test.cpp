#include <gtest/gtest.h>

#include <string>

#include "layout/layout.h"

namespace qm {
namespace {

TEST(LayoutParse, AcceptedAndRejectedTexts) {
  struct Case {
    const char* text;
    LayoutConfig want;
  };
  const Case cases[] = {
      {"", {40, 60}},
      {"left_pct = 70\n", {70, 60}},
      {"matches_pct = 25\n", {40, 25}},
      {"left_pct = 73\nmatches_pct = 18\n", {73, 18}},
      {"left_pct = 0\nmatches_pct = 95\n", {10, 90}},
      {"left_pct = 65535\n", {90, 60}},
      {"left_pct = 0x32\n", {50, 60}},
      {"left_pct = 0o62\nmatches_pct = 0b11001\n", {50, 25}},
      {"left_pct = +5_0\n", {50, 60}},
      {"\"left_pct\" = 55\n", {55, 60}},
      // Out of range or not an integer: the whole file is rejected.
      {"left_pct = 70\nmatches_pct = -1\n", {40, 60}},
      {"left_pct = 70\nmatches_pct = 65536\n", {40, 60}},
      {"left_pct = 99999999999999999999\n", {40, 60}},
      {"matches_pct = 25\nleft_pct = 50.0\n", {40, 60}},
      {"matches_pct = 25\nleft_pct = \"50\"\n", {40, 60}},
      {"matches_pct = 25\nleft_pct = true\n", {40, 60}},
      {"matches_pct = 25\nleft_pct = 1979-05-27\n", {40, 60}},
      {"matches_pct = 25\nleft_pct = [50]\n", {40, 60}},
      {"matches_pct = 25\nleft_pct = { v = 50 }\n", {40, 60}},
      {"matches_pct = 25\n[left_pct]\nv = 50\n", {40, 60}},
      {"left_pct = 50\nleft_pct = 50\n", {40, 60}},
      {"left_pct = 50\nmatches_pct = 25\nnot toml\n", {40, 60}},
      // Only root keys count, compared exactly; other keys are ignored.
      {"[ui]\nleft_pct = 70\n", {40, 60}},
      {"matches_pct = 25\nui.left_pct = 70\n", {40, 25}},
      {"Left_Pct = 70\n", {40, 60}},
      {"left_pct = 70\nmatches_pct = 25\nname = \"x\"\nf = 1.5\nb = false\n"
       "a = [1, \"two\"]\nd = 1979-05-27T07:32:00Z\n[t]\nleft_pct = \"no\"\n",
       {70, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LayoutConfig::parse(c.text), c.want);
  }
}

TEST(LayoutParse, RejectsTextWithNulOrBadUtf8) {
  EXPECT_EQ(LayoutConfig::parse(std::string("left_pct = 70\n\0", 15)), (LayoutConfig{40, 60}));
  EXPECT_EQ(LayoutConfig::parse("left_pct = 70\n# \xff\n"), (LayoutConfig{40, 60}));
}

// Found by fuzzing: toml++ 3.3's test for non-ASCII whitespace reaches an
// unreachable branch for most code points from U+00A1 to U+FEFE (the shared
// library's build happens to answer "not whitespace"). These are the places
// where the reader asks it; the results must stay the TOML ones.
TEST(LayoutParse, NonAsciiWhereTheReaderLooksForWhitespace) {
  struct Case {
    const char* text;
    LayoutConfig want;
  };
  const Case cases[] = {
      {"\xef\xb8\xbfleft_pct = 70\n", {40, 60}},  // U+FE3F before a key
      {"left_pct = 70\xc3\xa4\n", {40, 60}},
      {"left_pct = 70 \xe3\x80\x80\n", {40, 60}},  // ideographic space
      {"d = 1979-05-27\xc3\xa4\nleft_pct = 70\n", {40, 60}},
      {"s = \"\"\"a\\\n  \xc3\xa4\xef\xb8\xbf\"\"\"\nleft_pct = 70\n", {70, 60}},
      {"# p\xc3\xa4iv\xc3\xa4\nleft_pct = 70 # \xd0\x96\n", {70, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LayoutConfig::parse(c.text), c.want);
  }
}

TEST(LayoutToToml, WritesTheClampedValues) {
  EXPECT_EQ(LayoutConfig{}.to_toml(),
            "# quillmoor layout, written automatically. Safe to delete.\n"
            "left_pct = 40\nmatches_pct = 60\n");
  EXPECT_EQ((LayoutConfig{73, 18}.to_toml()),
            "# quillmoor layout, written automatically. Safe to delete.\n"
            "left_pct = 73\nmatches_pct = 18\n");
  EXPECT_EQ((LayoutConfig{0, 65535}.to_toml()),
            "# quillmoor layout, written automatically. Safe to delete.\n"
            "left_pct = 10\nmatches_pct = 90\n");
}

TEST(LayoutToToml, ReadsBackAsTheClampedValues) {
  for (const LayoutConfig cfg : {LayoutConfig{10, 90}, LayoutConfig{55, 33}, LayoutConfig{3, 91}}) {
    const LayoutConfig back = LayoutConfig::parse(cfg.to_toml());
    EXPECT_EQ(back, (LayoutConfig{layout::clamp_pct(cfg.left_pct),
                                  layout::clamp_pct(cfg.matches_pct)}));
  }
}

}  // namespace
}  // namespace qm
