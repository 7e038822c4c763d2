// An FST map: a read-only map from byte-string keys to u64 values, stored as
// an acyclic finite-state transducer and read in place from borrowed bytes.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string_view>

#include "base/bytes.h"

namespace qm::fst {

using Bytes = std::span<const std::uint8_t>;

inline constexpr std::uint32_t MIN_FST_LEN = 36;
inline constexpr std::uint64_t FST_VERSION = 3;
inline constexpr std::uint32_t LEAF_ADDRESS = 0;

// The error of opening a map. Both kinds read "FST error".
struct FstError {
  enum class Kind { BadVersion, Malformed };
  Kind kind;
  std::uint64_t expected = 0;  // BadVersion: always FST_VERSION
  std::uint64_t got = 0;       // BadVersion: the version word read
  std::uint32_t size = 0;      // Malformed: the file length

  static FstError bad_version(std::uint64_t got_version);
  static FstError malformed(std::uint32_t file_size);
  std::string_view message() const { return "FST error"; }
};

class FstView;

// An opened map. Never changes after opening and keeps no cache; the bytes
// are borrowed and must outlive it.
struct Fst {
  std::optional<std::uint32_t> checksum;
  std::uint64_t version = 0;
  std::uint32_t root_address = 0;
  std::uint64_t file_type = 0;
  std::uint32_t key_count = 0;
  Bytes data;

  // Checks header and footer only; reads at most 36 bytes, copies nothing,
  // with read_le_u64, read_le_uint and address_from_u64 (base/bytes.h).
  // A root address or key count of 2^32 or more is Malformed.
  static std::expected<Fst, FstError> open(Bytes bytes);

  FstView view() const;
  // Exact lookup of a key's value; nothing when absent or when the path
  // meets an unreadable node.
  std::optional<std::uint64_t> get(std::string_view key) const;
};

}  // namespace qm::fst
