// Reads arbitrary bytes as inflections-multi.bin and every entry it lists,
// then reads entries of the raw bytes at offsets taken from the input itself
// (unchecked offsets must fail, never read out of bounds).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/bytes.h"
#include "format/multi_bin.h"

namespace {

constexpr std::size_t MAX_ENTRIES = 4096;

// The bytes from at, as many as there are up to 4, little-endian.
std::uint32_t u32_at(std::span<const std::uint8_t> b, std::size_t at) {
  return at < b.size() ? static_cast<std::uint32_t>(qm::read_le_uint(b.subspan(at), 4)) : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  if (const auto index = qm::parse_multi_header(bytes)) {
    const auto count = static_cast<std::uint32_t>(std::min(index->offsets.size(), MAX_ENTRIES));
    for (std::uint32_t i = 0; i < count; ++i) {
      if (!qm::multi_entry_ids(index->body, index->offsets, i)) __builtin_trap();  // checked offsets
    }
    const auto past = static_cast<std::uint32_t>(index->offsets.size());
    if (qm::multi_entry_ids(index->body, index->offsets, past)) __builtin_trap();
  }

  const auto len = static_cast<std::uint32_t>(size);
  const std::vector<std::uint32_t> offsets{0, u32_at(bytes, 0), u32_at(bytes, 4), len - 1, len,
                                           0xFFFFFFFFu};
  for (std::uint32_t i = 0; i <= offsets.size(); ++i) (void)qm::multi_entry_ids(bytes, offsets, i);
  return 0;
}
