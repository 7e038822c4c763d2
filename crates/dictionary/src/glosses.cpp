#include "dictionary/glosses.h"

#include <zstd.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "base/pages.h"
#include "base/utf8.h"
#include "body_capacity.h"
#include "fst/stream.h"

namespace qm {

namespace {

// Decompresses the one-shot body into a buffer of plain_size bytes (or less
// when the frame could never fill them, body_capacity). Gives the buffer and
// the number of bytes the frame held.
Result<std::pair<Pages<std::uint8_t>, std::size_t>> decompress_body(const GlossesHeader& header) {
  const std::size_t plain_size = header.plain_size;
  const unsigned long long declared =
      ZSTD_getFrameContentSize(header.compressed.data(), header.compressed.size());
  // Faulting the body's pages in one by one while zstd writes would cost
  // nearly as much as the decompression itself. They are mapped at once
  // only when the frame itself declares the size, so that a damaged
  // header alone cannot make the load touch memory the body never fills.
  std::size_t capacity = detail::body_capacity(header.plain_size, header.compressed.size());
  std::size_t room = capacity;
  Pages<std::uint8_t> buffer = allocate_pages<std::uint8_t>(room, declared == capacity ? capacity : 0);
  // A damaged plain size may ask for more than the address space holds (a
  // 32-bit process has no 4 GiB buffer to give). A frame that declares less
  // still decompresses into what it declares, and the size check after this
  // reports the mismatch, as it does where the buffer could be had.
  if (!buffer && declared < capacity) {
    capacity = static_cast<std::size_t>(declared);
    room = capacity;
    buffer = allocate_pages<std::uint8_t>(room, capacity);
  }
  if (!buffer) return fail("zstd: cannot allocate " + std::to_string(plain_size) + " bytes");
  const std::size_t got = ZSTD_decompress(buffer.get(), capacity, header.compressed.data(),
                                          header.compressed.size());
  if (ZSTD_isError(got)) {
    return fail(std::string("zstd: ") + ZSTD_getErrorName(got));
  }
  return std::pair{std::move(buffer), got};
}

}  // namespace

Result<Glosses> Glosses::load(std::span<const std::uint8_t> fst_bytes,
                              std::span<const std::uint8_t> bin_bytes) {
  auto fst = fst::Fst::open(fst_bytes);
  if (!fst) return fail("invalid fst: " + std::string(fst.error().message()));

  QM_TRY(const auto header, parse_glosses_header(bin_bytes), "parsing glosses.bin header");
  QM_TRY(auto body, decompress_body(header), "decompressing glosses.bin");
  if (body.second != header.plain_size) {
    return fail("plain size mismatch: expected " + std::to_string(header.plain_size) + ", got " +
                std::to_string(body.second));
  }

  Glosses glosses;
  glosses.fst_ = *fst;
  glosses.pos_names_.assign(header.pos_names.begin(), header.pos_names.end());
  glosses.body_ = std::move(body.first);
  glosses.body_size_ = header.plain_size;
  return glosses;
}

std::optional<Entry> Glosses::entry(std::string_view word) const {
  const auto value = fst_.get(word);
  if (!value) return std::nullopt;
  return entry_at(*value);
}

std::optional<Entry> Glosses::entry_at(std::uint64_t value) const {
  const auto offset = static_cast<std::uint32_t>(value);
  if (offset > body_size_) return std::nullopt;
  auto record = parse_gloss_record(body().subspan(offset), pos_names_);
  if (!record) return std::nullopt;
  return std::move(*record);
}

std::optional<std::size_t> Glosses::sense_count_at(std::uint64_t value) const {
  const auto offset = static_cast<std::uint32_t>(value);
  if (offset > body_size_) return std::nullopt;
  return gloss_record_senses(body().subspan(offset), pos_names_.size());
}

std::vector<HeadwordRow> Glosses::prefix_search(std::string_view query, std::size_t limit) const {
  std::vector<HeadwordRow> rows;
  if (query.empty() || limit == 0) return rows;
  // The limit is a row count, the key count bounds what can ever be found.
  rows.reserve(std::min<std::size_t>(limit, fst_.key_count));
  auto stream = fst::FstStream::prefixed(fst_.view(), query);
  while (auto item = stream.next()) {
    if (!utf8::is_valid(item->first)) continue;
    rows.push_back(HeadwordRow{std::string(item->first), item->second});
    if (rows.size() == limit) break;
  }
  return rows;
}

}  // namespace qm
