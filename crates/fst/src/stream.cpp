#include "fst/stream.h"

#include <algorithm>

#include "path_read.h"

namespace qm::fst {

FstStream FstStream::prefixed(FstView fst, std::string_view prefix) {
  return FstStream(fst, Prefix(prefix));
}

FstStream FstStream::all(FstView fst) { return FstStream(fst, AllKeys{}); }

FstStream::FstStream(FstView fst, Automaton automaton) : fst_(fst), automaton_(automaton) {
  key_.resize(KEY_BUFFER_CAPACITY);
  seek_start();
}

void FstStream::seek_start() {
  const Fst& f = fst_.fst();
  StreamFrame root{.state = start_state(), .node = {}, .next = 0, .output = 0};
  std::uint64_t final_output = 0;
  if (!detail::decode_path(root.node, final_output, detail::map_bytes(f), f.root_address)) {
    return;  // unreadable root: the stream is finished from the start
  }
  if (root.node.is_final) empty_output_ = final_output;
  stack_.assign(1, root);
  depth_ = 1;
}

void FstStream::end_stream() { depth_ = 0; }

void FstStream::grow_stack() {
  const std::size_t size = std::max<std::size_t>(16, 2 * stack_.size());
  stack_.resize(size);
  if (key_.size() < size) key_.resize(size);
}

PrefixState FstStream::start_state() const {
  if (const auto* p = std::get_if<Prefix>(&automaton_)) return p->start();
  return AllKeys::start();
}

std::optional<FstStream::Item> FstStream::next() {
  if (const auto* p = std::get_if<Prefix>(&automaton_)) return step(*p);
  return step(AllKeys{});
}

template <class A>
std::optional<FstStream::Item> FstStream::step(const A& automaton) {
  if (empty_output_) {
    const std::uint64_t value = *empty_output_;
    empty_output_.reset();
    if (automaton.is_match(automaton.start())) return Item{std::string_view(), value};
  }
  if (depth_ == 0) return std::nullopt;
  const detail::MapBytes m = detail::map_bytes(fst_.fst());
  // Cursors held in locals (the key bytes written below may alias anything):
  // top is the top frame and key_end the end of the key, one byte for each
  // frame above the root's.
  StreamFrame* frames = stack_.data();
  StreamFrame* last = frames + stack_.size() - 1;
  StreamFrame* top = frames + depth_ - 1;
  char* key_end = key_.data() + (depth_ - 1);
  for (;;) {
    if (top->next >= top->node.ntrans || !automaton.can_match(top->state)) {
      if (top == frames) break;
      --top;  // and the frame's key byte with it
      --key_end;
      continue;
    }
    Transition t;
    if (!detail::path_transition(top->node, top->next, m, t)) break;
    ++top->next;
    std::uint64_t out = top->output + t.output;
    PrefixState state = automaton.step(top->state, t.input);
    // Down the transition, and on through the nodes of one transition (never
    // final): the frame of such a node would take that transition at once,
    // so it is read on the way and the frame only marks it as done.
    for (;;) {
      if (top == last) {
        const std::size_t depth = stack_.size();
        grow_stack();
        frames = stack_.data();
        last = frames + stack_.size() - 1;
        top = frames + depth - 1;
        key_end = key_.data() + (depth - 1);
      }
      *key_end++ = static_cast<char>(t.input);
      ++top;
      if (automaton.can_match(state)) {
        const detail::OneTransition one = detail::one_transition(m, t.target, t);
        if (one == detail::OneTransition::Unreadable) goto finished;
        if (one == detail::OneTransition::Read) {
          top->next = 1;
          top->node.ntrans = 1;
          out += t.output;
          state = automaton.step(state, t.input);
          continue;
        }
      }
      std::uint64_t final_output;
      if (!detail::decode_path(top->node, final_output, m, t.target)) goto finished;
      top->state = state;
      top->next = 0;
      top->output = out;
      if (top->node.is_final && automaton.is_match(state)) {
        depth_ = static_cast<std::size_t>(top - frames) + 1;
        return Item{std::string_view(key_.data(), key_end), out + final_output};
      }
      break;
    }
  }
finished:
  end_stream();
  return std::nullopt;
}

}  // namespace qm::fst
