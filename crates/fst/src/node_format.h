// The byte layout of a map's nodes, shared by the reader and the writer.
//
// A node lies from its lowest byte up to its state byte, whose offset is the
// node's address:
//   Chained  [input if uncoded] state=11cccccc
//   Single   output delta sizes [input if uncoded] state=10cccccc
//   Multi    [final output] outputs deltas inputs [index] sizes [count] state=0Fnnnnnn
// In each run of a Multi node transition 0 lies highest. Address 0 is never
// a stored node: it stands for the leaf, final and without transitions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qm::fst::detail {

// The state byte: its top two bits give the kind.
inline constexpr std::uint8_t STATE_KIND_MASK = 0xC0;
inline constexpr std::uint8_t STATE_CHAINED = 0xC0;
inline constexpr std::uint8_t STATE_SINGLE = 0x80;
// Set in Chained and Single nodes, clear in Multi nodes.
inline constexpr std::uint8_t STATE_ONE_TRANSITION = 0x80;
// A Multi node's final bit.
inline constexpr std::uint8_t STATE_FINAL = 0x40;
// The low six bits: the input code of a Chained or Single node, the
// transition count of a Multi node; 0 when it has a byte of its own below
// the state byte.
inline constexpr std::uint8_t STATE_LOW = 0x3F;

// Input bytes that Chained and Single nodes store as a code 1..63 (code c is
// the byte at c - 1) instead of a byte of their own.
inline constexpr std::string_view CODED_INPUTS =
    "te/oasripcnw.hlm-du012g=:bf3y5&_4v9678k%?xCDASFIBEjPTzRNM+LOqHG";
// The code of each byte value; 0 for a byte without one.
inline constexpr auto INPUT_CODES = [] {
  std::array<std::uint8_t, 256> codes{};
  for (std::size_t i = 0; i < CODED_INPUTS.size(); ++i) {
    codes[static_cast<std::uint8_t>(CODED_INPUTS[i])] = static_cast<std::uint8_t>(i + 1);
  }
  return codes;
}();

// A Multi node's transition count goes into its state byte when it is 1 to
// MAX_STATE_COUNT; any other count into the count byte below it, where
// COUNT_BYTE_256 stands for 256 and every other value for itself.
inline constexpr std::uint32_t MAX_STATE_COUNT = 63;
inline constexpr std::uint8_t COUNT_BYTE_256 = 1;
inline constexpr std::uint32_t count_of_byte(std::uint8_t count) { return count == COUNT_BYTE_256 ? 256 : count; }
inline constexpr std::uint8_t count_byte(std::size_t count) {
  return count == 256 ? COUNT_BYTE_256 : static_cast<std::uint8_t>(count);
}

// The pack-sizes byte: the width of each target delta (1 to 8 bytes) in the
// high nibble, of each output (0 to 8) in the low one.
inline constexpr unsigned MAX_WIDTH = 8;
inline constexpr unsigned target_width(std::uint8_t sizes) { return sizes >> 4; }
inline constexpr unsigned output_width(std::uint8_t sizes) { return sizes & 0x0F; }
inline constexpr std::uint8_t pack_sizes(unsigned tsize, unsigned osize) {
  return static_cast<std::uint8_t>(tsize << 4 | osize);
}
// Whether each of the 256 pack-sizes bytes holds widths in range.
inline constexpr auto VALID_SIZES = [] {
  std::array<bool, 256> valid{};
  for (unsigned s = 0; s < 256; ++s) {
    const auto sizes = static_cast<std::uint8_t>(s);
    valid[s] = target_width(sizes) >= 1 && target_width(sizes) <= MAX_WIDTH && output_width(sizes) <= MAX_WIDTH;
  }
  return valid;
}();

// Multi nodes of more than INDEX_THRESHOLD transitions carry, from version 2
// on, an index of INDEX_LEN bytes: the byte for input b holds the number of
// the transition on b, or a value not below the count when there is none
// (written as NO_TRANSITION).
inline constexpr std::uint32_t INDEX_THRESHOLD = 32;
inline constexpr std::uint32_t INDEX_LEN = 256;
inline constexpr std::uint8_t NO_TRANSITION = 255;
inline constexpr bool has_index(std::uint64_t version, std::uint32_t ntrans) {
  return version >= 2 && ntrans > INDEX_THRESHOLD;
}

}  // namespace qm::fst::detail
