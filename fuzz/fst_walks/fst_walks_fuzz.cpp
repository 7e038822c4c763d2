// Opens arbitrary bytes as an FST map and holds every way of reading keys to
// the exact lookup: key walks fed in pieces and copied on the way (as phrase
// lookups use them), the all-keys stream, prefix streams and the key list.
//
// What must hold on any map: a walk gives what get() gives for the bytes fed
// so far, and once it dies no longer key has a value; a prefix stream gives
// only keys with its prefix, and where both it and the all-keys stream read
// that far, the same keys in the same order; a copied stream goes on as the
// original does; the key list holds the all-keys stream's keys, all of them
// or those before the point where its rules stop it (the first key that is
// not UTF-8, included; a key that would take its bytes past the limit; a
// limit spent on paths that end no key, which only a map with such paths
// has).
//
// The map is also examined node by node. When every node has its inputs in
// ascending order and finds each input's own transition (as a writer
// leaves them), a key has one path, so the all-keys stream gives strictly
// ascending keys, each with get()'s value; when besides every node can be
// read and the stream was read to its end, get() gives a value for exactly
// the keys it gave. A corrupt map may give a key twice, or a key that get()
// reaches by another path, and is held only to the first list.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/utf8.h"
#include "check.h"
#include "fst/fst.h"
#include "fst/key_list.h"
#include "fst/key_walk.h"
#include "fst/node.h"
#include "fst/stream.h"

namespace {

using qm::fuzz::check;

using Key = std::pair<std::string, std::uint64_t>;

// A small corrupt map can describe exponentially many keys.
constexpr std::size_t MAX_KEYS = 4096;
constexpr std::size_t MAX_PROBES = 48;
constexpr std::size_t MAX_PREFIXES = 24;

struct MapFacts {
  bool regular = true;   // inputs ascending, each found at its own transition
  bool readable = true;  // every node and transition reachable from the root
  bool dead_ends = false;  // a reachable node that ends no key and leads nowhere
};

// Every node reachable from the root, once each (targets lie below their
// nodes, so the walk ends).
MapFacts examine(const qm::fst::Fst& fst) {
  MapFacts facts;
  const qm::fst::FstView view = fst.view();
  std::vector<bool> seen(fst.data.size() + 1, false);
  std::vector<std::uint32_t> todo{fst.root_address};
  while (!todo.empty()) {
    const std::uint32_t address = todo.back();
    todo.pop_back();
    if (address < seen.size()) {
      if (seen[address]) continue;
      seen[address] = true;
    }
    const auto node = view.node(address);
    if (!node) {
      facts.readable = false;
      continue;
    }
    if (node->ntrans == 0 && !node->is_final) facts.dead_ends = true;
    std::optional<std::uint8_t> last_input;
    for (std::uint32_t i = 0; i < node->ntrans; ++i) {
      const auto t = node->transition(i);
      if (!t) {
        facts.readable = false;
        continue;
      }
      if (last_input && *last_input >= t->input) facts.regular = false;
      last_input = t->input;
      if (node->find_transition(t->input) != i) facts.regular = false;
      todo.push_back(t->target);
    }
    for (unsigned b = 0; b < 256 && facts.regular; ++b) {
      const auto i = node->find_transition(static_cast<std::uint8_t>(b));
      if (!i) continue;
      const auto t = node->transition(*i);
      if (t && t->input != b) facts.regular = false;
    }
  }
  return facts;
}

// Up to MAX_KEYS keys of a stream; whether it ended with them.
struct Drained {
  std::vector<Key> keys;
  bool ended = false;
};

Drained drain(qm::fst::FstStream& stream) {
  Drained d;
  while (d.keys.size() < MAX_KEYS) {
    const auto item = stream.next();
    if (!item) break;
    d.keys.emplace_back(item->first, item->second);
  }
  d.ended = !stream.next();
  // A finished stream stays finished.
  if (d.ended) check(!stream.next());
  return d;
}

// The key list of the map with its keys' bytes bounded by max_bytes, against
// the all-keys stream.
void check_key_list(const qm::fst::Fst& fst, const Drained& all, const MapFacts& facts, std::uint32_t max_bytes) {
  using End = qm::fst::KeyList::End;
  const qm::fst::KeyList list = qm::fst::KeyList::of(fst, max_bytes);
  const std::vector<Key>& keys = all.keys;
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    bytes += list[i].size();
    // Only the last key of a list that stopped at it is not UTF-8.
    const bool stopped_at = list.end() == End::NotUtf8 && i + 1 == list.size();
    check(qm::utf8::is_valid(list[i]) != stopped_at);
    if (i < keys.size()) check(list[i] == keys[i].first);
  }
  check(bytes <= max_bytes);
  if (list.size() > keys.size()) {
    // Beyond what was read of the stream.
    check(!all.ended);
    return;
  }
  switch (list.end()) {
    case End::Complete:
      check(all.ended && list.size() == keys.size());
      break;
    case End::NotUtf8:
      check(list.size() > 0);
      break;
    case End::TooLarge:
      if (list.size() < keys.size()) {
        check(facts.dead_ends || bytes + keys[list.size()].first.size() > max_bytes);
      } else if (all.ended) {
        check(facts.dead_ends);
      }
      break;
  }
}

