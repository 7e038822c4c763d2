/*
 * Makes the inflected forms of all headwords and merges them in byte order without holding them
 * all at once. ranked_paradigm() sorts the endings and links order and rank both ways;
 * merge_forms() then keeps one cursor for each headword in progress, with a heap that picks the
 * smallest current form. Slots of finished cursors are used again, so memory follows the number of
 * overlapping headwords.
 */
#include "forms.h"

#include <algorithm>
#include <numeric>
#include <queue>

namespace qm::synthetic {

namespace {

struct Cursor {
  std::uint32_t id;
  std::uint32_t next;  // next suffix index to look at
  bool self;           // the current form is the headword itself
  std::string form;
};

}  // namespace

Paradigm ranked_paradigm(std::vector<std::string> by_rank, std::vector<std::string> labels,
                         std::vector<std::uint32_t> levels) {
  Paradigm p;
  p.suffixes = by_rank;
  std::sort(p.suffixes.begin(), p.suffixes.end());
  p.rank.resize(by_rank.size());
  p.by_rank.resize(by_rank.size());
  for (std::uint32_t r = 0; r < by_rank.size(); ++r) {
    // For "ab", "a", "aa", "b" by rank, the sorted order is a, aa, ab, b, so rank 0 gives
    // by_rank[0] = 2 and rank[2] = 0.
    const auto i = static_cast<std::uint32_t>(std::lower_bound(p.suffixes.begin(), p.suffixes.end(), by_rank[r]) -
                                              p.suffixes.begin());
    p.rank[i] = r;
    p.by_rank[r] = i;
  }
  p.labels = std::move(labels);
  p.levels = std::move(levels);
  return p;
}

void merge_forms(const std::vector<std::string>& headwords, const std::vector<Inflection>& inflections,
                 const std::vector<Paradigm>& paradigms, std::size_t max_bytes,
                 const std::function<void(const MergedForm&)>& emit) {
  auto stem = [&](std::uint32_t id) {
    const std::string& h = headwords[id];
    return std::string_view(h).substr(0, h.size() - paradigms[inflections[id].paradigm].strip());
  };
  // Headwords in the order of their stems, in which their streams join.
  std::vector<std::uint32_t> order(headwords.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return stem(a) < stem(b); });

  // Moves the cursor to its next form; false when it has none left.
  auto advance = [&](Cursor& c) {
    const Inflection& inf = inflections[c.id];
    const Paradigm& p = paradigms[inf.paradigm];
    const std::string_view s0 = stem(c.id);
    while (c.next < p.suffixes.size()) {
      const std::uint32_t i = c.next++;
      const std::string& s = p.suffixes[i];
      if (p.rank[i] >= inf.count || s0.size() + s.size() > max_bytes) continue;
      c.form.assign(s0);
      c.form += s;
      c.self = p.rank[i] == 0;
      return true;
    }
    return false;
  };
  std::vector<Cursor> pool;
  std::vector<std::uint32_t> free_slots;
  auto greater = [&](std::uint32_t a, std::uint32_t b) { return pool[a].form > pool[b].form; };
  std::priority_queue<std::uint32_t, std::vector<std::uint32_t>, decltype(greater)> heap(greater);
  std::vector<std::uint32_t> ids;
  std::vector<std::uint32_t> popped;
  std::string current;
  std::size_t joined = 0;
  for (;;) {
    // Stems still waiting are no smaller than the next one, and a form is never smaller than its
    // stem, so once that stem is past the heap's top no waiting headword can come earlier.
    // Equality must join too, because an empty ending makes the form equal to the stem.
    while (joined < order.size() && (heap.empty() || stem(order[joined]) <= pool[heap.top()].form)) {
      std::uint32_t slot;
      if (free_slots.empty()) {
        slot = static_cast<std::uint32_t>(pool.size());
        pool.emplace_back();
      } else {
        slot = free_slots.back();
        free_slots.pop_back();
      }
      pool[slot].id = order[joined++];
      pool[slot].next = 0;
      if (advance(pool[slot])) heap.push(slot);
      else free_slots.push_back(slot);
    }
    if (heap.empty()) break;
    current = pool[heap.top()].form;
    ids.clear();
    popped.clear();
    bool self = false;
    while (!heap.empty() && pool[heap.top()].form == current) {
      const std::uint32_t slot = heap.top();
      heap.pop();
      if (std::find(ids.begin(), ids.end(), pool[slot].id) == ids.end()) ids.push_back(pool[slot].id);
      self = self || pool[slot].self;
      popped.push_back(slot);
    }
    // The views in the argument point into buffers that the next round overwrites, so emit must
    // copy what it keeps.
    emit(MergedForm{current, ids, self});
    // Cursors move on only after leaving the heap, because the heap compares their forms in place.
    for (std::uint32_t slot : popped) {
      if (advance(pool[slot])) heap.push(slot);
      else free_slots.push_back(slot);
    }
  }
}

}  // namespace qm::synthetic
