// UTF-8: checking, decoding and encoding text, each with a named rule for
// bytes that do not form a character.
//
// A sequence is well formed as the Unicode standard has it: no overlong
// forms, no surrogates, nothing above U+10FFFF. Where it is not, the bytes
// from its lead to the first byte that cannot continue it are its ill-formed
// part (at least one byte), and every rule below starts from that:
//   reject   check(), is_valid(): the text fails; check() says where and why.
//   replace  decode_or_replace() and the scalar counts: each byte that does
//            not start a whole character reads as one U+FFFD.
//   as is    read(): the caller's own rule (the terminal input decoder drops
//            the ill-formed part, and waits for more bytes when the text ends
//            inside a sequence).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/error.h"

namespace qm::utf8 {

inline constexpr char32_t REPLACEMENT = U'\uFFFD';

enum class Fault : std::uint8_t {
  None,        // a whole character
  Invalid,     // an ill-formed part
  Incomplete,  // well formed so far, but the text ends inside the sequence
};

struct Sequence {
  char32_t value = 0;  // the character; 0 on a fault
  // None: the character's bytes; Invalid: the ill-formed part's bytes;
  // Incomplete: the bytes left in the text.
  std::uint8_t size = 0;
  Fault fault = Fault::None;
};

// The sequence that starts at byte at (below text.size()), as it stands.
inline Sequence read(std::string_view text, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + at;
  const std::size_t left = text.size() - at;
  const unsigned b0 = p[0];
  if (b0 < 0x80) return {b0, 1, Fault::None};
  unsigned follow = 0;
  char32_t value = 0;
  // The second byte's range, narrower after the leads of overlong forms,
  // of surrogates and of values above U+10FFFF.
  unsigned lo = 0x80;
  unsigned hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    follow = 1;
    value = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    follow = 2;
    value = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    follow = 3;
    value = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return {0, 1, Fault::Invalid};
  }
  for (unsigned k = 1; k <= follow; ++k) {
    if (k >= left) return {0, static_cast<std::uint8_t>(k), Fault::Incomplete};
    const unsigned b = p[k];
    if (b < lo || b > hi) return {0, static_cast<std::uint8_t>(k), Fault::Invalid};
    value = (value << 6) | (b & 0x3F);
    lo = 0x80;
    hi = 0xBF;
  }
  return {value, static_cast<std::uint8_t>(follow + 1), Fault::None};
}

// --- reject ------------------------------------------------------------

// The index of the first byte that starts no whole character, scanning from
// byte from (the bytes before it are taken as whole characters); text.size()
// when there is none. Runs of ASCII are passed eight bytes at a time.
std::size_t valid_up_to(std::string_view text, std::size_t from = 0);

inline bool is_valid(std::string_view text) { return valid_up_to(text) == text.size(); }

// The error of the fault at byte at: "invalid utf-8 sequence of {} bytes
// from index {}" (the ill-formed part's length) or "incomplete utf-8 byte
// sequence from index {}".
Error fault_error(std::string_view text, std::size_t at);

// The text when it is valid UTF-8, else the error of its first fault;
// scanning from byte from, as valid_up_to does.
inline Result<std::string_view> check(std::string_view text, std::size_t from = 0) {
  const std::size_t at = valid_up_to(text, from);
  if (at != text.size()) return fail(fault_error(text, at));
  return text;
}

// The same judgement a byte at a time, for text that is spelled out byte by
// byte (the keys of a map, as a walk over its nodes writes them): a state
// after each byte, from WHOLE (no bytes yet). The bytes so far are whole
// characters exactly when the state is WHOLE, and once a byte cannot go on
// any sequence the state stays BROKEN; a text is_valid() exactly when the
// state after its last byte is WHOLE.
using ByteState = std::uint16_t;

namespace detail {

// A state is the first of its 256 entries in the table of steps: WHOLE,
// then continuation bytes still wanted, then the narrower range of the
// second byte after the leads E0, ED, F0 and F4 (the rules of read()), and
// BROKEN.
enum : ByteState {
  STATE_WHOLE = 0,
  STATE_WANT_1 = 256,
  STATE_WANT_2 = 2 * 256,
  STATE_WANT_3 = 3 * 256,
  STATE_AFTER_E0 = 4 * 256,
  STATE_AFTER_ED = 5 * 256,
  STATE_AFTER_F0 = 6 * 256,
  STATE_AFTER_F4 = 7 * 256,
  STATE_BROKEN = 8 * 256,
};

inline constexpr auto BYTE_STEPS = [] {
  std::array<ByteState, STATE_BROKEN + 256> steps{};
  steps.fill(STATE_BROKEN);
  const auto set = [&](ByteState from, unsigned lo, unsigned hi, ByteState to) {
    for (unsigned b = lo; b <= hi; ++b) steps[from + b] = to;
  };
  set(STATE_WHOLE, 0x00, 0x7F, STATE_WHOLE);
  set(STATE_WHOLE, 0xC2, 0xDF, STATE_WANT_1);
  set(STATE_WHOLE, 0xE1, 0xEF, STATE_WANT_2);
  set(STATE_WHOLE, 0xF1, 0xF3, STATE_WANT_3);
  set(STATE_WHOLE, 0xE0, 0xE0, STATE_AFTER_E0);
  set(STATE_WHOLE, 0xED, 0xED, STATE_AFTER_ED);
  set(STATE_WHOLE, 0xF0, 0xF0, STATE_AFTER_F0);
  set(STATE_WHOLE, 0xF4, 0xF4, STATE_AFTER_F4);
  set(STATE_WANT_1, 0x80, 0xBF, STATE_WHOLE);
  set(STATE_WANT_2, 0x80, 0xBF, STATE_WANT_1);
  set(STATE_WANT_3, 0x80, 0xBF, STATE_WANT_2);
  set(STATE_AFTER_E0, 0xA0, 0xBF, STATE_WANT_1);
  set(STATE_AFTER_ED, 0x80, 0x9F, STATE_WANT_1);
  set(STATE_AFTER_F0, 0x90, 0xBF, STATE_WANT_2);
  set(STATE_AFTER_F4, 0x80, 0x8F, STATE_WANT_2);
  return steps;
}();

}  // namespace detail

