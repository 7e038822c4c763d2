#include "base/utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qm::utf8 {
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
    EXPECT_TRUE(check(text).has_value()) << text;
    EXPECT_TRUE(is_valid(text));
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
    const auto checked = check(c.bytes);
    ASSERT_FALSE(checked.has_value()) << c.error;
    EXPECT_EQ(checked.error().chain(), std::vector<std::string>{c.error});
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
      if (b >= 0xC2 && b <= 0xDF) {
        len = 2, cp = b & 0x1F;
      } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3, cp = b & 0x0F;
      } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4, cp = b & 0x07;
      } else {
        return false;
      }
      if (i + len > s.size()) return false;
      for (std::size_t k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return false;
        cp = cp << 6 | (c & 0x3F);
      }
      if (len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return false;
      if (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return false;
    }
    i += len;
  }
  return true;
}

// Every string of up to two bytes, and up to four of bytes near the
// boundaries.
const std::vector<std::string>& tails() {
  static const std::vector<std::string> all = [] {
    const std::vector<unsigned char> edges = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0,
                                              0xC1, 0xC2, 0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0,
                                              0xF1, 0xF3, 0xF4, 0xF5, 0xFF};
    std::vector<std::string> out;
    for (unsigned a = 0; a < 256; ++a) {
      out.emplace_back(1, static_cast<char>(a));
      for (unsigned b = 0; b < 256; ++b) out.push_back(std::string{static_cast<char>(a), static_cast<char>(b)});
    }
    for (const unsigned char a : edges) {
      for (const unsigned char b : edges) {
        for (const unsigned char c : edges) {
          const std::string three{static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)};
          out.push_back(three);
          for (const unsigned char d : edges) out.push_back(three + static_cast<char>(d));
        }
      }
    }
    return out;
  }();
  return all;
}

// The state after the text's bytes, one at a time.
ByteState state_after(std::string_view text) {
  ByteState state = WHOLE;
  for (const char c : text) state = step(state, static_cast<std::uint8_t>(c));
  return state;
}

// The tails behind ASCII runs of 0, 7 and 9 bytes and followed by nothing
// or by ASCII: the checks, whole and a byte at a time, give the decoder's
// verdict.
TEST(Utf8Test, VerdictsMatchAPlainDecoder) {
  for (const std::size_t lead : {0, 7, 9}) {
    for (const char* after : {"", "abcdefgh"}) {
      for (const std::string& tail : tails()) {
        const std::string s = std::string(lead, 'a') + tail + after;
        const bool valid = reference_valid(s);
        ASSERT_EQ(is_valid(s), valid) << lead << " " << tail.size();
        ASSERT_EQ(check(s).has_value(), valid) << lead << " " << tail.size();
        ASSERT_EQ(state_after(s) == WHOLE, valid) << lead << " " << tail.size();
      }
    }
  }
}

// One sequence by the rules of UTF-8 stated as values: a sequence of length
// L holds a value of its length's range that is no surrogate, and a byte
// breaks a sequence when no continuation bytes after it could complete the
// bytes so far to such a value.
Sequence reference_read(const std::string& s, std::size_t at) {
  const auto b0 = static_cast<unsigned char>(s[at]);
  if (b0 < 0x80) return {b0, 1, Fault::None};
  std::size_t len = 0;
  char32_t bits = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, bits = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, bits = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, bits = b0 & 0x07;
  } else {
    return {0, 1, Fault::Invalid};
  }
  const char32_t min = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
  const char32_t max = len == 2 ? 0x7FF : len == 3 ? 0xFFFF : 0x10FFFF;
  auto completable = [&](char32_t so_far, std::size_t k) {
    const unsigned rest = 6 * static_cast<unsigned>(len - k);
    const char32_t lo = std::max(static_cast<char32_t>(so_far << rest), min);
    const char32_t hi = std::min(static_cast<char32_t>((so_far << rest) | ((char32_t{1} << rest) - 1)), max);
    return lo <= hi && !(lo >= 0xD800 && hi <= 0xDFFF);
  };
  if (!completable(bits, 1)) return {0, 1, Fault::Invalid};
  for (std::size_t k = 1; k < len; ++k) {
    const auto size = static_cast<std::uint8_t>(k);
    if (at + k >= s.size()) return {0, size, Fault::Incomplete};
    const auto c = static_cast<unsigned char>(s[at + k]);
    if ((c & 0xC0) != 0x80 || !completable(bits << 6 | (c & 0x3F), k + 1)) return {0, size, Fault::Invalid};
    bits = bits << 6 | (c & 0x3F);
  }
  return {bits, static_cast<std::uint8_t>(len), Fault::None};
}

// read() gives every step the reference gives, through valid characters and
// faults alike; check() names the first fault as the reference finds it,
// and decode_or_replace() replaces exactly the bytes the reference finds at
// fault.
TEST(Utf8Test, SequencesMatchTheRulesStatedAsValues) {
  const std::string shared = "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80" "bcdefgh";
  for (const std::size_t lead : {0, 3, 9}) {
    for (const std::string& tail : tails()) {
      const std::string s = shared.substr(0, lead) + tail + "z";
      std::string want_error;
      for (std::size_t at = 0; at < s.size();) {
        const Sequence want = reference_read(s, at);
        const Sequence got = read(s, at);
        ASSERT_EQ(got.fault, want.fault) << lead << " " << tail.size() << " at " << at;
        ASSERT_EQ(got.size, want.size) << lead << " " << tail.size() << " at " << at;
        ASSERT_EQ(static_cast<std::uint32_t>(got.value), static_cast<std::uint32_t>(want.value))
            << lead << " " << tail.size() << " at " << at;
        const Scalar replaced = decode_or_replace(s, at);
        if (want.fault == Fault::None) {
          ASSERT_EQ(static_cast<std::uint32_t>(replaced.value), static_cast<std::uint32_t>(want.value));
          ASSERT_EQ(replaced.size, want.size);
        } else {
          ASSERT_EQ(static_cast<std::uint32_t>(replaced.value), std::uint32_t{REPLACEMENT});
          ASSERT_EQ(replaced.size, 1);
          if (want_error.empty()) {
            want_error = want.fault == Fault::Incomplete
                             ? "incomplete utf-8 byte sequence from index " + std::to_string(at)
                             : "invalid utf-8 sequence of " + std::to_string(want.size) + " bytes from index " +
                                   std::to_string(at);
          }
        }
        at += want.fault == Fault::None ? want.size : 1;
      }
      const auto checked = check(s);
      ASSERT_EQ(checked.has_value(), want_error.empty()) << lead << " " << tail.size();
      if (!checked) {
        ASSERT_EQ(checked.error().message(), want_error);
      }
    }
  }
}

