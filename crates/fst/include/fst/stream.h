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

// Steers a stream to every key; it holds no state (its frames carry an
// unused PrefixState).
struct AllKeys {
  static PrefixState start() { return PrefixState{}; }
  static PrefixState step(PrefixState state, std::uint8_t) { return state; }
  static bool can_match(PrefixState) { return true; }
  static bool is_match(PrefixState) { return true; }
};

namespace detail {
struct StreamFrame;  // one node on the current path, with what is left to take
}

class FstStream {
 public:
  // The key view is valid until the next call of next() on this stream.
  using Item = std::pair<std::string_view, std::uint64_t>;

  // The stream borrows the map's bytes and the prefix's bytes.
  static FstStream prefixed(FstView fst, std::string_view prefix);
  static FstStream all(FstView fst);
  FstStream(const FstStream&);
  FstStream(FstStream&&) noexcept;
  FstStream& operator=(const FstStream&);
  FstStream& operator=(FstStream&&) noexcept;
  ~FstStream();

  std::optional<Item> next();

 private:
  using Automaton = std::variant<AllKeys, Prefix>;

  FstStream(FstView fst, Automaton automaton);
  void seek_start();
  void end_stream();
  void grow_stack();
  void grow_key();
  PrefixState start_state() const;
  // One call of next() with the automaton's type known.
  template <class A>
  std::optional<Item> step(const A& automaton);

  std::optional<std::uint64_t> empty_output_;
  // The last key given; its first key_len bytes lead to the top frame's node.
  // Only grows.
  std::string key_;
  // Frames 0 to depth_ - 1 are in use, the deepest last; the stream has
  // finished when there is none. Only grows; the frames above are spare.
  std::vector<detail::StreamFrame> stack_;
  std::size_t depth_ = 0;
  FstView fst_;
  Automaton automaton_;
};

}  // namespace qm::fst
