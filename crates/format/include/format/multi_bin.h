// inflections-multi.bin: lists of several base ids. Pure byte parsing.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/error.h"

namespace qm {

inline constexpr std::uint8_t MULTI_VERSION = 1;
inline constexpr std::uint32_t MULTI_HEADER_LEN = 9;
inline constexpr std::uint32_t MULTI_FLAG = 0x80000000u;

struct MultiIndex {
  std::vector<std::uint32_t> offsets;  // relative to the entry body
  std::span<const std::uint8_t> body;  // bytes 9 to the end
};

Result<MultiIndex> parse_multi_header(std::span<const std::uint8_t> bytes);

Result<std::vector<std::uint32_t>> multi_entry_ids(std::span<const std::uint8_t> body,
                                                   std::span<const std::uint32_t> offsets,
                                                   std::uint32_t index);
// The same ids read in place: the entry's id bytes, 4 an id, little-endian;
// the same errors.
Result<std::span<const std::uint8_t>> multi_entry_id_bytes(std::span<const std::uint8_t> body,
                                                           std::span<const std::uint32_t> offsets,
                                                           std::uint32_t index);

}  // namespace qm
