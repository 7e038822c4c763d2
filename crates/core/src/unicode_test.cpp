/*
 * Checks the white-space test against ICU over the whole code point range, and the decoder and its
 * helpers on valid and malformed UTF-8. Expected sizes are in bytes, while counts are in scalar
 * values.
 */
#include "core/unicode.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <string>

namespace qm::unicode {
namespace {

TEST(Unicode, WhiteSpaceIsExactlyTheUnicodeProperty) {
  int count = 0;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    const bool ours = is_white_space(c);
    ASSERT_EQ(ours, static_cast<bool>(u_isUWhiteSpace(static_cast<UChar32>(c)))) << std::hex << static_cast<unsigned>(c);
    count += ours;
  }
  EXPECT_EQ(count, 25);
  EXPECT_FALSE(is_white_space(U'\u200B'));
  EXPECT_FALSE(is_white_space(U'\uFEFF'));
}

TEST(Unicode, DecodesEverySequenceLength) {
  // The characters take 1, 2, 3 and 4 bytes, so they start at offsets 0, 1, 3 and 6 and the text
  // ends at 10.
  const std::string text = "a\u00e4\u20ac\U0001F600";
  EXPECT_EQ(decode(text, 0).value, U'a');
  EXPECT_EQ(decode(text, 1).value, U'\u00e4');
  EXPECT_EQ(decode(text, 1).size, 2);
  EXPECT_EQ(decode(text, 3).value, U'\u20ac');
  EXPECT_EQ(decode(text, 3).size, 3);
  EXPECT_EQ(decode(text, 6).value, U'\U0001F600');
  EXPECT_EQ(decode(text, 6).size, 4);
  EXPECT_EQ(decode(text, 10).size, 0);
  EXPECT_EQ(count_scalars(text), 4u);
  EXPECT_EQ(prefix_size(text, 2), 3u);
  // Asking for more scalars than there are gives the whole text.
  EXPECT_EQ(prefix_size(text, 9), text.size());
}

TEST(Unicode, BrokenBytesReadAsOneReplacementEach) {
  // A lone continuation byte, a truncated sequence at the end, an overlong
  // encoding and an encoded surrogate.
  for (const std::string bad : {"\x80", "\xe2\x82", "\xc0\xaf", "\xed\xa0\x80"}) {
    EXPECT_EQ(decode(bad, 0).value, REPLACEMENT);
    EXPECT_EQ(decode(bad, 0).size, 1);
    // Each byte of a broken sequence counts by itself, so the three-byte surrogate counts as
    // three.
    EXPECT_EQ(count_scalars(bad), bad.size());
  }
}

TEST(Unicode, WhiteSpacePrefix) {
  // Space and tab take one byte each and U+3000 takes three, which makes 5.
  EXPECT_EQ(white_space_prefix(" \t\u3000x y"), 5u);
  EXPECT_EQ(white_space_prefix("\u00a0\u2029"), 5u);
  EXPECT_EQ(white_space_prefix("\u200bx"), 0u);
}

}  // namespace
}  // namespace qm::unicode

namespace qm::unicode {
namespace {

TEST(Unicode, CountsScalarValuesUpToALimit) {
  EXPECT_EQ(count_scalars(""), 0u);
  EXPECT_EQ(count_scalars("\xC3\xA4\xF0\x9F\x98\x80i\xCC\x87"), 4u);
  EXPECT_TRUE(has_at_least_scalars("i\xCC\x87", 2));
  // Two bytes, but a single scalar value.
  EXPECT_FALSE(has_at_least_scalars("\xC3\xA4", 2));
  EXPECT_TRUE(has_at_least_scalars("", 0));
}

}  // namespace
}  // namespace qm::unicode
