#include "fst/key_walk.h"
#include "fst/node.h"

namespace qm::fst {

// The walk of the whole key: every unreadable node or transition on the path
// gives no value.
std::optional<std::uint64_t> FstView::get(std::string_view key) const {
  KeyWalk walk(*fst_);
  walk.feed(key);
  return walk.value();
}

}  // namespace qm::fst
