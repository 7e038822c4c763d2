/*
 * Checks UTF-8 decoding at offset 0, with well-formed sequences of one to four bytes beside
 * malformed ones, and the two ways of counting scalars.
 */
#include "core/text.h"

#include <gtest/gtest.h>

#include <string_view>

namespace qm {
namespace {

TEST(TextTest, DecodeStepsOverValidAndMalformedBytes) {
  struct Case {
    std::string_view text;
    char32_t scalar;
    std::size_t length;
  };
  // Each malformed case expects length 1, even where the lead byte announces three or four bytes,
  // because decoding resumes at the very next byte.
  const Case cases[] = {
      {"a", U'a', 1},
      {"\xC3\xA4", 0xE4, 2},
      {"\xE3\x80\x80", 0x3000, 3},
      {"\xF0\x9F\x98\x80", 0x1F600, 4},
      {"\x80", 0xFFFD, 1},          // lone continuation byte
      {"\xC0\xAF", 0xFFFD, 1},      // overlong lead
      {"\xE0\x80\x80", 0xFFFD, 1},  // overlong
      {"\xED\xA0\x80", 0xFFFD, 1},  // surrogate
      {"\xF4\x90\x80\x80", 0xFFFD, 1},
      {"\xF0\x9F\x98", 0xFFFD, 1},  // cut short
      {"\xFF", 0xFFFD, 1},
  };
  for (const auto& c : cases) {
    const Decoded d = decode_utf8(c.text, 0);
    EXPECT_EQ(d.scalar, c.scalar) << c.text;
    EXPECT_EQ(d.length, c.length) << c.text;
  }
}

TEST(TextTest, CountsScalarValues) {
  EXPECT_EQ(count_scalars(""), 0u);
  EXPECT_EQ(count_scalars("ab"), 2u);
  // Nine bytes, of which the leads C3, F0, i and CC are counted.
  EXPECT_EQ(count_scalars("\xC3\xA4\xF0\x9F\x98\x80i\xCC\x87"), 4u);
  EXPECT_TRUE(has_at_least_scalars("i\xCC\x87", 2));
  EXPECT_FALSE(has_at_least_scalars("\xC3\xA4", 2));
  EXPECT_TRUE(has_at_least_scalars("", 0));
}

}  // namespace
}  // namespace qm
