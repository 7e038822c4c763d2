/*
 * Tests the two UTF-8 checks, one that gives a bare verdict and one that describes the first
 * fault. Fixed cases pin the valid boundaries and the exact error texts. A large generated set
 * then compares both verdicts with a simple decoder written here in another way, so that a mistake
 * in the range tables or in the eight-byte steps would show as a difference.
 */
#include "format/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

// The bytes come from literals without a stated length, so a case with a zero byte would be cut
// short there.
struct Utf8Case {
  std::string bytes;
  std::string error;  // empty: valid
};

// The values sit right at the limits: U+D7FF and U+E000 on both sides of the surrogates, U+10000
// and U+10FFFF at the ends of the 4-byte range. The string with a zero byte needs its length of 3
// given, and "abcdefgh" is exactly one eight-byte step.
TEST(Utf8Test, ValidText) {
  for (const std::string& text : {std::string(), std::string("abc"), std::string("k\xC3\xA4si"),
                                  std::string("\xE2\x82\xAC \xED\x9F\xBF \xEE\x80\x80"),
                                  std::string("\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"), std::string("a\0b", 3),
                                  std::string("abcdefgh"), std::string("abcdefghijklmnop\xC3\xA4q")}) {
    EXPECT_FALSE(check_utf8(text).has_value()) << text;
    EXPECT_TRUE(is_utf8(text));
  }
}

// The index is where the faulty sequence starts, and the count is how many of its bytes were good
// before the fault. In "z", F0, 90, 80, "A" the sequence starts at 1 and three bytes fit, so it
// reads 3 bytes from index 1. "Incomplete" is kept for text that ends while the bytes so far still
// fit.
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

// A plain decoder: the rules of UTF-8, code point by code point.
bool reference_valid(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t len = 1;
    std::uint32_t cp = b;
    if (b >= 0x80) {
      // C0 and C1 are left out because they could only encode values below 0x80, which must take
      // one byte.
      if (b >= 0xC2 && b <= 0xDF) {
        len = 2, cp = b & 0x1F;
      } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3, cp = b & 0x0F;
      } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4, cp = b & 0x07;
      } else {
        return false;
      }
      // A sequence cut off by the end is simply invalid here; the decoder gives no reasons.
      if (i + len > s.size()) return false;
      for (std::size_t k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return false;
        // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = cp << 6 | (c & 0x3F);
      }
      // Overlong forms and surrogates are judged by the decoded value, while the code under test
      // limits the second byte. The two methods share no table, which is what makes the comparison
      // useful.
      if (len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return false;
      if (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return false;
    }
    i += len;
  }
  return true;
}

// Every string of up to two bytes, and up to four of bytes near the
// boundaries, behind ASCII runs of 0, 7 and 9 bytes and followed by
// nothing or by ASCII: both checks give the decoder's verdict.
TEST(Utf8Test, VerdictsMatchAPlainDecoder) {
  // These values lie at or next to the points where the rules change, such as 8F/90 and 9F/A0 for
  // second bytes. Taking 25 keeps the four-byte set at 25^4 = 390625 strings instead of 2^32.
  const std::vector<unsigned char> edges = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0,
                                            0xC1, 0xC2, 0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0,
                                            0xF1, 0xF3, 0xF4, 0xF5, 0xFF};
  std::vector<std::string> tails;
  for (unsigned a = 0; a < 256; ++a) {
    tails.emplace_back(1, static_cast<char>(a));
    for (unsigned b = 0; b < 256; ++b) tails.push_back(std::string{static_cast<char>(a), static_cast<char>(b)});
  }
  for (const unsigned char a : edges) {
    for (const unsigned char b : edges) {
      for (const unsigned char c : edges) {
        const std::string three{static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)};
        tails.push_back(three);
        for (const unsigned char d : edges) tails.push_back(three + static_cast<char>(d));
      }
    }
  }
  // A lead of 7 makes a longer tail straddle the first eight-byte block, and 9 starts it one byte
  // into the second.
  for (const std::size_t lead : {0, 7, 9}) {
    // ASCII after the tail turns a cut-off sequence into one with a wrong following byte, and
    // leaves enough bytes for another eight-byte step.
    for (const char* after : {"", "abcdefgh"}) {
      for (const std::string& tail : tails) {
        const std::string s = std::string(lead, 'a') + tail + after;
        const bool valid = reference_valid(s);
        ASSERT_EQ(is_utf8(s), valid) << lead << " " << tail.size();
        // This check returns a value when there is an error, so its sense is the reverse of the
        // verdict.
        ASSERT_EQ(check_utf8(s).has_value(), !valid) << lead << " " << tail.size();
      }
    }
  }
}

}  // namespace
}  // namespace qm
