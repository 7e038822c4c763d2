/*
 * Compares is_white_space with ICU over the whole code point range, then checks white_space_prefix
 * on short strings.
 */
#include "base/unicode.h"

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

TEST(Unicode, WhiteSpacePrefix) {
  // Space and tab take one byte each and U+3000 three; the space after x is not counted.
  EXPECT_EQ(white_space_prefix(" \t\u3000x y"), 5u);
  EXPECT_EQ(white_space_prefix("\u00a0\u2029"), 5u);
  EXPECT_EQ(white_space_prefix("\u200bx"), 0u);
}

}  // namespace
}  // namespace qm::unicode
