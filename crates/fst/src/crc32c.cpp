// Table-driven CRC-32C, eight bytes at a time.
#include "crc32c.h"

#include <array>

#include "base/bytes.h"

namespace qm::fst::detail {
namespace {

constexpr std::uint32_t POLY = 0x82F63B78;  // reflected Castagnoli polynomial

using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

// t[0][i] is the remainder for the single byte i, and t[k][i] the one for i followed by k zero
// bytes, which lets crc32c() look up eight bytes independently.
constexpr Tables make_tables() {
  Tables t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t crc = i;
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? (crc >> 1) ^ POLY : crc >> 1;
    t[0][i] = crc;
  }
  for (std::size_t k = 1; k < 8; ++k) {
    for (std::size_t i = 0; i < 256; ++i) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
  }
  return t;
}

constexpr Tables TABLES = make_tables();

}  // namespace

std::uint32_t crc32c(std::span<const std::uint8_t> bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  const std::uint8_t* p = bytes.data();
  std::size_t n = bytes.size();
  while (n >= 8) {
    const std::uint32_t lo = crc ^ load_le_u32(p);
    // The first of the eight bytes has seven after it and so uses table 7, the last uses table 0.
    // The running value reaches only the first four bytes, through lo.
    crc = TABLES[7][lo & 0xFF] ^ TABLES[6][(lo >> 8) & 0xFF] ^ TABLES[5][(lo >> 16) & 0xFF] ^
          TABLES[4][lo >> 24] ^ TABLES[3][p[4]] ^ TABLES[2][p[5]] ^ TABLES[1][p[6]] ^ TABLES[0][p[7]];
    p += 8;
    n -= 8;
  }
  // At most seven bytes are left here. Empty input skips both loops and gives 0.
  for (; n > 0; --n, ++p) crc = TABLES[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t mask_checksum(std::uint32_t crc) {
  return ((crc >> 15) | (crc << 17)) + 0xa282ead8u;
}

}  // namespace qm::fst::detail
