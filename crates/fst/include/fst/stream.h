// Ordered streams over the keys of an FST map: all keys, or those that begin
// with a prefix, lazily and in ascending byte order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "fst/node.h"

namespace qm::fst {

inline constexpr std::size_t KEY_BUFFER_CAPACITY = 16;

// How far a key matches the prefix of a prefix stream.
struct PrefixState {
  enum Tag : std::uint32_t { Rejected = 0, Partial = 1, Complete = 2 };
  std::uint32_t tag = Rejected;
  std::uint32_t count = 0;  // Partial: prefix bytes matched so far
};

// Steers a stream to the keys that begin with a byte string.
class Prefix {
 public:
  explicit Prefix(std::string_view prefix) : prefix_(prefix) {}
  PrefixState start() const;
  PrefixState step(PrefixState state, std::uint8_t b) const;
  static bool can_match(PrefixState state) { return state.tag != PrefixState::Rejected; }
  static bool is_match(PrefixState state) { return state.tag == PrefixState::Complete; }

 private:
  std::string_view prefix_;
};

// Steers a stream to every key; it holds no state.
struct AllKeys {};

// One node on a stream's current path.
struct StreamFrame {
  PrefixState state;  // automaton state on arrival (unused by AllKeys)
  Node node;
  std::uint32_t next = 0;    // the node's next transition to take
  std::uint64_t output = 0;  // sum of the outputs from the root, mod 2^64
};

class FstStream {
 public:
  // The key view is valid until the next call of next() on this stream.
  using Item = std::pair<std::string_view, std::uint64_t>;

  // The stream borrows the map's bytes and the prefix's bytes.
  static FstStream prefixed(FstView fst, std::string_view prefix);
  static FstStream all(FstView fst);

  std::optional<Item> next();

 private:
  using Automaton = std::variant<AllKeys, Prefix>;

  FstStream(FstView fst, Automaton automaton);
  void seek_start();
  void end_stream();
  PrefixState start_state() const;
  PrefixState step_state(PrefixState state, std::uint8_t b) const;
  bool can_match(PrefixState state) const;
  bool is_match(PrefixState state) const;

  std::optional<std::uint64_t> empty_output_;
  std::string key_;
  std::vector<StreamFrame> stack_;
  FstView fst_;
  Automaton automaton_;
};

}  // namespace qm::fst
