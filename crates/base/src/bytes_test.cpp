/*
 * Writes integers with the put and store functions and reads them back through the pointer,
 * position and span readers, so that both sides must agree on byte order and width.
 */
#include "base/bytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

// Every width written and read back, with the fast read at every position of
// a buffer, its last bytes too, where it must fall back to single bytes.
TEST(BytesTest, WrittenWidthsReadBack) {
  // All eight bytes differ, so a swapped or dropped byte changes the result.
  const std::uint64_t value = 0x8877665544332211ull;
  for (unsigned n = 0; n <= 8; ++n) {
    std::vector<std::uint8_t> buffer;
    put_le(buffer, value, n);
    ASSERT_EQ(buffer.size(), n);
    const std::uint64_t want = value & LE_WIDTH_MASK[n];
    EXPECT_EQ(load_le(buffer.data(), n), want) << n;
    EXPECT_EQ(read_le_uint(buffer, n), want) << n;
    // The buffer is 2 * pad + n bytes long, so the single 8-byte load is taken once pad + n
    // reaches 8: for n = 3, from pad 5 up. The 0xEE filler would show in the result if the mask
    // let it through.
    for (std::size_t pad = 0; pad <= 9; ++pad) {
      std::vector<std::uint8_t> padded(pad, 0xEE);
      put_le(padded, value, n);
      padded.insert(padded.end(), pad, 0xEE);
      EXPECT_EQ(read_le_at(padded.data(), padded.size(), pad, n), want) << n << " " << pad;
    }
  }
  std::vector<std::uint8_t> fixed;
  put_le_u16(fixed, 0xBBAA);
  put_le_u32(fixed, 0x44332211);
  put_le_u64(fixed, value);
  EXPECT_EQ(load_le_u16(fixed.data()), 0xBBAA);
  // Offsets 2 and 6 also exercise loads from unaligned addresses.
  EXPECT_EQ(load_le_u32(fixed.data() + 2), 0x44332211u);
  EXPECT_EQ(load_le_u64(fixed.data() + 6), value);
  EXPECT_EQ(read_le_u64(std::span(fixed).subspan(6)), value);
  std::uint8_t stored[12];
  store_le_u64(stored, value);
  store_le_u32(stored + 8, 0x44332211);
  EXPECT_EQ(load_le_u64(stored), value);
  EXPECT_EQ(read_le_uint(stored, 1), 0x11u);
  EXPECT_EQ(load_le_u32(stored + 8), 0x44332211u);
}

TEST(BytesTest, SpanReadsStopAtTheEnd) {
  const std::vector<std::uint8_t> three = {0x01, 0x02, 0x03};
  // The width of 8 is cut to the three bytes present.
  EXPECT_EQ(read_le_uint(three, 8), 0x030201u);
  EXPECT_EQ(read_le_u64(three), 0x030201u);
  EXPECT_EQ(read_le_uint(std::span(three).first(0), 4), 0u);
  EXPECT_EQ(address_from_u64(0xFFFFFFFF), 0xFFFFFFFFu);
  EXPECT_EQ(address_from_u64(std::uint64_t{1} << 32), std::nullopt);
}

}  // namespace
}  // namespace qm
