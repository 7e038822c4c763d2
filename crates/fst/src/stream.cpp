#include <algorithm>

#include "fst/stream.h"
#include "node_read.h"

namespace qm::fst {

FstStream FstStream::prefixed(FstView fst, std::string_view prefix) {
  return FstStream(fst, Prefix(prefix));
}

FstStream FstStream::all(FstView fst) { return FstStream(fst, AllKeys{}); }

FstStream::FstStream(FstView fst, Automaton automaton) : fst_(fst), automaton_(automaton) {
  key_.reserve(KEY_BUFFER_CAPACITY);
  seek_start();
}

void FstStream::seek_start() {
  auto root = fst_.root();
  if (!root) return;  // unreadable root: the stream is finished from the start
  if (root->is_final) empty_output_ = root->final_output;
  stack_.reserve(1);
  stack_.push_back(StreamFrame{.state = start_state(), .node = *root, .next = 0, .output = 0});
}

void FstStream::end_stream() {
  stack_.clear();
  key_.clear();
}

PrefixState FstStream::start_state() const {
  if (const auto* p = std::get_if<Prefix>(&automaton_)) return p->start();
  return PrefixState{};
}

PrefixState FstStream::step_state(PrefixState state, std::uint8_t b) const {
  if (const auto* p = std::get_if<Prefix>(&automaton_)) return p->step(state, b);
  return state;
}

bool FstStream::can_match(PrefixState state) const {
  return !std::holds_alternative<Prefix>(automaton_) || Prefix::can_match(state);
}

bool FstStream::is_match(PrefixState state) const {
  return !std::holds_alternative<Prefix>(automaton_) || Prefix::is_match(state);
}

std::optional<FstStream::Item> FstStream::next() {
  if (empty_output_) {
    const std::uint64_t value = *empty_output_;
    empty_output_.reset();
    if (is_match(start_state())) return Item{std::string_view(), value};
  }
  const Fst& f = fst_.fst();
  while (!stack_.empty()) {
    StreamFrame& top = stack_.back();
    if (top.next >= top.node.ntrans || !can_match(top.state)) {
      stack_.pop_back();
      // Every frame above the root's stands for the last byte of the key.
      if (!stack_.empty() && !key_.empty()) key_.pop_back();
      continue;
    }
    Transition t;
    if (!detail::read_transition(top.node, top.next, t)) {
      end_stream();
      return std::nullopt;
    }
    // The sibling subtree comes next; start fetching its node now.
    Transition sibling;
    if (top.next + 1 < top.node.ntrans && detail::read_transition(top.node, top.next + 1, sibling)) {
      __builtin_prefetch(f.data.data() + sibling.target);
    }
    const std::uint64_t out = top.output + t.output;
    const PrefixState state = step_state(top.state, t.input);
    ++top.next;
    if (stack_.size() == stack_.capacity()) stack_.reserve(std::max<std::size_t>(16, 2 * stack_.size()));
    StreamFrame& child = stack_.emplace_back();
    if (!detail::decode_node(child.node, f.version, t.target, f.data)) {
      end_stream();
      return std::nullopt;
    }
    child.state = state;
    child.next = 0;
    child.output = out;
    key_.push_back(static_cast<char>(t.input));
    if (child.node.is_final && is_match(state)) {
      return Item{std::string_view(key_), out + child.node.final_output};
    }
  }
  return std::nullopt;
}

}  // namespace qm::fst
