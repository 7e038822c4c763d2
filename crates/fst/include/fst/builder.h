// Writes FST map files: keys in strictly ascending byte order with u64 values.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace qm::fst {

class FstBuilder {
 public:
  FstBuilder();
  // Refuses (with a message, writing nothing) a key not strictly greater than
  // the previous one.
  std::expected<void, std::string> insert(std::string_view key, std::uint64_t value);
  // Finishes the map and gives the whole file (version 3, file type 0).
  std::vector<std::uint8_t> finish();
};

}  // namespace qm::fst
