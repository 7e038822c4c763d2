// CRC-32C (Castagnoli) and the masking that map files apply to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace qm::fst::detail {

std::uint32_t crc32c(std::span<const std::uint8_t> bytes);
// Rotates right by 15 bits and adds 0xa282ead8, modulo 2^32.
std::uint32_t mask_checksum(std::uint32_t crc);

}  // namespace qm::fst::detail
