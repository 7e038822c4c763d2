/*
 * Little-endian reads that cope with short input, and a checked narrowing to addresses.
 */
#include <algorithm>

#include "fst/fst.h"

namespace qm::fst {

std::uint64_t read_le_u64(Bytes bytes) { return read_le_uint(bytes, 8); }

std::uint64_t read_le_uint(Bytes bytes, unsigned nbytes) {
  // Missing high bytes count as zero: two bytes 01 02 read as eight give 0x0201.
  const std::size_t n = std::min<std::size_t>({nbytes, 8, bytes.size()});
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < n; ++i) value |= std::uint64_t{bytes[i]} << (8 * i);
  return value;
}

std::optional<std::uint32_t> address_from_u64(std::uint64_t value) {
  if (value > UINT32_MAX) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

}  // namespace qm::fst
