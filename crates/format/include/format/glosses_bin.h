// glosses.bin: the part-of-speech table, the compressed body and the gloss
// records inside it. Pure byte parsing: no I/O, nothing of FST maps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace qm {

inline constexpr std::uint8_t GLOSSES_VERSION = 1;

struct Sense {
  std::string pos;
  std::vector<std::string> meanings;
  bool operator==(const Sense&) const = default;
};

// One headword's gloss record, decoded; may hold no sense.
struct Entry {
  std::vector<Sense> senses;
  bool operator==(const Entry&) const = default;
};

struct GlossesHeader {
  std::vector<std::string_view> pos_names;  // slices of the file
  std::span<const std::uint8_t> compressed;
  std::uint32_t plain_size = 0;
};

// Succeeds when offset + count (taken without wrap-around) is within the buffer;
// else fails with "truncated header".
Result<void> need(std::span<const std::uint8_t> buffer, std::uint32_t offset, std::uint32_t count);

Result<GlossesHeader> parse_glosses_header(std::span<const std::uint8_t> bytes);

// bytes runs from the record's first byte to the end of the body. Each
// Sense.pos is an owned copy of the name at the sense's index.
Result<Entry> parse_gloss_record(std::span<const std::uint8_t> bytes,
                                 std::span<const std::string> pos_names);
// The same with the names as slices, e.g. GlossesHeader::pos_names.
Result<Entry> parse_gloss_record(std::span<const std::uint8_t> bytes,
                                 std::span<const std::string_view> pos_names);

// The number of senses of the record when parse_gloss_record would decode it
// (with pos_count names), found by the same reading of the bytes without
// keeping them; nothing when it would fail.
std::optional<std::size_t> gloss_record_senses(std::span<const std::uint8_t> bytes, std::size_t pos_count);

}  // namespace qm
