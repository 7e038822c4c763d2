/*
 * Indexes the variable-length entries of inflections-multi.bin and reads one entry's ids by its
 * index. parse_multi_header walks the body once and notes where each entry starts; callers then
 * pass that body and those offsets to the two lookup functions. Nothing is copied but the offsets
 * and the ids that multi_entry_ids decodes, so the file's bytes must outlive the index.
 */
#include "format/multi_bin.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "base/bytes.h"
#include "base/pages.h"

namespace qm {

Result<MultiIndex> parse_multi_header(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < MULTI_HEADER_LEN) return fail("truncated multi header");
  if (as_text(bytes.first(4)) != "QMRM") return fail("bad multi magic");
  if (bytes[4] != MULTI_VERSION) return fail("unsupported multi version " + std::to_string(bytes[4]));

  const std::uint32_t entry_count = load_le_u32(bytes.data() + 5);
  MultiIndex index;
  index.body = bytes.subspan(MULTI_HEADER_LEN);
  const std::uint64_t body_len = index.body.size();
  // Every entry takes at least one byte, so a larger count fails below; never
  // reserve more slots than the body could fill. The slots are mapped at once,
  // not a page at a time as they fill.
  index.offsets.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(entry_count, body_len)));
  populate_pages(index.offsets.data(), index.offsets.capacity() * sizeof(std::uint32_t));

  std::uint64_t q = 0;
  for (std::uint32_t e = 0; e < entry_count; ++e) {
    // Must come before the count byte at q is read below.
    if (q >= body_len) return fail("truncated multi entry header");
    index.offsets.push_back(static_cast<std::uint32_t>(q));
    // One count byte and 4 bytes an id: an entry of 2 ids at offset 0 puts the next at 9, and an
    // empty entry takes 1 byte.
    q += 1 + 4 * std::uint64_t{index.body[q]};
    if (q > body_len) return fail("truncated multi entry body");
  }
  return index;
}

Result<std::span<const std::uint8_t>> multi_entry_id_bytes(std::span<const std::uint8_t> body,
                                                           std::span<const std::uint32_t> offsets,
                                                           std::uint32_t index) {
  if (index >= offsets.size()) return fail("multi index " + std::to_string(index) + " out of range");
  const std::uint64_t o = offsets[index];
  // Body and offsets arrive as separate arguments, so the bounds are checked again here.
  if (o >= body.size()) return fail("truncated multi entry");
  const std::uint8_t count = body[o];
  if (o + 1 + 4 * std::uint64_t{count} > body.size()) return fail("truncated multi ids");
  return body.subspan(o + 1, 4 * std::size_t{count});
}

Result<std::vector<std::uint32_t>> multi_entry_ids(std::span<const std::uint8_t> body,
                                                   std::span<const std::uint32_t> offsets,
                                                   std::uint32_t index) {
  QM_TRY(const auto bytes, multi_entry_id_bytes(body, offsets, index));
  std::vector<std::uint32_t> ids;
  ids.reserve(bytes.size() / 4);
  // The length is 4 times the id count, so each load has its 4 bytes.
  for (std::size_t at = 0; at < bytes.size(); at += 4) ids.push_back(load_le_u32(bytes.data() + at));
  return ids;
}

}  // namespace qm
