// Every key of a map, in ascending byte order, back to back in one buffer:
// what the all-keys stream gives, made in one walk over the nodes for a
// caller that keeps every key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "base/pages.h"
#include "fst/fst.h"

namespace qm::fst {

class KeyList {
 public:
  // How the walk ended.
  enum class End : std::uint8_t {
    // Every key the all-keys stream gives: all of them, or those before the
    // point where it meets a node or transition that cannot be read.
    Complete,
    // At the first key that is not valid UTF-8, which is the list's last.
    NotUtf8,
    // The keys' bytes would pass the limit, the walk spent the limit on
    // paths that end no key, or memory could not be had; the list holds the
    // keys before.
    TooLarge,
  };

  // The keys of the map, each checked as UTF-8 as it is written. The walk
  // stops at the first key that is not UTF-8; and, as a corrupt map can
  // spell exponentially many paths, once the keys' bytes would pass
  // max_bytes or it has spent as many steps on paths that end no key.
  static KeyList of(const Fst& fst, std::uint32_t max_bytes = std::numeric_limits<std::uint32_t>::max());

  End end() const { return end_; }
  std::size_t size() const { return size_; }
  // Key i, for i below size(); a view of the list's own bytes, valid for the
  // list's life, moves included.
  std::string_view operator[](std::size_t i) const {
    return {bytes_.get() + starts_[i], starts_[i + 1] - starts_[i]};
  }
  std::string_view back() const { return (*this)[size() - 1]; }

 private:
  class Walk;

  Pages<char> bytes_;
  // Where each key begins, and one past the end of the last: size_ + 1.
  Pages<std::uint32_t> starts_;
  std::size_t size_ = 0;
  End end_ = End::Complete;
};

}  // namespace qm::fst