TEST(Utf8Test, DecodesEverySequenceLength) {
  const std::string text = "a\u00e4\u20ac\U0001F600";
  EXPECT_EQ(decode_or_replace(text, 0).value, U'a');
  EXPECT_EQ(decode_or_replace(text, 1).value, U'\u00e4');
  EXPECT_EQ(decode_or_replace(text, 1).size, 2);
  EXPECT_EQ(decode_or_replace(text, 3).value, U'\u20ac');
  EXPECT_EQ(decode_or_replace(text, 3).size, 3);
  EXPECT_EQ(decode_or_replace(text, 6).value, U'\U0001F600');
  EXPECT_EQ(decode_or_replace(text, 6).size, 4);
  EXPECT_EQ(decode_or_replace(text, 10).size, 0);
  EXPECT_EQ(count_scalars(text), 4u);
  EXPECT_EQ(prefix_size(text, 2), 3u);
  EXPECT_EQ(prefix_size(text, 9), text.size());
}

TEST(Utf8Test, BrokenBytesReadAsOneReplacementEach) {
  // A lone continuation byte, a truncated sequence at the end, an overlong
  // encoding and an encoded surrogate.
  for (const std::string bad : {"\x80", "\xe2\x82", "\xc0\xaf", "\xed\xa0\x80"}) {
    EXPECT_EQ(decode_or_replace(bad, 0).value, REPLACEMENT);
    EXPECT_EQ(decode_or_replace(bad, 0).size, 1);
    EXPECT_EQ(count_scalars(bad), bad.size());
  }
}

TEST(Utf8Test, CountsScalarValuesUpToALimit) {
  EXPECT_EQ(count_scalars(""), 0u);
  EXPECT_EQ(count_scalars("\xC3\xA4\xF0\x9F\x98\x80i\xCC\x87"), 4u);
  EXPECT_TRUE(has_at_least_scalars("i\xCC\x87", 2));
  EXPECT_FALSE(has_at_least_scalars("\xC3\xA4", 2));
  EXPECT_TRUE(has_at_least_scalars("", 0));
}

// Every scalar value, the four-byte ones too, is read back as itself; what
// is no scalar value becomes U+FFFD.
TEST(Utf8Test, EncodesEveryScalarValue) {
  std::string text;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    text.clear();
    append(text, c);
    ASSERT_EQ(text.size(), c < 0x80 ? 1u : c < 0x800 ? 2u : c < 0x10000 ? 3u : 4u) << std::hex << static_cast<std::uint32_t>(c);
    const Sequence s = read(text, 0);
    ASSERT_EQ(s.fault, Fault::None) << std::hex << static_cast<std::uint32_t>(c);
    ASSERT_EQ(static_cast<std::uint32_t>(s.value), static_cast<std::uint32_t>(c));
    ASSERT_EQ(s.size, text.size());
  }
  EXPECT_EQ(encode(U'\U0001F600'), "\xF0\x9F\x98\x80");
  for (const char32_t bad : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}, char32_t{0xFFFFFFFF}}) {
    EXPECT_EQ(encode(bad), "\xEF\xBF\xBD") << std::hex << static_cast<std::uint32_t>(bad);
  }
}

TEST(Utf8Test, PopBackTakesTheLastCharacter) {
  std::string text = "a\xC3\xA4\xF0\x9F\x98\x80";
  pop_back(text);
  EXPECT_EQ(text, "a\xC3\xA4");
  pop_back(text);
  EXPECT_EQ(text, "a");
  pop_back(text);
  EXPECT_EQ(text, "");
  pop_back(text);
  EXPECT_EQ(text, "");
  // Continuation bytes without their lead go with the byte before them.
  text = "ab\x80\x80";
  pop_back(text);
  EXPECT_EQ(text, "a");
}

// The quick lower-casing takes ASCII and Latin-1 only and leaves out as it
// was otherwise (its agreement with ICU is checked where ICU is at hand).
TEST(Utf8Test, LowerCasesAsciiAndLatinOneOnly) {
  std::string out = "x";
  EXPECT_TRUE(append_lower_latin1(out, "ABCDEFGHIJ@[\xC3\x84\xC3\x97\xC3\x9F\xC2\xB5Z"));
  EXPECT_EQ(out, "xabcdefghij@[\xC3\xA4\xC3\x97\xC3\x9F\xC2\xB5z");
  for (const std::string other : {"ABCDEFGH\xCE\xA3", "\xC3", "\xC3" "A", "\xE2\x82\xAC"}) {
    std::string kept = "x";
    EXPECT_FALSE(append_lower_latin1(kept, other)) << other;
    EXPECT_EQ(kept, "x");
  }
}

}  // namespace
}  // namespace qm::utf8
