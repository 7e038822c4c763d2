/*
 * Parses the header of glosses.bin into slices of the caller's bytes, and decodes single gloss
 * records from a body that is already decompressed. Both parse_gloss_record overloads and
 * gloss_record_senses run through walk_record, which does all the bounds, index and UTF-8 checks,
 * so counting and decoding accept the same records. They differ only in the callbacks they pass.
 */
#include "format/glosses_bin.h"

#include <cstddef>
#include <string>

#include "base/bytes.h"
#include "base/utf8.h"

namespace qm {

Result<void> need(std::span<const std::uint8_t> buffer, std::uint32_t offset, std::uint32_t count) {
  // Summed in 64 bits: in 32 bits, offset 4294967295 with count 4 would wrap to 3 and pass.
  const std::uint64_t end = std::uint64_t{offset} + count;
  if (end > buffer.size()) return fail("truncated header");
  return {};
}

Result<GlossesHeader> parse_glosses_header(std::span<const std::uint8_t> bytes) {
  QM_TRY(need(bytes, 0, 4));
  if (as_text(bytes.first(4)) != "QMRB") return fail("bad magic");
  QM_TRY(need(bytes, 4, 1));
  if (bytes[4] != GLOSSES_VERSION) return fail("unsupported version " + std::to_string(bytes[4]));
  QM_TRY(need(bytes, 5, 1));

  GlossesHeader header;
  const std::uint8_t count = bytes[5];
  header.pos_names.reserve(count);
  // At most 6 + 255 * 256 bytes of table, so o never nears the 32-bit range.
  std::uint32_t o = 6;
  // A byte counter is enough: with count 255 the loop ends when n reaches 255, before it could
  // wrap.
  for (std::uint8_t n = 0; n < count; ++n) {
    QM_TRY(need(bytes, o, 1));
    const std::uint8_t len = bytes[o];
    QM_TRY(need(bytes, o + 1, len));
    QM_TRY(const std::string_view name, utf8::check(as_text(bytes.subspan(o + 1, len))), "bad utf8 in pos table");
    header.pos_names.push_back(name);
    o += 1 + len;
  }

  // o is now just past the table. With no names it is 6: the plain size is at 6, the compressed
  // size at 10 and the compressed bytes start at 14. Bytes after those are ignored.
  QM_TRY(need(bytes, o, 4));
  header.plain_size = load_le_u32(bytes.data() + o);
  QM_TRY(need(bytes, o + 4, 4));
  const std::uint32_t compressed_size = load_le_u32(bytes.data() + o + 4);
  QM_TRY(need(bytes, o + 8, compressed_size));
  header.compressed = bytes.subspan(o + 8, compressed_size);
  return header;
}

namespace {

// Reads a record as parse_gloss_record has it, in its order of checks, and
// hands each sense head (its pos_idx and meaning count) and then each of its
// meanings to the caller; gives the sense count.
template <typename OnSense, typename OnMeaning>
Result<std::uint8_t> walk_record(std::span<const std::uint8_t> bytes, std::size_t pos_count, OnSense&& on_sense,
                                 OnMeaning&& on_meaning) {
  const std::uint64_t len = bytes.size();
  if (len == 0) return fail("empty buffer");
  const std::uint8_t sense_count = bytes[0];
  std::uint64_t i = 1;
  for (std::uint8_t s = 0; s < sense_count; ++s) {
    if (i + 1 > len) return fail("truncated record");
    if (i + 2 > len) return fail("truncated record");
    const std::uint8_t pos_idx = bytes[i];
    // Checked before on_sense runs, because parse_record indexes pos_names with this value and
    // does no check of its own.
    if (pos_idx >= pos_count) return fail("pos_idx " + std::to_string(pos_idx) + " out of range");
    const std::uint8_t meaning_count = bytes[i + 1];
    on_sense(pos_idx, meaning_count);
    std::uint64_t d = i + 2;
    for (std::uint8_t k = 0; k < meaning_count; ++k) {
      if (d + 2 > len) return fail("truncated meaning length");
      const std::uint16_t m = load_le_u16(bytes.data() + d);
      if (d + 2 + m > len) return fail("truncated meaning bytes");
      QM_TRY(const std::string_view meaning, utf8::check(as_text(bytes.subspan(d + 2, m))), "bad utf8 in meaning");
      on_meaning(meaning);
      d += 2 + m;
    }
    // The next sense starts where the last meaning ended. For the bytes 1, 0, 1, 2, 0, 'h', 'i':
    // the sense head is at 1, d starts at 3, the length is 2, and d and then i become 7.
    i = d;
  }
  return sense_count;
}

template <typename Name>
Result<Entry> parse_record(std::span<const std::uint8_t> bytes, std::span<const Name> pos_names) {
  Entry entry;
  // Runs before walk_record has refused an empty buffer, hence the guard.
  if (!bytes.empty()) entry.senses.reserve(bytes[0]);
  auto on_sense = [&](std::uint8_t pos_idx, std::uint8_t meaning_count) {
    Sense& sense = entry.senses.emplace_back();
    sense.pos = std::string(pos_names[pos_idx]);
    sense.meanings.reserve(meaning_count);
  };
  // back() is the sense being read, since walk_record reports a sense's head before its meanings.
  auto on_meaning = [&](std::string_view meaning) { entry.senses.back().meanings.emplace_back(meaning); };
  // On failure the partly filled entry is dropped and only the error is returned.
  QM_TRY(walk_record(bytes, pos_names.size(), on_sense, on_meaning));
  return entry;
}

}  // namespace

std::optional<std::size_t> gloss_record_senses(std::span<const std::uint8_t> bytes, std::size_t pos_count) {
  const auto senses = walk_record(bytes, pos_count, [](std::uint8_t, std::uint8_t) {}, [](std::string_view) {});
  // A valid record without senses gives 0, which is distinct from nothing.
  if (!senses) return std::nullopt;
  return *senses;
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