inline constexpr ByteState WHOLE = detail::STATE_WHOLE;
inline constexpr ByteState BROKEN = detail::STATE_BROKEN;

// The state after byte b, from the state before it.
inline ByteState step(ByteState state, std::uint8_t b) { return detail::BYTE_STEPS[state + b]; }

// --- replace -----------------------------------------------------------

struct Scalar {
  char32_t value = 0;
  std::uint8_t size = 0;  // bytes taken in the text; 0 only at the end
};

// The scalar value that starts at byte at; a byte that starts no whole
// character reads as U+FFFD, one byte long, so that no input can make a walk
// stall or read past the end. {0, 0} when at >= text.size().
inline Scalar decode_or_replace(std::string_view text, std::size_t at) {
  if (at >= text.size()) return {};
  const Sequence s = read(text, at);
  if (s.fault != Fault::None) return {REPLACEMENT, 1};
  return {s.value, s.size};
}

// Number of scalar values in the text, as decode_or_replace reads them.
std::size_t count_scalars(std::string_view text);

// True when the text holds at least n scalar values; stops counting at n.
bool has_at_least_scalars(std::string_view text, std::size_t n);

// Byte length of the text's first n scalar values (the whole text when it
// holds fewer).
std::size_t prefix_size(std::string_view text, std::size_t n);

// --- encode ------------------------------------------------------------

// Appends c in UTF-8, one to four bytes. A value that is no scalar value (a
// surrogate, or above U+10FFFF) is appended as U+FFFD.
void append(std::string& out, char32_t c);

inline std::string encode(char32_t c) {
  std::string out;
  append(out, c);
  return out;
}

// Removes the last character: the bytes from the last one that is no
// continuation byte to the end. Nothing happens to an empty text.
void pop_back(std::string& text);

// --- lower case --------------------------------------------------------

// Appends word lower-cased when it is ASCII and Latin-1 letters only (the
// two-byte sequences with lead C2 or C3), as the default full mapping does
// them: A-Z and U+00C0..U+00DE but U+00D7 move up by 0x20, nothing else in
// the range changes, so the length stays. False, with out as it was, for any
// other text. ASCII goes eight bytes at a time. Inline: the window scans
// lower-case every word they meet.
inline bool append_lower_latin1(std::string& out, std::string_view word) {
  const std::size_t before = out.size();
  out.resize(before + word.size());
  auto* o = reinterpret_cast<std::uint8_t*>(out.data() + before);
  const auto* w = reinterpret_cast<const std::uint8_t*>(word.data());
  std::size_t i = 0;
  while (i < word.size()) {
    // Eight ASCII bytes at a time: 0x20 added to each byte from A to Z.
    if (i + 8 <= word.size()) {
      std::uint64_t v = load_le_u64(w + i);
      constexpr std::uint64_t HIGH = 0x8080808080808080ull;
      if ((v & HIGH) == 0) {
        const std::uint64_t from_a = v + 0x3F3F3F3F3F3F3F3Full;  // bit 7 set from 'A' (0x41) up
        const std::uint64_t past_z = v + 0x2525252525252525ull;  // bit 7 set past 'Z' (0x5A)
        v |= ((from_a & ~past_z) & HIGH) >> 2;
        store_le_u64(o + i, v);
        i += 8;
        continue;
      }
    }
    const unsigned b = w[i];
    if (b < 0x80) {
      o[i++] = static_cast<std::uint8_t>(b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b);
      continue;
    }
    const unsigned next = i + 1 < word.size() ? w[i + 1] : 0u;
    if ((b != 0xC2 && b != 0xC3) || (next & 0xC0) != 0x80) {
      out.resize(before);
      return false;
    }
    const bool upper = b == 0xC3 && next <= 0x9E && next != 0x97;
    o[i] = static_cast<std::uint8_t>(b);
    o[i + 1] = static_cast<std::uint8_t>(upper ? next + 0x20 : next);
    i += 2;
  }
  return true;
}

}  // namespace qm::utf8
