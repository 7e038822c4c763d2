#include "fst/key_walk.h"

#include <cstring>

#include "path_read.h"

namespace qm::fst {

namespace {

// The transition on b of the Multi node whose state byte is at a, into t;
// false when there is none or the node is unreadable. Accepts and reads
// exactly what decode_path, find_path_transition and path_transition would,
// working out only the positions this one transition needs.
bool follow_multi(const detail::MapBytes& m, std::int64_t a, std::uint8_t state, std::uint8_t b, Transition& t) {
  using namespace detail;
  const std::uint8_t* d = m.data;
  const unsigned code = state & STATE_LOW;
  std::int64_t nt = code;
  std::int64_t p = a - 1;
  if (code == 0) {
    const std::uint8_t count = d[a - 1];  // a >= 1: the byte at 0 is the version's, never 0
    nt = count == 1 ? 256 : count;
    p = a - 2;
  }
  if (p < 0) return false;
  const std::uint8_t sizes = d[p];
  if (!widths_valid(sizes)) return false;
  const std::int64_t tsize = target_width(sizes);
  const std::int64_t osize = output_width(sizes);
  const std::int64_t index_len = multi_index_len(m.version, static_cast<std::uint32_t>(nt));
  const std::int64_t top = p - index_len;
  const std::int64_t end = top - nt * (1 + tsize + osize) - ((state & STATE_FINAL) != 0 ? osize : 0);
  if (end < 0) return false;
  std::int64_t i;
  if (index_len != 0) {
    i = d[top + b];
    if (i >= nt) return false;
  } else {
    // Inputs run from transition nt - 1 at the lowest address upward; up to
    // 32 of them, which memchr compares a vector at a time.
    const std::uint8_t* lowest = d + (top - nt);
    std::int64_t j = 0;
    if (nt <= 8) {
      while (j < nt && lowest[j] != b) ++j;
      if (j == nt) return false;
    } else {
      const void* at = std::memchr(lowest, b, static_cast<std::size_t>(nt));
      if (at == nullptr) return false;
      j = static_cast<const std::uint8_t*>(at) - lowest;
    }
    i = nt - 1 - j;
  }
  const std::uint64_t delta =
      read_le_at(d, m.size, static_cast<std::size_t>(top - nt - tsize - tsize * i), static_cast<unsigned>(tsize));
  if (delta > static_cast<std::uint64_t>(end)) return false;
  t.input = b;
  t.target = delta == 0 ? LEAF_ADDRESS : static_cast<std::uint32_t>(end - static_cast<std::int64_t>(delta));
  t.output = read_le_at(d, m.size, static_cast<std::size_t>(top - nt * (1 + tsize) - osize - osize * i),
                        static_cast<unsigned>(osize));
  return true;
}

// Takes the transition on b out of the node at address into t; false when
// there is none or the node or transition is unreadable. A node of one
// transition is decoded and its transition read in one pass before its input
// is compared.
bool follow(const detail::MapBytes& m, std::uint32_t address, std::uint8_t b, Transition& t) {
  switch (detail::one_transition(m, address, t)) {
    case detail::OneTransition::Unreadable:
      return false;
    case detail::OneTransition::Read:
      return t.input == b;
    case detail::OneTransition::NotOne:
      break;
  }
  if (address == LEAF_ADDRESS) return false;
  return follow_multi(m, address, m.data[address], b, t);
}

}  // namespace

void KeyWalk::feed(std::string_view bytes) {
  if (!alive_) return;
  const detail::MapBytes m = detail::map_bytes(*fst_);
  for (const char c : bytes) {
    Transition t;
    if (!follow(m, address_, static_cast<std::uint8_t>(c), t)) {
      alive_ = false;
      return;
    }
    sum_ += t.output;  // wraps modulo 2^64
    address_ = t.target;
  }
}

std::optional<std::uint64_t> KeyWalk::value() const {
  if (!alive_) return std::nullopt;
  PathNode node;
  std::uint64_t final_output;
  if (!detail::decode_path(node, final_output, detail::map_bytes(*fst_), address_) || !node.is_final) {
    return std::nullopt;
  }
  return sum_ + final_output;
}

}  // namespace qm::fst
