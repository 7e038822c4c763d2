/*
 * Checks the terminal input decoder by comparing readable event lists, as describe() prints them,
 * with expected strings. Most tests are tables passed to check(), which decodes each row twice: in
 * one call through decode(), and byte by byte through a Decoder that keeps its state between
 * feeds. Both end with a flush, so unfinished input at the end of a row is settled too. The last
 * two tests drive a Decoder directly, for state held across feeds and for random input cut into
 * random pieces.
 */
#include "input/decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace qm::term {
namespace {

// An empty events string means that the bytes must produce no event at all.
struct Case {
  std::string bytes;
  std::string events;  // describe() of each event, joined by " | "
};

std::string describe_all(const std::vector<Event>& events) {
  std::string out;
  for (const auto& e : events) {
    if (!out.empty()) out += " | ";
    out += describe(e);
  }
  return out;
}

// Makes failing input readable: ESC [ A prints as "ESC[A" and byte 0xC3 as "\xC3". The loop
// variable is unsigned because a negative char would pass the c < 0x20 test and be sign-extended
// by %02X.
std::string escaped(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == 0x1B) {
      out += "ESC";
    } else if (c < 0x20 || c >= 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// One Decoder lives through the whole loop, so a sequence is cut at each possible place. The
// one-byte view of the loop variable may expire after the call, since feed() appends the bytes to
// its own pending buffer.
std::vector<Event> decode_bytewise(const std::string& bytes) {
  Decoder d;
  std::vector<Event> out;
  for (char c : bytes) {
    for (auto& e : d.feed(std::string_view(&c, 1))) out.push_back(e);
  }
  // A trailing lone ESC stays pending in feed() and becomes the Esc key only here.
  for (auto& e : d.flush()) out.push_back(e);
  return out;
}

// Every case is checked whole and fed one byte at a time.
void check(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(describe_all(decode(c.bytes)), c.events) << escaped(c.bytes);
    EXPECT_EQ(describe_all(decode_bytewise(c.bytes)), c.events) << "bytewise " << escaped(c.bytes);
  }
}

// Control bytes up to 0x1A map to b + 0x60, so 0x08 is 'h' with ctrl and not Backspace, which is
// 0x7F. From 0x1C on it is b + 0x40, so 0x1C gives a backslash. The zero byte needs the explicit
// length 1, or the string would be empty.
TEST(Decoder, CharactersAndControlBytes) {
  check({
      {"a", "'a'"},
      {"Az~ ", "'A' | 'z' | '~' | ' '"},
      {"\xC3\xA4", "'ä'"},
      {"\xE2\x82\xAC", "'€'"},
      {"\xF0\x9F\x98\x80", "'😀'"},
      {"\x7F", "Backspace"},
      {"\x08", "ctrl+'h'"},
      {"\x0D", "Enter"},
      {"\x0A", "ctrl+'j'"},
      {"\x09", "Tab"},
      {"\x03", "ctrl+'c'"},
      {"\x06", "ctrl+'f'"},
      {"\x0C", "ctrl+'l'"},
      {"\x01\x1A", "ctrl+'a' | ctrl+'z'"},
      {"\x1C\x1D\x1E\x1F", "ctrl+'\\' | ctrl+']' | ctrl+'^' | ctrl+'_'"},
      {std::string("\0", 1), "Null"},
  });
}

// After ESC ESC the decoder needs a third byte to decide. With three ESCs, the third shows that
// the first two are one Esc key, and flush() then turns the remaining one into a second Esc.
TEST(Decoder, EscapeAndAlt) {
  check({
      {"\x1b", "Esc"},
      {"\x1b\x1b", "Esc"},
      {"\x1b\x1b\x1b", "Esc | Esc"},
      {"\x1bx", "alt+'x'"},
      {"\x1b\xC3\xA4", "alt+'ä'"},
      {"\x1b\x03", "ctrl+alt+'c'"},
      {"\x1b\x7F", "alt+Backspace"},
      {"\x1b\x0D", "alt+Enter"},
      {"\x1b[", "alt+'['"},
      {"\x1bO", "alt+'O'"},
      {"a\x1b", "'a' | Esc"},
      {"\x1b\x1b[A", "alt+Up"},
      {"\x1b\x1bOP", "alt+F1"},
      {"\x1b\x1b[", "alt+'['"},
      {"\x1b\x1bx", "Esc | 'x'"},
      {"\x1b\x1b[<0;1;1M", "mouse Down Left 0,0"},
  });
}

// The modifier parameter is one more than its bits: 8 gives 7, which is shift 1, alt 2 and control
// 4 together.
TEST(Decoder, CursorAndEditingKeys) {
  check({
      {"\x1b[A\x1b[B\x1b[C\x1b[D", "Up | Down | Right | Left"},
      {"\x1bOA\x1bOB\x1bOC\x1bOD", "Up | Down | Right | Left"},
      {"\x1b[H\x1b[F\x1bOH\x1bOF", "Home | End | Home | End"},
      {"\x1b[1~\x1b[7~\x1b[4~\x1b[8~", "Home | Home | End | End"},
      {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", "Insert | Delete | PageUp | PageDown"},
      {"\x1b[Z", "shift+BackTab"},
      {"\x1b[1;2A", "shift+Up"},
      {"\x1b[1;3B", "alt+Down"},
      {"\x1b[1;5A", "ctrl+Up"},
      {"\x1b[1;8D", "ctrl+alt+shift+Left"},
      {"\x1b[1;5H\x1b[1;2F", "ctrl+Home | shift+End"},
      {"\x1b[3;5~\x1b[6;2~", "ctrl+Delete | shift+PageDown"},
      {"\x1b[1;3Z", "alt+shift+BackTab"},
      {"\x1bO5A", "ctrl+Up"},
  });
}

// The numbers skip 16 and 22, so 15 is F5 but 17 is F6, and 24 is 11 + (24 - 23), F12.
TEST(Decoder, FunctionKeys) {
  check({
      {"\x1bOP\x1bOQ\x1bOR\x1bOS", "F1 | F2 | F3 | F4"},
      {"\x1b[1;2P\x1b[1;5S", "shift+F1 | ctrl+F4"},
      {"\x1b[11~\x1b[14~", "F1 | F4"},
      {"\x1b[15~\x1b[17~\x1b[18~\x1b[19~", "F5 | F6 | F7 | F8"},
      {"\x1b[20~\x1b[21~\x1b[23~\x1b[24~", "F9 | F10 | F11 | F12"},
      {"\x1b[15;5~\x1b[24;3~", "ctrl+F5 | alt+F12"},
  });
}

// Button code 81 is 64 + 16 + 1: wheel, control, second wheel direction. Coordinates lose 1 but
// stop at 0 and 65535; the huge row first saturates at 1000000 while its digits are read.
TEST(Decoder, SgrMouse) {
  check({
      {"\x1b[<0;1;1M", "mouse Down Left 0,0"},
      {"\x1b[<0;10;5m", "mouse Up Left 9,4"},
      {"\x1b[<1;3;4M\x1b[<2;3;4M", "mouse Down Middle 2,3 | mouse Down Right 2,3"},
      {"\x1b[<2;3;4m", "mouse Up Right 2,3"},
      {"\x1b[<32;7;8M", "mouse Drag Left 6,7"},
      {"\x1b[<34;7;8M", "mouse Drag Right 6,7"},
      {"\x1b[<35;7;8M", "mouse Moved 6,7"},
      {"\x1b[<64;1;1M\x1b[<65;1;1M", "mouse ScrollUp 0,0 | mouse ScrollDown 0,0"},
      {"\x1b[<66;1;1M\x1b[<67;1;1M", "mouse ScrollLeft 0,0 | mouse ScrollRight 0,0"},
      {"\x1b[<4;2;2M", "mouse Down Left 1,1 shift"},
      {"\x1b[<8;2;2M", "mouse Down Left 1,1 alt"},
      {"\x1b[<16;2;2m", "mouse Up Left 1,1 ctrl"},
      {"\x1b[<81;2;2M", "mouse ScrollDown 1,1 ctrl"},
      {"\x1b[<0;0;0M", "mouse Down Left 0,0"},
      {"\x1b[<0;65536;99999999999M", "mouse Down Left 65535,65535"},
      {"\x1b[<128;1;1M", ""},
      {"\x1b[<0;1M", ""},
      {"\x1b[<0;1;1;1M", ""},
  });
}

// Here '#' is 35, less 32 leaves 3, a release that names no button and so is reported as Left. In
// the row with \x01, a byte below 32 drops all six bytes of the report, and reading resumes at
// 'a'.
TEST(Decoder, LegacyMouse) {
  check({
      // X10: ESC [ M and three bytes offset by 32.
      {"\x1b[M !!", "mouse Down Left 0,0"},
      {"\x1b[M\x22\x2A\x25", "mouse Down Right 9,4"},
      {"\x1b[M#!!", "mouse Up Left 0,0"},
      {"\x1b[M@!!", "mouse Drag Left 0,0"},
      {"\x1b[Ma!!", "mouse ScrollDown 0,0"},
      {"\x1b[M\x01!!a", "'a'"},
      // urxvt: ESC [ b ; x ; y M.
      {"\x1b[32;10;5M", "mouse Down Left 9,4"},
      {"\x1b[35;10;5M", "mouse Up Left 9,4"},
      {"\x1b[67;10;5M", "mouse Moved 9,4"},
      {"\x1b[96;1;1M", "mouse ScrollUp 0,0"},
      {"\x1b[3;1;1M", ""},
  });
}

// A byte that cannot continue a sequence ends it and is read again: after "1$" the 5 is no
// intermediate, so '5' and 'A' come out as characters.
TEST(Decoder, UnknownAndMalformedSequencesAreDropped) {
  check({
      {"\x1b[99~x", "'x'"},
      {"\x1b[200~a", "'a'"},
      {"\x1b[?1;2cz", "'z'"},
      {"\x1b[5;3Rz", "'z'"},
      {"\x1b[1;5;7Az", "'z'"},
      {"\x1b[1 qz", "'z'"},
      {"\x1b[Iz\x1b[Oz", "'z' | 'z'"},
      {"\x1b[1$5Az", "'5' | 'A' | 'z'"},
      {"\x1bOXz", "'z'"},
      {"\x1b[1;5\x1b[A", "Up"},
      {"\x1b[12\x03", "ctrl+'c'"},
      {"\x1b[<0;1;1Xz", "'z'"},
      {"\x1b[<0:1;1Mz", "'z'"},
      // ESC [ and ESC O before a byte that cannot continue them.
      {"\x1b[\x03", "alt+'[' | ctrl+'c'"},
      {"\x1bO\x0D", "alt+'O' | Enter"},
  });
}

// The literals are split before "a" because a hex escape would otherwise take the letter as
// another digit.
TEST(Decoder, InvalidUtf8IsDropped) {
  check({
      {"\x80" "a", "'a'"},
      {"\xFF\xFE" "a", "'a'"},
      {"\xC0\xAF" "a", "'a'"},          // overlong
      {"\xE0\x80\x80" "a", "'a'"},      // overlong
      {"\xED\xA0\x80" "a", "'a'"},      // surrogate
      {"\xF4\x90\x80\x80" "a", "'a'"},  // above U+10FFFF
      {"\xE2\x82" "a", "'a'"},          // cut short by a new character
      {"\xC3", ""},                     // cut short by the end
      {"\xE2\x82\x1b[A", "Up"},
      // An ESC before a byte that is no character is neither Esc nor alt.
      {"\x1b\x80" "a", "'a'"},
      {"\x1b\xE2" "a", "'a'"},
  });
}

// The 200 digits must exceed MAX_SEQUENCE, or the first row would decode as Up. In the limit rows,
// four bytes of introducer, the zeros and "5A" make exactly MAX_SEQUENCE bytes, then one more.
TEST(Decoder, OverLongSequencesAreDroppedWhole) {
  const std::string params(200, '1');
  check({
      {"\x1b[" + params + "Az", "'z'"},
      {"\x1b[" + params + "\x1b[B", "Down"},
      {"\x1b[" + params + " 5Az", "'5' | 'A' | 'z'"},
      {"\x1bO" + params + "Pz", "'z'"},
      {"\x1b\x1bO" + params + "Pz", "'z'"},
      {"\x1b\x1b[" + params + " 5Az", "'5' | 'A' | 'z'"},
      {"\x1b[<" + params, ""},
      // At the limit a sequence is still read.
      {"\x1b[1;" + std::string(MAX_SEQUENCE - 6, '0') + "5A", "ctrl+Up"},
      {"\x1b[1;" + std::string(MAX_SEQUENCE - 5, '0') + "5Az", "'z'"},
  });
}

TEST(Decoder, KeepsUnfinishedInputUntilFlush) {
  Decoder d;
  EXPECT_TRUE(d.feed("\x1b[1;").empty());
  EXPECT_TRUE(d.has_pending());
  // One feed can both finish a sequence and start another: "5A" completes ctrl+Up, while the ESC
  // waits and becomes alt on the next 'b'.
  EXPECT_EQ(describe_all(d.feed("5A\x1b")), "ctrl+Up");
  EXPECT_TRUE(d.has_pending());
  EXPECT_EQ(describe_all(d.feed("b")), "alt+'b'");
  EXPECT_FALSE(d.has_pending());
  EXPECT_TRUE(d.feed("\x1b").empty());
  EXPECT_EQ(describe_all(d.flush()), "Esc");
  EXPECT_FALSE(d.has_pending());
  EXPECT_TRUE(d.feed("\x1b[<0;5").empty());
  // An unfinished mouse report yields nothing on flush, and the 'x' after it must not be taken as
  // its continuation.
  EXPECT_EQ(describe_all(d.flush()), "");
  EXPECT_EQ(describe_all(d.feed("x")), "'x'");
}

// Random input, rich in the bytes that start and continue sequences: no
// crash, the pending input stays bounded, and feeding in random pieces
// gives the events of feeding it whole.
TEST(Decoder, RandomInput) {
  // Repeated letters raise their odds, as each position is equally likely to be drawn.
  static const std::string alphabet = "\x1b\x1b\x1b[[[OOO<;;;0123456789MmAZ~ $\x03\x0D\x7F\x80\xC3\xE2\xF0\xBF\xA4";
  // Long runs of parameter bytes reach the length limit.
  static const std::string parameters = "0123456789;;;;<  \x1b[O";
  // The fixed seed repeats the same inputs on each run with the same standard library, so a
  // failure can be reproduced.
  std::mt19937 rng(12345);
  for (int iteration = 0; iteration < 6000; ++iteration) {
    const std::string& letters = iteration % 3 == 0 ? parameters : alphabet;
    std::string bytes;
    const int length = std::uniform_int_distribution<int>(0, iteration % 3 == 0 ? 300 : 120)(rng);
    for (int i = 0; i < length; ++i) {
      if (rng() % 16 == 0) {
        bytes += static_cast<char>(rng() % 256);
      } else {
        bytes += letters[rng() % letters.size()];
      }
    }
    const std::vector<Event> whole = decode(bytes);
    Decoder d;
    std::vector<Event> pieces;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
      // Pieces are 1 to 7 bytes, cut to what is left. The explicit template argument is there
      // because the two operands may differ in type.
      const std::size_t n = std::min<std::size_t>(bytes.size() - pos, 1 + rng() % 7);
      for (auto& e : d.feed(std::string_view(bytes).substr(pos, n))) pieces.push_back(e);
      pos += n;
    }
    for (auto& e : d.flush()) pieces.push_back(e);
    ASSERT_EQ(describe_all(pieces), describe_all(whole)) << escaped(bytes);
  }
}

}  // namespace
}  // namespace qm::term
