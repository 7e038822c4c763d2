#include "fst/key_list.h"

#include <algorithm>
#include <cstring>

#include "base/pages.h"
#include "base/utf8.h"
#include "node_layout.h"

namespace qm::fst {

namespace {

// A Multi node on the current path with transitions still to take.
struct Branch {
  detail::NodeLayout node;
  std::uint32_t next;     // the node's next transition to take
  std::uint32_t depth;    // bytes of the key that lead to the node
  utf8::ByteState utf8;   // the UTF-8 state after them
};

// A key's first bytes are copied 16 at a time, and the copy may write up to
// that many bytes past them.
constexpr std::size_t CHUNK = 16;

// The copies of bytes written before, to w: at most CHUNK bytes past them
// are written. The bytes wanted lie below w, in keys given already or in the
// key being spelled, and are never written over by the copy. A chunk read
// may still reach past w (a key shorter than a chunk is copied right after
// itself), so each chunk is read whole before it is written.
inline void copy_before(char* w, const char* from, std::size_t size) {
  for (std::size_t k = 0; k < size; k += CHUNK) {
    char chunk[CHUNK];
    std::memcpy(chunk, from + k, CHUNK);
    std::memcpy(w + k, chunk, CHUNK);
  }
}

// A tail: the bytes from a node down a run of nodes of one transition to the
// end of a key, where no transition is left. Many keys end in the same
// tails (the map stores shared suffixes once); a tail met again is copied
// from where it was written the first time rather than walked again.
struct Tail {
  std::uint32_t address;     // its first node; NO_ADDRESS for none
  std::uint32_t at;          // where its bytes were written
  std::uint32_t size;
  utf8::ByteState from, to;  // the UTF-8 states before and after them
};

// No node lies there: a map of 4 GiB or more does not open.
constexpr std::uint32_t NO_ADDRESS = 0xFFFFFFFF;

// Tails are kept in a table of TAIL_SLOTS slots by the address of their
// first node, the last one met in each slot.
constexpr unsigned TAIL_BITS = 12;
constexpr std::size_t TAIL_SLOTS = std::size_t{1} << TAIL_BITS;
inline std::size_t tail_slot(std::uint32_t address) { return (address * 2654435761u) >> (32 - TAIL_BITS); }

// Nodes of the current descent that were reached by a transition that
// leaves the node below (every one but a Chained node's): their tails are
// kept when the descent ends a key without passing a node of several
// transitions.
constexpr unsigned MAX_OPEN_TAILS = 8;
struct OpenTail {
  std::uint32_t address;
  std::uint32_t at;
  utf8::ByteState from;
};

// An array filled from its start, with room for at least size elements, of
// which the first `populate` are about to be written; the first keep are
// kept when it moves. False when the room cannot be had.
template <class T>
bool grow(Pages<T>& array, std::size_t& capacity, std::size_t size, std::size_t keep, std::size_t populate) {
  Pages<T> bigger = allocate_pages<T>(size, populate);
  if (!bigger) return false;
  if (keep > 0) std::memcpy(bigger.get(), array.get(), keep * sizeof(T));
  array = std::move(bigger);
  capacity = size;
  return true;
}

}  // namespace

// A depth-first walk in the order of the all-keys stream. The key being
// spelled is the path to the current node, written where the key goes in
// the list's bytes; once a key is given, the next one is spelled right after
// it, beginning with a copy of the bytes the two share. What each step needs
// is held in locals of run(), as the bytes written may alias anything in
// memory; the rest, used once a key or a branch, lives in this record.
class KeyList::Walk {
 public:
  Walk(KeyList& list, const Fst& fst, std::uint32_t max_bytes) : list_(list), fst_(fst), max_bytes_(max_bytes) {}

  End run();

 private:
  // Room for at least need bytes, the first keep kept; the bytes' new place,
  // or null when the room cannot be had.
  [[gnu::noinline]] char* more_bytes(std::size_t keep, std::size_t need);
  [[gnu::noinline]] bool more_starts();
  [[gnu::noinline]] bool more_branches();

