// The room given to the decompressed body of glosses.bin.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace qm::detail {

// The most a zstd block can hold: its size field has 21 bits (an RLE block
// repeats its one byte that often).
inline constexpr std::uint64_t MOST_PER_BLOCK = (std::uint64_t{1} << 21) - 1;
// A block that holds anything takes at least 4 bytes of its frame: a 3-byte
// header and its content (one byte for an RLE block).
inline constexpr std::size_t LEAST_BLOCK_BYTES = 4;

// The capacity for a body that the header states as plain_size bytes and
// that compressed_size bytes of zstd frames hold: the plain size, or less
// when those bytes could never fill it. Below the plain size, the capacity
// still leaves room for the largest block before every block the bytes can
// hold, so that one-shot decompression gives exactly what it gives into the
// whole plain size, content and errors alike; but a damaged plain size
// cannot make the load ask for memory that no frame of that length fills.
constexpr std::size_t body_capacity(std::uint32_t plain_size, std::size_t compressed_size) {
  const std::uint64_t most = std::uint64_t{compressed_size / LEAST_BLOCK_BYTES} * MOST_PER_BLOCK;
  return static_cast<std::size_t>(std::min<std::uint64_t>(plain_size, most));
}

}  // namespace qm::detail