// Feeds key to a walk in pieces of 1 to 4 bytes, their lengths taken from
// pattern, comparing with get() after each piece and sending a copy of the
// walk on with the rest of the key from there.
void walk_in_pieces(const qm::fst::Fst& fst, std::string_view key, std::uint32_t pattern) {
  const std::optional<std::uint64_t> whole = fst.get(key);
  qm::fst::KeyWalk walk(fst);
  check(walk.alive());
  check(walk.value() == fst.get(""));
  std::size_t fed = 0;
  bool died = false;
  for (unsigned k = 0; fed < key.size(); ++k) {
    const std::size_t len = std::min<std::size_t>(key.size() - fed, 1 + ((pattern >> (2 * (k % 16))) & 3));
    qm::fst::KeyWalk rest = walk;
    rest.feed(key.substr(fed));
    check(rest.value() == whole);
    if (!walk.alive()) check(!rest.alive());

    walk.feed(key.substr(fed, len));
    fed += len;
    const std::optional<std::uint64_t> value = fst.get(key.substr(0, fed));
    check(walk.value() == value);
    if (value) check(walk.alive());
    if (died) check(!walk.alive());
    if (!walk.alive()) {
      died = true;
      check(!whole);
    }
  }
  check(walk.value() == whole);
}

std::uint32_t hash(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (const char c : s) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return h;
}

void add_probe(std::vector<std::string>& probes, std::string probe) {
  if (probes.size() < MAX_PROBES) probes.push_back(std::move(probe));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto opened = qm::fst::Fst::open(qm::fst::Bytes(data, size));
  if (!opened) return 0;
  const qm::fst::Fst& fst = *opened;
  const MapFacts facts = examine(fst);

  auto stream = qm::fst::FstStream::all(fst.view());
  const Drained all = drain(stream);
  const std::vector<Key>& keys = all.keys;
  if (facts.regular) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      check(fst.get(keys[i].first) == keys[i].second);
      if (i > 0) check(keys[i - 1].first < keys[i].first);
    }
  }
  check_key_list(fst, all, facts, 1u << 16);
  check_key_list(fst, all, facts, 4u * data[size - 1]);

  // Halfway through, a copy gives what the original gives.
  if (keys.size() >= 2) {
    auto original = qm::fst::FstStream::all(fst.view());
    for (std::size_t i = 0; i < keys.size() / 2; ++i) (void)original.next();
    qm::fst::FstStream copy = original;
    for (std::size_t i = keys.size() / 2; i < keys.size(); ++i) {
      const auto a = original.next();
      const auto b = copy.next();
      check(a && b && a->first == keys[i].first && b->first == keys[i].first && a->second == b->second);
    }
  }

  // Probes: keys given, their neighbours, and pieces of the input itself.
  std::vector<std::string> probes{"", "a", "\xff", std::string(1, '\0')};
  const std::size_t step = keys.size() / 12 + 1;
  for (std::size_t i = 0; i < keys.size(); i += step) {
    const std::string& key = keys[i].first;
    add_probe(probes, key);
    add_probe(probes, key + '\0');
    add_probe(probes, key + '\xff');
    if (!key.empty()) add_probe(probes, key.substr(0, key.size() - 1));
  }
  for (std::size_t at = 16; at + 1 < size && probes.size() < MAX_PROBES; at += size / 8 + 1) {
    add_probe(probes, std::string(reinterpret_cast<const char*>(data + at), std::min<std::size_t>(size - at, 1 + data[at] % 12)));
  }

  std::vector<Key> sorted = keys;
  std::sort(sorted.begin(), sorted.end());
  const bool exact = facts.regular && facts.readable && all.ended;
  for (const std::string& probe : probes) {
    walk_in_pieces(fst, probe, hash(probe));
    if (exact) {
      const auto value = fst.get(probe);
      const auto at = std::lower_bound(sorted.begin(), sorted.end(), Key{probe, 0});
      const bool listed = at != sorted.end() && at->first == probe;
      check(listed == value.has_value());
      if (listed) check(at->second == *value);
    }
  }

  // Prefix streams against the all-keys stream filtered by the prefix: both
  // give the same keys as far as both read.
  for (std::size_t p = 0; p < probes.size() && p < MAX_PREFIXES; ++p) {
    const std::string& prefix = probes[p];
    auto prefixed = qm::fst::FstStream::prefixed(fst.view(), prefix);
    const Drained found = drain(prefixed);
    std::vector<Key> filtered;
    for (const Key& k : keys) {
      if (k.first.starts_with(prefix)) filtered.push_back(k);
    }
    for (const Key& k : found.keys) check(k.first.starts_with(prefix));
    const std::size_t common = std::min(filtered.size(), found.keys.size());
    check(std::equal(filtered.begin(), filtered.begin() + static_cast<std::ptrdiff_t>(common), found.keys.begin()));
    if (found.ended) check(filtered.size() <= found.keys.size());
    if (found.ended && all.ended && facts.readable) check(filtered.size() == found.keys.size());
  }
  return 0;
}
