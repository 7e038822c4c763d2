// A bounded table from node contents (by hash) to the addresses of nodes
// already written, so that equal subtrees are stored once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm::fst::detail {

// Set-associative, four entries per bucket, most recently used first. When a
// bucket is full its oldest entry is dropped: the table never grows past its
// cap, and a forgotten node only costs a duplicate copy in the file.
class NodeRegistry {
 public:
  explicit NodeRegistry(std::size_t max_buckets = std::size_t{1} << 16);

  // The address of a registered node with this hash for which same(address)
  // holds, or 0.
  template <class Same>
  std::uint32_t find(std::uint64_t hash, Same&& same) {
    const std::uint32_t tag = tag_of(hash);
    Slot* bucket = &slots_[(tag & mask_) * WAYS];
    for (std::size_t w = 0; w < WAYS && bucket[w].address != 0; ++w) {
      if (bucket[w].tag != tag || !same(bucket[w].address)) continue;
      const Slot hit = bucket[w];
      for (std::size_t k = w; k > 0; --k) bucket[k] = bucket[k - 1];
      bucket[0] = hit;
      return hit.address;
    }
    return 0;
  }

  void add(std::uint64_t hash, std::uint32_t address);

 private:
  struct Slot {
    std::uint32_t tag = 0;
    std::uint32_t address = 0;  // 0: empty
  };
  static constexpr std::size_t WAYS = 4;

  static std::uint32_t tag_of(std::uint64_t hash) {
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
  }
  void put(Slot slot);
  void grow();

  std::vector<Slot> slots_;
  std::size_t mask_;
  std::size_t max_buckets_;
  std::size_t filled_ = 0;
};

}  // namespace qm::fst::detail
