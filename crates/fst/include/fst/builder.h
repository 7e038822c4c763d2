// Writes FST map files: keys in strictly ascending byte order with u64 values.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace qm::fst {

// Builds the map in one pass, keeping only the path of the last key and a
// bounded table of nodes already written, so memory does not grow with the
// number of keys beyond the file itself. Equal subtrees are mostly stored
// once; outputs sit as near the root as they can.
class FstBuilder {
 public:
  FstBuilder();
  ~FstBuilder();
  FstBuilder(FstBuilder&&) noexcept;
  FstBuilder& operator=(FstBuilder&&) noexcept;

  // Refuses (with a message, writing nothing) a key not strictly greater than
  // the previous one.
  Result<void> insert(std::string_view key, std::uint64_t value);
  // Keys accepted so far.
  std::uint64_t key_count() const;
  // Finishes the map and gives the whole file (version 3, file type 0). The
  // builder is empty again afterwards.
  std::vector<std::uint8_t> finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qm::fst
