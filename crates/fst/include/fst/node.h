// One node of an FST map decoded on demand from the file bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "fst/fst.h"
#include "fst/transition.h"

namespace qm::fst {

struct Node {
  std::uint64_t version = 0;
  std::uint64_t final_output = 0;
  Bytes data;  // file bytes 0..start inclusive; empty for the leaf
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  std::uint32_t ntrans = 0;
  NodeKind kind = NodeKind::Leaf;
  std::uint8_t state = 0;
  std::uint8_t sizes = 0;
  bool is_final = true;

  // Nothing when the node is unreadable (corrupt bytes): an address at or
  // past the end of the file, a node reaching below offset 0, or a target
  // width outside 1..8 or an output width above 8.
  static std::optional<Node> decode(std::uint64_t version, std::uint32_t address, Bytes file);
  // Transition number i; nothing when i is out of range or the transition
  // is unreadable (a delta of 2^32 or more, or one pointing below offset 0).
  std::optional<Transition> transition(std::uint32_t i) const;
  // The number of the transition whose input is b.
  std::optional<std::uint32_t> find_transition(std::uint8_t b) const;
};

// Borrowed view of an opened map together with its bytes.
class FstView {
 public:
  explicit FstView(const Fst& fst) : fst_(&fst) {}
  const Fst& fst() const { return *fst_; }
  std::optional<Node> node(std::uint32_t address) const;
  std::optional<Node> root() const;
  std::optional<std::uint64_t> empty_key_output() const;
  std::optional<std::uint64_t> get(std::string_view key) const;

 private:
  const Fst* fst_;
};

}  // namespace qm::fst
