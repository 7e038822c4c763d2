// Following a key through a map byte by byte, as an exact lookup does, with
// the value at every point on the way: what word-by-word phrase lookups need.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "fst/fst.h"

namespace qm::fst {

class KeyWalk {
 public:
  // At the root; the map is borrowed.
  explicit KeyWalk(const Fst& fst) : fst_(&fst), address_(fst.root_address) {}

  // False once no key of the map begins with the bytes fed so far (or their
  // path met an unreadable node).
  bool alive() const { return alive_; }
  void feed(std::string_view bytes);
  // The value of the bytes fed so far when they are a key; what get() gives
  // for them.
  std::optional<std::uint64_t> value() const;

 private:
  const Fst* fst_;
  std::uint32_t address_;
  std::uint64_t sum_ = 0;  // mod 2^64
  bool alive_ = true;
};

}  // namespace qm::fst
