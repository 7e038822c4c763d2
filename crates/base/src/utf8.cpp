/*
 * Validates, measures and edits UTF-8 text. Validation stops at the first faulty sequence, and
 * fault_error reads that place again to word the error. The counting functions accept broken text,
 * since a faulty byte counts as one replacement character and the walk goes on behind it.
 */
#include "base/utf8.h"

#include <bit>

#include "base/bytes.h"

namespace qm::utf8 {

// Needs from at a sequence boundary no greater than text.size(); a result equal to text.size()
// means no fault was found.
std::size_t valid_up_to(std::string_view text, std::size_t from) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = begin + text.size();
  const auto* p = begin + from;
  while (p != end) {
    if (end - p >= 8) {
      // The little-endian load puts the first byte lowest, so trailing zeros divided by 8 give a
      // byte index: bit 23 set first means byte 2.
      const std::uint64_t high = load_le_u64(p) & 0x8080808080808080ull;
      if (high == 0) {
        p += 8;
        continue;
      }
      // Straight to the first byte with its high bit set.
      p += std::countr_zero(high) / 8;
    }
    const unsigned b = *p;
    if (b < 0x80) {
      ++p;
      continue;
    }
    // The rules of read(), all of a sequence's bytes judged at once.
    const std::ptrdiff_t left = end - p;
    if (b < 0xE0) {
      // 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only start overlong forms.
      if (b < 0xC2 || left < 2 || (p[1] & 0xC0) != 0x80) break;
      p += 2;
    } else if (b < 0xF0) {
      if (left < 3) break;
      // After E0 a smaller second byte would be overlong; after ED a larger one would encode a
      // surrogate.
      const unsigned lo = b == 0xE0 ? 0xA0 : 0x80;
      const unsigned hi = b == 0xED ? 0x9F : 0xBF;
      if (p[1] < lo || p[1] > hi || (p[2] & 0xC0) != 0x80) break;
      p += 3;
    } else {
      if (b > 0xF4 || left < 4) break;
      // The same for F0, overlong below U+10000, and F4, past U+10FFFF above 0x8F.
      const unsigned lo = b == 0xF0 ? 0x90 : 0x80;
      const unsigned hi = b == 0xF4 ? 0x8F : 0xBF;
      if (p[1] < lo || p[1] > hi || (p[2] & 0xC0) != 0x80 || (p[3] & 0xC0) != 0x80) break;
      p += 4;
    }
  }
  return static_cast<std::size_t>(p - begin);
}

// Expects at to be where a fault starts; a valid sequence there would be reported as invalid.
Error fault_error(std::string_view text, std::size_t at) {
  const Sequence s = read(text, at);
  if (s.fault == Fault::Incomplete) return Error("incomplete utf-8 byte sequence from index " + std::to_string(at));
  return Error("invalid utf-8 sequence of " + std::to_string(s.size) + " bytes from index " + std::to_string(at));
}

namespace {

// The size of the scalar value at byte at (below text.size()), as
// decode_or_replace reads it.
std::size_t scalar_size(std::string_view text, std::size_t at) {
  if (static_cast<unsigned char>(text[at]) < 0x80) return 1;
  return decode_or_replace(text, at).size;
}

}  // namespace

std::size_t count_scalars(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t at = 0; at < text.size(); at += scalar_size(text, at)) ++n;
  return n;
}

bool has_at_least_scalars(std::string_view text, std::size_t n) {
  std::size_t at = 0;
  for (; n > 0 && at < text.size(); --n) at += scalar_size(text, at);
  // n reaches zero only if the text held enough, so n of 0 is true even for empty text.
  return n == 0;
}

std::size_t prefix_size(std::string_view text, std::size_t n) {
  std::size_t at = 0;
  for (; n > 0 && at < text.size(); --n) at += scalar_size(text, at);
  return at;
}

void append(std::string& out, char32_t c) {
  auto u = static_cast<std::uint32_t>(c);
  // Surrogates and values past U+10FFFF have no UTF-8 form.
  if (u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) u = REPLACEMENT;
  if (u < 0x80) {
    out.push_back(static_cast<char>(u));
  } else if (u < 0x800) {
    // U+00E4 gives C3 A4: the top bits 3, then the low six bits 0x24.
    out.push_back(static_cast<char>(0xC0 | (u >> 6)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else if (u < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (u >> 12)));
    out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (u >> 18)));
    out.push_back(static_cast<char>(0x80 | ((u >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
}

void pop_back(std::string& text) {
  while (!text.empty()) {
    const auto b = static_cast<unsigned char>(text.back());
    text.pop_back();
    // Continuation bytes are dropped until a byte of another kind has gone too.
    if ((b & 0xC0) != 0x80) break;
  }
}
}  // namespace qm::utf8
