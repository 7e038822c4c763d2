// The set of phrases already linked or expanded in one entry.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace qm {

// Hashing and equality over string views, so that a set of strings can be
// searched with a view and no copy.
struct StringHash {
  using is_transparent = void;
  // XXH3, which is fast on short strings: the scans hash every window's
  // phrase.
  std::size_t operator()(std::string_view s) const noexcept;
};

// Compared byte for byte.
using SeenSet = std::unordered_set<std::string, StringHash, std::equal_to<>>;

}  // namespace qm
