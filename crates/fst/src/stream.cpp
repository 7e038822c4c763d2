#include "fst/stream.h"

#include <algorithm>

#include "node_layout.h"

namespace qm::fst {
namespace detail {

// A node on a stream's current path that has transitions still to take,
// decoded once on arrival. Nodes with nothing left to take (the leaf, a node
// whose last transition is being followed, a node of one transition, which
// is followed on the way down, and a node whose state can no longer match)
// need no frame: returning to them would only be leaving them again.
struct StreamFrame {
  PrefixState state;  // automaton state on arrival (unused by AllKeys)
  NodeLayout node;
  std::uint32_t next = 0;     // the node's next transition to take
  std::uint32_t key_len = 0;  // bytes of the key that lead to the node
  std::uint64_t output = 0;   // sum of the outputs from the root, mod 2^64
};

}  // namespace detail

using detail::StreamFrame;

FstStream FstStream::prefixed(FstView fst, std::string_view prefix) {
  return FstStream(fst, Prefix(prefix));
}

FstStream FstStream::all(FstView fst) { return FstStream(fst, AllKeys{}); }

FstStream::FstStream(const FstStream&) = default;
FstStream::FstStream(FstStream&&) noexcept = default;
FstStream& FstStream::operator=(const FstStream&) = default;
FstStream& FstStream::operator=(FstStream&&) noexcept = default;
FstStream::~FstStream() = default;

FstStream::FstStream(FstView fst, Automaton automaton) : fst_(fst), automaton_(automaton) {
  key_.resize(KEY_BUFFER_CAPACITY);
  seek_start();
}

void FstStream::seek_start() {
  const Fst& f = fst_.fst();
  const detail::MapBytes m = detail::map_bytes(f);
  const auto node = detail::NodeLayout::decode(m, f.root_address);
  if (!node) return;  // unreadable root: the stream is finished from the start
  if (node->is_final) empty_output_ = node->final_output(m);
  const StreamFrame root{.state = start_state(), .node = *node, .next = 0, .key_len = 0, .output = 0};
  const bool can_match =
      std::holds_alternative<AllKeys>(automaton_) || Prefix::can_match(root.state);
  if (root.node.ntrans > 0 && can_match) {
    stack_.assign(1, root);
    depth_ = 1;
  }
}

void FstStream::end_stream() { depth_ = 0; }

void FstStream::grow_stack() { stack_.resize(std::max<std::size_t>(16, 2 * stack_.size())); }

void FstStream::grow_key() { key_.resize(2 * key_.size()); }

PrefixState FstStream::start_state() const {
  if (const auto* p = std::get_if<Prefix>(&automaton_)) return p->start();
  return AllKeys::start();
}

std::optional<FstStream::Item> FstStream::next() {
  if (const auto* p = std::get_if<Prefix>(&automaton_)) return step(*p);
  return step(AllKeys{});
}

// Depth first: take the top frame's next transition (dropping the frame when
// it was its last), follow it down through nodes of one transition, then
// decode the node it ends at, give a frame to that node if it has
// transitions to take, and give the key if it ends there.
template <class A>
std::optional<FstStream::Item> FstStream::step(const A& automaton) {
  if (empty_output_) {
    const std::uint64_t value = *empty_output_;
    empty_output_.reset();
    if (automaton.is_match(automaton.start())) return Item{std::string_view(), value};
  }
  const detail::MapBytes m = detail::map_bytes(fst_.fst());
  // Held in locals: the key bytes written below may alias anything.
  char* key = key_.data();
  char* key_limit = key + key_.size();
  while (depth_ != 0) {
    StreamFrame& top = stack_[depth_ - 1];
    Transition t;
    if (!top.node.transition(m, top.next, t)) break;
    char* key_end = key + top.key_len;
    std::uint64_t out = top.output + t.output;
    PrefixState state = automaton.step(top.state, t.input);
    if (++top.next == top.node.ntrans) --depth_;
    // Nodes of one transition are followed on the way down. The node the
    // descent stops at gets its frame, and may end a key, right where it is
    // decoded.
    bool ends_key = false;
    std::uint64_t value = 0;
    for (;;) {
      if (key_end == key_limit) {
        const auto len = static_cast<std::size_t>(key_end - key);
        grow_key();
        key = key_.data();
        key_limit = key + key_.size();
        key_end = key + len;
      }
      *key_end++ = static_cast<char>(t.input);
      bool descend = false;
      const bool readable = detail::read_node(m, t.target, [&](const detail::NodeLayout& n) {
        const bool can_match = automaton.can_match(state);
        if (n.has_one_transition() && can_match) {
          descend = true;
          return n.transition(m, 0, t);
        }
        if (n.ntrans > 0 && can_match) {
          if (depth_ == stack_.size()) grow_stack();
          stack_[depth_++] = StreamFrame{.state = state,
                                         .node = n,
                                         .next = 0,
                                         .key_len = static_cast<std::uint32_t>(key_end - key),
                                         .output = out};
        }
        if (n.is_final && automaton.is_match(state)) {
          ends_key = true;
          value = out + n.final_output(m);
        }
        return true;
      });
      if (!readable) goto finished;
      if (!descend) break;
      out += t.output;
      state = automaton.step(state, t.input);
    }
    if (ends_key) return Item{std::string_view(key, key_end), value};
  }
finished:
  end_stream();
  return std::nullopt;
}

}  // namespace qm::fst
