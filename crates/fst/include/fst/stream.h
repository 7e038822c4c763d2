// Ordered streams over the keys of an FST map: all keys, or those that begin
// with a prefix, lazily and in ascending byte order.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "fst/node.h"

namespace qm::fst {

inline constexpr std::size_t KEY_BUFFER_CAPACITY = 16;

class FstStream {
 public:
  // The key view is valid until the next call of next() on this stream.
  using Item = std::pair<std::string_view, std::uint64_t>;

  static FstStream prefixed(FstView fst, std::string_view prefix);
  static FstStream all(FstView fst);

  std::optional<Item> next();

  // (private members are the implementer's)
};

}  // namespace qm::fst