  KeyList& list_;
  const Fst& fst_;
  std::uint32_t max_bytes_;
  std::size_t bytes_capacity_ = 0;
  std::size_t starts_capacity_ = 0;
  Pages<Branch> path_;
  std::size_t path_capacity_ = 0;
  std::size_t top_ = 0;       // branches in use
  char* base_ = nullptr;      // list_.bytes_
  End end_ = End::TooLarge;   // the end, when the walk stops early
  // Bytes the walk may still spend on paths that end no key (only a corrupt
  // map has them); the keys' own bytes are bounded by max_bytes_.
  std::uint64_t dead_ends_left_ = 0;
  Pages<Tail> tails_;
  OpenTail open_[MAX_OPEN_TAILS];
  unsigned open_count_ = 0;
};

char* KeyList::Walk::more_bytes(std::size_t keep, std::size_t need) {
  if (!grow(list_.bytes_, bytes_capacity_, std::max(2 * bytes_capacity_, need + CHUNK), keep, need)) return nullptr;
  return list_.bytes_.get();
}

bool KeyList::Walk::more_starts() {
  return grow(list_.starts_, starts_capacity_, 2 * starts_capacity_, list_.size_ + 1, 2 * starts_capacity_);
}

bool KeyList::Walk::more_branches() {
  return grow(path_, path_capacity_, std::max<std::size_t>(32, 2 * path_capacity_), top_, 0);
}

KeyList::End KeyList::Walk::run() {
  const detail::MapBytes m = detail::map_bytes(fst_);
  // The key count is a hint, and shared prefixes and suffixes make the keys
  // of a map add up to one or two times its size. The part of the room never
  // written takes no memory: the first map's size of it is mapped at once.
  const std::size_t starts = std::min<std::size_t>(fst_.key_count, m.size) + 1;
  if (!grow(list_.starts_, starts_capacity_, starts, 0, starts) ||
      !grow(list_.bytes_, bytes_capacity_, std::min<std::size_t>(2 * m.size, max_bytes_) + CHUNK, 0, m.size) ||
      !more_branches()) {
    return End::TooLarge;
  }
  std::size_t slots = TAIL_SLOTS;
  tails_ = allocate_pages<Tail>(slots, 0);
  if (!tails_) return End::TooLarge;
  for (std::size_t i = 0; i < slots; ++i) tails_[i].address = NO_ADDRESS;
  list_.starts_[0] = 0;
  base_ = list_.bytes_.get();
  dead_ends_left_ = max_bytes_;

  char* key = base_;  // the key being spelled begins here
  char* w = key;      // and the path to the current node ends here
  // Writes below it leave room for a copy's last chunk.
  char* limit = base_ + bytes_capacity_ - CHUNK;
  std::uint32_t address = fst_.root_address;
  utf8::ByteState utf8 = utf8::WHOLE;

  // Room for the path to reach need bytes past w; key and w move with the
  // bytes.
  const auto room = [&](std::size_t need) {
    const auto key_at = static_cast<std::size_t>(key - base_);
    const auto w_at = static_cast<std::size_t>(w - base_);
    char* moved = more_bytes(w_at, w_at + need);
    if (moved == nullptr) return false;
    base_ = moved;
    key = base_ + key_at;
    w = base_ + w_at;
    limit = base_ + bytes_capacity_ - CHUNK;
    return true;
  };
  // Gives the key that ends at w; false when the walk stops there. The keys'
  // bytes only grow, and bound the walk over a map whose paths all end keys.
  const auto give = [&] {
    const auto at = static_cast<std::size_t>(w - base_);
    if (at > max_bytes_) return false;
    std::size_t& count = list_.size_;
    if (count + 1 == starts_capacity_ && !more_starts()) return false;
    list_.starts_[++count] = static_cast<std::uint32_t>(at);
    if (utf8 != utf8::WHOLE) {
      end_ = End::NotUtf8;
      return false;
    }
    return true;
  };
  // Starts the next key after the one given, with its first depth bytes
  // (which lie below w: the key given is at least that long).
  const auto next_key = [&](std::size_t depth) {
    if (w + depth > limit && !room(depth)) return false;
    copy_before(w, key, depth);
    key = w;
    w = key + depth;
    return true;
  };
  // The key given ends a descent through nodes of one transition: the tails
  // of its open nodes are kept.
  const auto keep_tails = [&] {
    const auto end = static_cast<std::uint32_t>(w - base_);
    for (unsigned i = 0; i < open_count_; ++i) {
      const OpenTail& o = open_[i];
      tails_[tail_slot(o.address)] = Tail{.address = o.address, .at = o.at, .size = end - o.at, .from = o.from, .to = utf8};
    }
    open_count_ = 0;
  };

  for (;;) {
    // At the node at address: give the key if it ends here, and find the
    // transition to take next.
    Transition t;
    if (detail::leaf_or_outside(m, address)) [[unlikely]] {
      if (address != LEAF_ADDRESS) return End::Complete;
      if (!give()) break;
      keep_tails();
      goto branch_after_key;
    } else {
      const std::int64_t a = address;
      const unsigned s = m.data[a];
      detail::NodeLayout n;
      if ((s & detail::STATE_ONE_TRANSITION) != 0) {
        if ((s & detail::STATE_KIND_MASK) == detail::STATE_CHAINED) {
          // Its target lies just below it: no tail begins there.
          detail::decode_chained(m, a, s, n);
          if (!n.transition(m, 0, t)) return End::Complete;
          if (w >= limit && !room(1)) break;
          *w++ = static_cast<char>(t.input);
          utf8 = utf8::step(utf8, t.input);
          address = t.target;
          continue;
        }
        if (!detail::decode_single(m, a, s, n) || !n.transition(m, 0, t)) return End::Complete;
        goto take;
      }
      if (!detail::decode_multi(m, a, s, n)) return End::Complete;
      if (n.is_final) {
        if (!give()) break;
        if (n.ntrans == 0) {
          keep_tails();
          goto branch_after_key;
        }
        if (!next_key(static_cast<std::size_t>(w - key))) break;
      } else if (n.ntrans == 0) {
        goto branch;
      }
      open_count_ = 0;
      if (n.ntrans > 1) {
        if (top_ == path_capacity_ && !more_branches()) break;
        path_[top_++] = Branch{.node = n, .next = 1, .depth = static_cast<std::uint32_t>(w - key), .utf8 = utf8};
      }
      if (!n.transition(m, 0, t)) return End::Complete;
      goto take;
    }
  branch_after_key:
    // Back to the deepest branch, for the next key.
    if (top_ == 0) return End::Complete;
    if (!next_key(path_[top_ - 1].depth)) break;
    goto take_branch;
  branch:
    // Back to the deepest branch, past a node that ends no key.
    open_count_ = 0;
    if (top_ == 0) return End::Complete;
    if (dead_ends_left_ < static_cast<std::size_t>(w - key) + 1) break;
    dead_ends_left_ -= static_cast<std::size_t>(w - key) + 1;
    w = key + path_[top_ - 1].depth;
  take_branch: {
    Branch& b = path_[top_ - 1];
    if (!b.node.transition(m, b.next, t)) return End::Complete;
    utf8 = b.utf8;
    if (++b.next == b.node.ntrans) --top_;
  }
  take:
    if (w >= limit && !room(1)) break;
    *w++ = static_cast<char>(t.input);
    utf8 = utf8::step(utf8, t.input);
    address = t.target;
    if (address != LEAF_ADDRESS) {
      // A tail may begin here.
      const Tail& tail = tails_[tail_slot(address)];
      if (tail.address == address && tail.from == utf8) {
        if (w + tail.size > limit && !room(tail.size)) break;
        copy_before(w, base_ + tail.at, tail.size);
        w += tail.size;
        utf8 = tail.to;
        if (!give()) break;
        keep_tails();
        goto branch_after_key;
      }
      if (open_count_ < MAX_OPEN_TAILS) {
        open_[open_count_++] = OpenTail{.address = address, .at = static_cast<std::uint32_t>(w - base_), .from = utf8};
      }
    }
  }
  return end_;
}

KeyList KeyList::of(const Fst& fst, std::uint32_t max_bytes) {
  KeyList list;
  list.end_ = Walk(list, fst, max_bytes).run();
  return list;
}

}  // namespace qm::fst
