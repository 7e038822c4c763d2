#include "core/glosses.h"

#include <zstd.h>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <utility>

#include "format/utf8.h"
#include "fst/stream.h"

namespace qm {

namespace {

// The body is written once, from start to end, into fresh memory. Faulting
// its pages in one by one while zstd writes costs more than the
// decompression itself, so the pages are asked for up front: huge pages over
// the 2 MiB-aligned part, and all of it populated in one call. Both are hints;
// when refused the body takes ordinary pages on first touch. Pages are
// populated only when the frame itself declares the plain size, so a damaged
// header alone cannot make the load touch memory the body never fills.
void prepare_pages([[maybe_unused]] std::uint8_t* data, [[maybe_unused]] std::size_t size,
                   [[maybe_unused]] bool populate) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t huge = std::uintptr_t{1} << 21;
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const auto first = (begin + huge - 1) & ~(huge - 1);
  const auto last = (begin + size) & ~(huge - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#if defined(MADV_POPULATE_WRITE)
  constexpr std::uintptr_t page = 4096;
  const auto page_first = (begin + page - 1) & ~(page - 1);
  const auto page_last = (begin + size) & ~(page - 1);
  if (populate && page_last > page_first) {
    madvise(reinterpret_cast<void*>(page_first), page_last - page_first, MADV_POPULATE_WRITE);
  }
#endif
#endif
}

// Decompresses the one-shot body into a buffer of exactly plain_size bytes.
// Gives the buffer and the number of bytes the frame held.
Result<std::pair<std::unique_ptr<std::uint8_t[]>, std::size_t>> decompress_body(
    const GlossesHeader& header) {
  const std::size_t capacity = header.plain_size;
  std::unique_ptr<std::uint8_t[]> buffer;
  try {
    // Left uninitialised: zstd writes every byte that is kept.
    buffer.reset(new std::uint8_t[capacity == 0 ? 1 : capacity]);
  } catch (const std::bad_alloc&) {
    return fail("zstd: cannot allocate " + std::to_string(capacity) + " bytes");
  } catch (const std::length_error&) {
    return fail("zstd: cannot allocate " + std::to_string(capacity) + " bytes");
  }
  const unsigned long long declared =
      ZSTD_getFrameContentSize(header.compressed.data(), header.compressed.size());
  prepare_pages(buffer.get(), capacity, declared == capacity);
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

  auto header = parse_glosses_header(bin_bytes);
  if (!header) return std::unexpected(std::move(header.error()).context("parsing glosses.bin header"));

  auto body = decompress_body(*header);
  if (!body) return std::unexpected(std::move(body.error()).context("decompressing glosses.bin"));
  if (body->second != header->plain_size) {
    return fail("plain size mismatch: expected " + std::to_string(header->plain_size) + ", got " +
                std::to_string(body->second));
  }

  Glosses glosses;
  glosses.fst_ = *fst;
  glosses.pos_names_.assign(header->pos_names.begin(), header->pos_names.end());
  glosses.body_ = std::move(body->first);
  glosses.body_size_ = header->plain_size;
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
    if (!is_utf8(item->first)) continue;
    rows.push_back(HeadwordRow{std::string(item->first), item->second});
    if (rows.size() == limit) break;
  }
  return rows;
}

}  // namespace qm
