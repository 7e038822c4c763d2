#include "dictionary/seen_set.h"

#include <cstdint>

// The hash is compiled in here, so that hashing a phrase makes no call into
// the shared library.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace qm {

// XXH3 mixes every bit of the input into every bit of its 64-bit result, so
// where size_t is 32 bits wide its low half serves as well as the whole.
std::size_t StringHash::operator()(std::string_view s) const noexcept {
  return static_cast<std::size_t>(XXH3_64bits(s.data(), s.size()));
}

}  // namespace qm
