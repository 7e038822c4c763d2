/*
 * Parses the file header and single gloss records, checking bounds before each read. The header
 * result only points into the file's bytes, so these must outlive it, and the compressed block is
 * handed on without being unpacked. Records are read from the unpacked body, with owned copies of
 * all text. Full decoding and gloss_record_senses() walk a record by the same rules, so a change
 * to one has to be made in the other.
 */
#include "format/glosses_bin.h"

#include <cstddef>
#include <string>

#include "bytes.h"
#include "format/utf8.h"

namespace qm {

using detail::as_text;
using detail::read_u16;
using detail::read_u32;

Result<void> need(std::span<const std::uint8_t> buffer, std::uint32_t offset, std::uint32_t count) {
  // The sum is taken in 64 bits; in 32 bits, offset 0xFFFFFFFF with count 1 would wrap to 0 and
  // pass.
  const std::uint64_t end = std::uint64_t{offset} + count;
  if (end > buffer.size()) return fail("truncated header");
  return {};
}

Result<GlossesHeader> parse_glosses_header(std::span<const std::uint8_t> bytes) {
  // The length check comes before the comparison, so a file of three bytes fails with "truncated
  // header", not "bad magic".
  if (auto r = need(bytes, 0, 4); !r) return std::unexpected(r.error());
  if (as_text(bytes.first(4)) != "QMRB") return fail("bad magic");
  if (auto r = need(bytes, 4, 1); !r) return std::unexpected(r.error());
  if (bytes[4] != GLOSSES_VERSION) return fail("unsupported version " + std::to_string(bytes[4]));
  if (auto r = need(bytes, 5, 1); !r) return std::unexpected(r.error());

  GlossesHeader header;
  const std::uint8_t count = bytes[5];
  header.pos_names.reserve(count);
  // At most 6 + 255 * 256 bytes of table, so o never nears the 32-bit range.
  std::uint32_t o = 6;
  for (std::uint8_t n = 0; n < count; ++n) {
    if (auto r = need(bytes, o, 1); !r) return std::unexpected(r.error());
    const std::uint8_t len = bytes[o];
    if (auto r = need(bytes, o + 1, len); !r) return std::unexpected(r.error());
    const std::string_view name = as_text(bytes.subspan(o + 1, len));
    if (auto bad = check_utf8(name)) return std::unexpected(std::move(*bad).context("bad utf8 in pos table"));
    header.pos_names.push_back(name);
    // Steps over the length byte and the name: a four-byte name at 6 occupies 7 to 10, and the
    // next length is at 11.
    o += 1 + len;
  }

  if (auto r = need(bytes, o, 4); !r) return std::unexpected(r.error());
  header.plain_size = read_u32(bytes, o);
  if (auto r = need(bytes, o + 4, 4); !r) return std::unexpected(r.error());
  const std::uint32_t compressed_size = read_u32(bytes, o + 4);
  if (auto r = need(bytes, o + 8, compressed_size); !r) return std::unexpected(r.error());
  // Bytes after the compressed block are ignored, and the declared plain size is passed on without
  // being compared to anything here.
  header.compressed = bytes.subspan(o + 8, compressed_size);
  return header;
}

namespace {

// Decodes one record for either type of name. For 01 00 01 02 00 68 69 it reads one sense with
// name index 0 and one meaning of two bytes, "hi"; d goes from 3 to 7, exactly the end.
template <typename Name>
Result<Entry> parse_record(std::span<const std::uint8_t> bytes, std::span<const Name> pos_names) {
  const std::uint64_t len = bytes.size();
  if (len == 0) return fail("empty buffer");

  Entry entry;
  const std::uint8_t sense_count = bytes[0];
  entry.senses.reserve(sense_count);
  std::uint64_t i = 1;
  for (std::uint8_t s = 0; s < sense_count; ++s) {
    if (i + 1 > len) return fail("truncated record");
    if (i + 2 > len) return fail("truncated record");
    const std::uint8_t pos_idx = bytes[i];
    if (pos_idx >= pos_names.size()) return fail("pos_idx " + std::to_string(pos_idx) + " out of range");
    const std::uint8_t meaning_count = bytes[i + 1];
    std::uint64_t d = i + 2;

    Sense sense;
    sense.pos = std::string(pos_names[pos_idx]);
    sense.meanings.reserve(meaning_count);
    for (std::uint8_t k = 0; k < meaning_count; ++k) {
      // read_u16 checks no bounds itself, so both length bytes must be known to exist first.
      if (d + 2 > len) return fail("truncated meaning length");
      const std::uint16_t m = read_u16(bytes, d);
      if (d + 2 + m > len) return fail("truncated meaning bytes");
      const std::string_view meaning = as_text(bytes.subspan(d + 2, m));
      if (auto bad = check_utf8(meaning)) return std::unexpected(std::move(*bad).context("bad utf8 in meaning"));
      sense.meanings.emplace_back(meaning);
      d += 2 + m;
    }
    entry.senses.push_back(std::move(sense));
    i = d;
  }
  // Bytes left after the last sense are no error, since the input runs on into the records that
  // follow.
  return entry;
}

}  // namespace

// A valid record without senses gives 0, which differs from nothing, so callers must test the
// optional itself and not just its number.
std::optional<std::size_t> gloss_record_senses(std::span<const std::uint8_t> bytes, std::size_t pos_count) {
  // The checks of parse_record, in its order, on the bytes alone.
  const std::uint64_t len = bytes.size();
  if (len == 0) return std::nullopt;
  const std::uint8_t sense_count = bytes[0];
  std::uint64_t i = 1;
  for (std::uint8_t s = 0; s < sense_count; ++s) {
    if (i + 2 > len) return std::nullopt;
    if (bytes[i] >= pos_count) return std::nullopt;
    const std::uint8_t meaning_count = bytes[i + 1];
    std::uint64_t d = i + 2;
    for (std::uint8_t k = 0; k < meaning_count; ++k) {
      if (d + 2 > len) return std::nullopt;
      const std::uint16_t m = read_u16(bytes, d);
      if (d + 2 + m > len) return std::nullopt;
      if (!is_utf8(as_text(bytes.subspan(d + 2, m)))) return std::nullopt;
      d += 2 + m;
    }
    i = d;
  }
  return sense_count;
}

Result<Entry> parse_gloss_record(std::span<const std::uint8_t> bytes,
                                 std::span<const std::string> pos_names) {
  return parse_record(bytes, pos_names);
}

Result<Entry> parse_gloss_record(std::span<const std::uint8_t> bytes,
                                 std::span<const std::string_view> pos_names) {
  return parse_record(bytes, pos_names);
}

}  // namespace qm
