/*
 * Hashes a string view by folding 128-bit products: blocks of 16 bytes are chained through h, then
 * the remaining bytes are mixed into it.
 */
#include <cstdint>

#include "base/bytes.h"
#include "core/expand.h"

namespace qm {

namespace {

__extension__ typedef unsigned __int128 U128;

// The 128-bit product of a and b, its halves folded together.
std::uint64_t mix(std::uint64_t a, std::uint64_t b) {
  const U128 r = static_cast<U128>(a) * b;
  return static_cast<std::uint64_t>(r) ^ static_cast<std::uint64_t>(r >> 64);
}

constexpr std::uint64_t K0 = 0xa0761d6478bd642full;
constexpr std::uint64_t K1 = 0xe7037ed1a0b428dbull;
constexpr std::uint64_t K2 = 0x8ebc6af09c88c6e3ull;

}  // namespace

std::size_t StringHash::operator()(std::string_view s) const noexcept {
  const auto* p = reinterpret_cast<const std::uint8_t*>(s.data());
  std::size_t n = s.size();
  // The length goes in first because the tail loads can agree for different lengths: "a" and "aaa"
  // both load 0x616161.
  std::uint64_t h = K0 ^ mix(n, K1);
  // Strictly greater, so that 16 bytes are left to the two 8-byte loads below; with 10 left, those
  // read bytes 0-7 and 2-9.
  while (n > 16) {
    h = mix(load_le_u64(p) ^ K1, load_le_u64(p + 8) ^ h);
    p += 16;
    n -= 16;
  }
  // The last 1 to 16 bytes, by loads that may overlap.
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  if (n >= 8) {
    a = load_le_u64(p);
    b = load_le_u64(p + n - 8);
  } else if (n >= 4) {
    a = load_le_u32(p);
    b = load_le_u32(p + n - 4);
  } else if (n > 0) {
    a = (std::uint64_t{p[0]} << 16) | (std::uint64_t{p[n / 2]} << 8) | p[n - 1];
  }
  return static_cast<std::size_t>(mix(a ^ K1, b ^ h) ^ mix(h, K2));
}

}  // namespace qm
