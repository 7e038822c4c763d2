#include "format/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

struct Utf8Case {
  std::string bytes;
  std::string error;  // empty: valid
};

TEST(Utf8Test, ValidText) {
  for (const std::string& text : {std::string(), std::string("abc"), std::string("k\xC3\xA4si"),
                                  std::string("\xE2\x82\xAC \xED\x9F\xBF \xEE\x80\x80"),
                                  std::string("\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"), std::string("a\0b", 3),
                                  std::string("abcdefgh"), std::string("abcdefghijklmnop\xC3\xA4q")}) {
    EXPECT_FALSE(check_utf8(text).has_value()) << text;
    EXPECT_TRUE(is_utf8(text));
  }
}

TEST(Utf8Test, ErrorTexts) {
  const std::string inv = "invalid utf-8 sequence of ";
  const std::vector<Utf8Case> cases = {
      {"\x80", inv + "1 bytes from index 0"},
      {"ab\xBF", inv + "1 bytes from index 2"},
      {"\xC3\xA4\x80", inv + "1 bytes from index 2"},
      {"\xC0\x80", inv + "1 bytes from index 0"},
      {"\xC1\xBF", inv + "1 bytes from index 0"},
      {"\xF5\x80\x80\x80", inv + "1 bytes from index 0"},
      {"x\xFF", inv + "1 bytes from index 1"},
      {"\xFE", inv + "1 bytes from index 0"},
      {"\xED\xA0\x80", inv + "1 bytes from index 0"},  // surrogate
      {"\xE0\x80\x80", inv + "1 bytes from index 0"},  // overlong 3-byte
      {"\xF0\x80\x80\x80", inv + "1 bytes from index 0"},  // overlong 4-byte
      {"\xF4\x90\x80\x80", inv + "1 bytes from index 0"},  // past U+10FFFF
      {"\xC3" "A", inv + "1 bytes from index 0"},
      {"\xE1\x80" "A", inv + "2 bytes from index 0"},
      {"z\xF0\x90\x80" "A", inv + "3 bytes from index 1"},
      {"\xF0\x90" "\xC3\xA4", inv + "2 bytes from index 0"},
      {"\xC3", "incomplete utf-8 byte sequence from index 0"},
      {"\xF0", "incomplete utf-8 byte sequence from index 0"},
      {"ab\xF0\x90", "incomplete utf-8 byte sequence from index 2"},
      {"\xF0\x90\x80", "incomplete utf-8 byte sequence from index 0"},
      {"\xE1\x80", "incomplete utf-8 byte sequence from index 0"},
      // A bad second byte is invalid even at the end of the text.
      {"\xE0\x80", inv + "1 bytes from index 0"},
      // The first fault decides.
      {"\x80\xF0", inv + "1 bytes from index 0"},
      // Faults after, between and at the end of runs of eight ASCII bytes.
      {"abcdefgh\x80", inv + "1 bytes from index 8"},
      {"abcdefghijklmnopq\xFF", inv + "1 bytes from index 17"},
      {"abcdefg\xC3\xA4" "abcdefgh\xE1\x80" "A", inv + "2 bytes from index 17"},
      {"abcdefghabcdefgh\xF0\x90", "incomplete utf-8 byte sequence from index 16"},
  };
  for (const Utf8Case& c : cases) {
    const auto err = check_utf8(c.bytes);
    ASSERT_TRUE(err.has_value()) << c.error;
    EXPECT_EQ(err->chain(), std::vector<std::string>{c.error});
  }
}

}  // namespace
}  // namespace qm
