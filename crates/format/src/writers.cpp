#include "format/writers.h"

#include <cstddef>
#include <limits>
#include <string_view>

#include <zstd.h>

#include "format/multi_bin.h"

namespace qm {

namespace {

constexpr std::uint64_t U32_MAX = std::numeric_limits<std::uint32_t>::max();

void put_u16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put_text(std::vector<std::uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

Result<std::uint32_t> append_gloss_record(std::vector<std::uint8_t>& body,
                                          std::span<const StoredSense> senses) {
  if (senses.size() > 255) return fail("gloss record: " + std::to_string(senses.size()) + " senses, at most 255");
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

  body.reserve(body.size() + size);
  body.push_back(static_cast<std::uint8_t>(senses.size()));
  for (const StoredSense& sense : senses) {
    body.push_back(sense.pos_idx);
    body.push_back(static_cast<std::uint8_t>(sense.meanings.size()));
    for (const std::string& meaning : sense.meanings) {
      put_u16(body, static_cast<std::uint16_t>(meaning.size()));
      put_text(body, meaning);
    }
  }
  return static_cast<std::uint32_t>(offset);
}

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

  std::vector<std::uint8_t> compressed(ZSTD_compressBound(body.size()));
  const std::size_t written = ZSTD_compress(compressed.data(), compressed.size(), body.data(), body.size(), zstd_level);
  if (ZSTD_isError(written)) return fail(std::string("zstd: ") + ZSTD_getErrorName(written));
  if (written > U32_MAX) return fail("glosses.bin: compressed body over 4294967295 bytes");

  std::vector<std::uint8_t> out;
  put_text(out, "QMRB");
  out.push_back(GLOSSES_VERSION);
  out.push_back(static_cast<std::uint8_t>(pos_names.size()));
  for (const std::string& name : pos_names) {
    out.push_back(static_cast<std::uint8_t>(name.size()));
    put_text(out, name);
  }
  put_u32(out, static_cast<std::uint32_t>(body.size()));
  put_u32(out, static_cast<std::uint32_t>(written));
  out.insert(out.end(), compressed.begin(), compressed.begin() + static_cast<std::ptrdiff_t>(written));
  return out;
}

Result<std::vector<std::uint8_t>> write_multi_bin(std::span<const std::vector<std::uint32_t>> entries) {
  if (entries.size() > U32_MAX) return fail("inflections-multi.bin: more than 4294967295 entries");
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
  put_u32(out, static_cast<std::uint32_t>(entries.size()));
  for (const std::vector<std::uint32_t>& ids : entries) {
    out.push_back(static_cast<std::uint8_t>(ids.size()));
    for (std::uint32_t id : ids) put_u32(out, id);
  }
  return out;
}

}  // namespace qm
