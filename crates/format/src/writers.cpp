/*
 * Serialises gloss records, the whole glosses.bin and the whole inflections-multi.bin in the
 * layouts that the parsers read. Records are first gathered into one body with
 * append_gloss_record, whose returned offsets locate them in the uncompressed body;
 * write_glosses_bin then compresses that body behind the header. Limits are checked before the
 * narrowing casts, so no stored count or length is cut short.
 */
#include "format/writers.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string_view>

#include <zstd.h>

#include "base/bytes.h"
#include "format/multi_bin.h"

namespace qm {

namespace {

// 64 bits wide, so that sums are compared with it before they are narrowed.
constexpr std::uint64_t U32_MAX = std::numeric_limits<std::uint32_t>::max();

}  // namespace

Result<std::uint32_t> append_gloss_record(std::vector<std::uint8_t>& body,
                                          std::span<const StoredSense> senses) {
  if (senses.size() > 255) return fail("gloss record: " + std::to_string(senses.size()) + " senses, at most 255");
  // The first pass only measures and checks, so a refusal leaves body untouched. One sense with
  // the single meaning "hi" takes 1 + 2 + 2 + 2 = 7 bytes.
  std::uint64_t size = 1;
  for (const StoredSense& sense : senses) {
    if (sense.meanings.size() > 255) {
      return fail("gloss record: " + std::to_string(sense.meanings.size()) + " meanings in a sense, at most 255");
    }
    size += 2;
    for (const std::string& meaning : sense.meanings) {
      if (meaning.size() > 65535) {
        return fail("gloss record: meaning of " + std::to_string(meaning.size()) + " bytes, at most 65535");
      }
      size += 2 + meaning.size();
    }
  }
  const std::uint64_t offset = body.size();
  if (offset + size > U32_MAX) return fail("gloss record: body would exceed 4294967295 bytes");

  // Grow geometrically: records are appended one by one to one large body.
  if (body.capacity() < body.size() + size) {
    // With 98 bytes used of a capacity of 100, a 7-byte record asks for max(105, 200) = 200.
    // Reserving just 105 could move the whole body again at the next record.
    body.reserve(std::max<std::size_t>(body.size() + size, 2 * body.capacity()));
  }
  body.push_back(static_cast<std::uint8_t>(senses.size()));
  for (const StoredSense& sense : senses) {
    // Stored as given, since the name table is not known here; walk_record refuses an index
    // outside the table it is given.
    body.push_back(sense.pos_idx);
    body.push_back(static_cast<std::uint8_t>(sense.meanings.size()));
    for (const std::string& meaning : sense.meanings) {
      put_le_u16(body, static_cast<std::uint16_t>(meaning.size()));
      put_text(body, meaning);
    }
  }
  return static_cast<std::uint32_t>(offset);
}

namespace {

// The body is decompressed once, at every start, and that is most of the
// start-up time. Matches reaching back at most 2 MiB keep their sources in
// the cache and decode about twice as fast as the 8 MiB window that the high
// levels would choose, for 3 % more compressed bytes. A smaller body gets a
// smaller window still.
constexpr int BODY_WINDOW_LOG = 21;

// One frame with the content size declared, into out; the bytes written.
Result<std::size_t> compress_body(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> body,
                                  int zstd_level) {
  // result carries either a value or a zstd error code from step to step. After an error the later
  // steps are skipped, and control still reaches the one call that frees the context.
  ZSTD_CCtx* cctx = ZSTD_createCCtx();
  if (cctx == nullptr) return fail("zstd: cannot create a compression context");
  std::size_t result = ZSTD_CCtx_setParameter(cctx, ZSTD_c_compressionLevel, zstd_level);
  if (!ZSTD_isError(result)) result = ZSTD_CCtx_setParameter(cctx, ZSTD_c_windowLog, BODY_WINDOW_LOG);
  if (!ZSTD_isError(result)) result = ZSTD_compress2(cctx, out.data(), out.size(), body.data(), body.size());
  ZSTD_freeCCtx(cctx);
  if (ZSTD_isError(result)) return fail(std::string("zstd: ") + ZSTD_getErrorName(result));
  return result;
}

}  // namespace

Result<std::vector<std::uint8_t>> write_glosses_bin(std::span<const std::string> pos_names,
                                                    std::span<const std::uint8_t> body, int zstd_level) {
  if (pos_names.size() > 255) {
    return fail("glosses.bin: " + std::to_string(pos_names.size()) + " part-of-speech names, at most 255");
  }
  for (const std::string& name : pos_names) {
    if (name.size() > 255) {
      return fail("glosses.bin: part-of-speech name of " + std::to_string(name.size()) + " bytes, at most 255");
    }
  }
  if (body.size() > U32_MAX) return fail("glosses.bin: body of " + std::to_string(body.size()) + " bytes, at most 4294967295");

  // The bound is zstd's worst case for this input size, so compression cannot run out of room even
  // when the body does not shrink.
  std::vector<std::uint8_t> compressed(ZSTD_compressBound(body.size()));
  QM_TRY(const std::size_t written, compress_body(compressed, body, zstd_level));
  // The compressed form can be larger than the body, so it needs its own check against the 32-bit
  // size field.
  if (written > U32_MAX) return fail("glosses.bin: compressed body over 4294967295 bytes");

  std::vector<std::uint8_t> out;
  put_text(out, "QMRB");
  out.push_back(GLOSSES_VERSION);
  out.push_back(static_cast<std::uint8_t>(pos_names.size()));
  for (const std::string& name : pos_names) {
    out.push_back(static_cast<std::uint8_t>(name.size()));
    put_text(out, name);
  }
  // Plain size first, then compressed size: parse_glosses_header reads them in this order.
  put_le_u32(out, static_cast<std::uint32_t>(body.size()));
  put_le_u32(out, static_cast<std::uint32_t>(written));
  // The buffer has the length of the bound; only its first written bytes belong to the frame.
  out.insert(out.end(), compressed.begin(), compressed.begin() + static_cast<std::ptrdiff_t>(written));
  return out;
}

Result<std::vector<std::uint8_t>> write_multi_bin(std::span<const std::vector<std::uint32_t>> entries) {
  if (entries.size() > U32_MAX) return fail("inflections-multi.bin: more than 4294967295 entries");
  // Adds up the exact file size, so the output is allocated once. Entries of 1 and 3 ids give 9 +
  // 5 + 13 = 27 bytes.
  std::uint64_t size = MULTI_HEADER_LEN;
  for (const std::vector<std::uint32_t>& ids : entries) {
    if (ids.size() > 255) {
      return fail("inflections-multi.bin: entry of " + std::to_string(ids.size()) + " ids, at most 255");
    }
    size += 1 + 4 * ids.size();
  }

  std::vector<std::uint8_t> out;
  out.reserve(size);
  put_text(out, "QMRM");
  out.push_back(MULTI_VERSION);
  put_le_u32(out, static_cast<std::uint32_t>(entries.size()));
  for (const std::vector<std::uint32_t>& ids : entries) {
    // An entry without ids is just a zero byte. It still takes up an index, so the positions of
    // the entries after it hold.
    out.push_back(static_cast<std::uint8_t>(ids.size()));
    for (std::uint32_t id : ids) put_le_u32(out, id);
  }
  return out;
}

}  // namespace qm
