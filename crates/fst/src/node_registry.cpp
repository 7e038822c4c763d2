/*
 * Stores and rehashes the registry's entries, doubling the buckets until the cap is reached; after
 * that, full buckets drop their oldest entry.
 */
#include "node_registry.h"

#include <algorithm>

namespace qm::fst::detail {
namespace {
constexpr std::size_t FIRST_BUCKETS = 1024;
}

// The mask picks buckets correctly only if max_buckets is a power of two.
NodeRegistry::NodeRegistry(std::size_t max_buckets)
    : slots_(std::min(FIRST_BUCKETS, max_buckets) * WAYS),
      mask_(std::min(FIRST_BUCKETS, max_buckets) - 1),
      max_buckets_(max_buckets) {}

void NodeRegistry::put(Slot slot) {
  Slot* bucket = &slots_[(slot.tag & mask_) * WAYS];
  // Buckets fill from the front, so an empty last slot means this entry takes a new slot and
  // evicts nothing.
  if (bucket[WAYS - 1].address == 0) ++filled_;
  for (std::size_t k = WAYS - 1; k > 0; --k) bucket[k] = bucket[k - 1];
  bucket[0] = slot;
}

void NodeRegistry::add(std::uint64_t hash, std::uint32_t address) {
  if (filled_ * 2 > slots_.size() && mask_ + 1 < max_buckets_) grow();
  put(Slot{.tag = tag_of(hash), .address = address});
}

void NodeRegistry::grow() {
  std::vector<Slot> old(2 * slots_.size());
  old.swap(slots_);
  const std::size_t old_buckets = mask_ + 1;
  mask_ = 2 * old_buckets - 1;
  filled_ = 0;
  for (std::size_t b = 0; b < old_buckets; ++b) {
    // Oldest first, so that each bucket keeps its most recent entry in front.
    for (std::size_t w = WAYS; w-- > 0;) {
      // The stored tag alone determines the new bucket; the full hash is not needed.
      const Slot s = old[b * WAYS + w];
      if (s.address != 0) put(s);
    }
  }
}

}  // namespace qm::fst::detail
