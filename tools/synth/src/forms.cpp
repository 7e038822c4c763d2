/*
 * Builds the suffix lists and merges the forms of all headwords into one ascending stream.
 * make_paradigms combines endings into sorted suffix lists with a random rank for each suffix.
 * merge_forms keeps a cursor for each headword that is currently producing forms, and a heap picks
 * the smallest current form. Because suffixes are in byte order, each cursor's forms ascend too,
 * which is what makes the merge valid. Cursors that run out give their slot to later headwords.
 */
#include "forms.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <queue>
#include <set>

namespace qm::synthetic {

namespace {

constexpr std::array<std::string_view, 33> kCases = {
    "",    "n",    "a",    "na",   "ksi", "ssa",  "sta",  "an",  "lla",   "lta",   "lle",
    "tta", "t",    "jen",  "ja",   "issa", "ista", "ihin", "illa", "ilta", "ille",  "ina",
    "iksi", "itta", "ine", "ien",  "ita", "in",   "iden", "itten", "ineen", "seen", "hin"};
constexpr std::array<std::string_view, 7> kPossessives = {"", "ni", "si", "mme", "nne", "nsa", "an"};
constexpr std::array<std::string_view, 7> kClitics = {"", "kin", "kaan", "ko", "han", "pa", "s"};
constexpr std::array<std::string_view, 40> kVerbal = {
    "",      "n",     "t",     "mme",    "tte",     "vat",    "i",      "in",    "it",     "imme",
    "itte",  "ivat",  "isi",   "isin",   "isit",    "isimme", "ko",     "kaa",   "ttiin",  "taan",
    "ttaisiin", "nut", "neet", "ma",     "massa",   "maan",   "malla",  "matta", "masta",  "va",
    "vana",  "minen", "misen", "tava",   "ttu",     "tua",    "en",     "essa",  "ten",    "koon"};

// Front vowels for front-harmony paradigms: a -> ä, o -> ö, u -> y.
std::string front(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == 'a') out += "ä";
    else if (c == 'o') out += "ö";
    else if (c == 'u') out += "y";
    else out += c;
  }
  return out;
}

// Joins ending, possessive and clitic in every allowed way. The set drops suffixes reached twice:
// "an" is a case ending and also the empty case with the possessive "an".
Paradigm paradigm(Rng& rng, bool verbal, bool front_vowels) {
  std::set<std::string> all;
  if (verbal) {
    for (auto v : kVerbal)
      for (auto p : kPossessives)
        for (auto c : kClitics) {
          // Verbal endings longer than three bytes take no possessive.
          if (!p.empty() && v.size() > 3) continue;
          all.insert(std::string(v) + std::string(p) + std::string(c));
        }
  } else {
    for (auto k : kCases)
      for (auto p : kPossessives)
        for (auto c : kClitics) all.insert(std::string(k) + std::string(p) + std::string(c));
  }
  Paradigm par;
  for (const auto& s : all) par.suffixes.push_back(front_vowels ? front(s) : s);
  // The set's order no longer holds once front() has run: "an" sorts before "n", but "än" sorts
  // after it, since ä starts with byte 0xC3.
  std::sort(par.suffixes.begin(), par.suffixes.end());
  par.suffixes.erase(std::unique(par.suffixes.begin(), par.suffixes.end()), par.suffixes.end());
  // Ranks: the empty suffix first, then short endings before long ones, shuffled.
  std::vector<std::uint32_t> order(par.suffixes.size());
  std::iota(order.begin(), order.end(), 0u);
  std::vector<double> key(order.size());
  // A key is the length times a random number in [0, 1), so a one-byte suffix stays below 1 while
  // a six-byte one may come near 6. The key -1 puts the empty suffix first.
  for (std::size_t i = 0; i < order.size(); ++i)
    key[i] = par.suffixes[i].empty() ? -1.0 : static_cast<double>(par.suffixes[i].size()) * rng.unit();
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return key[a] < key[b]; });
  par.rank.assign(order.size(), 0);
  par.by_rank = order;
  // Inverts the order: {2, 0, 1} gives suffix 2 rank 0, suffix 0 rank 1 and suffix 1 rank 2.
  for (std::uint32_t r = 0; r < order.size(); ++r) par.rank[order[r]] = r;
  return par;
}

struct Cursor {
  std::uint32_t id;
  std::uint32_t next;  // next suffix index to look at
  bool self;           // the current form is the headword itself
  std::string form;
};

}  // namespace

std::vector<Paradigm> make_paradigms(Rng& rng) {
  std::vector<Paradigm> out;
  // The nesting fixes each position as copy * 4 + verbal * 2 + front, and make_inflections
  // computes the same index. The two copies share their suffixes but rank them differently.
  for (int copy = 0; copy < 2; ++copy)
    for (bool verbal : {false, true})
      for (bool fv : {false, true}) out.push_back(paradigm(rng, verbal, fv));
  return out;
}

void merge_forms(const std::vector<std::string>& headwords, const std::vector<Inflection>& inflections,
                 const std::vector<Paradigm>& paradigms, std::size_t max_bytes,
                 const std::function<void(const MergedForm&)>& emit) {
  // Moves the cursor to its next form; false when it has none left.
  auto advance = [&](Cursor& c) {
    const std::string& h = headwords[c.id];
    const Inflection& inf = inflections[c.id];
    const Paradigm& p = paradigms[inf.paradigm];
    while (c.next < p.suffixes.size()) {
      const std::uint32_t i = c.next++;
      const std::string& s = p.suffixes[i];
      // A count of 6 keeps ranks 0 to 5. Suffixes are walked in byte order and filtered by rank,
      // so the chosen forms still come out ascending.
      if (p.rank[i] >= inf.count || (s.empty() && !inf.self) || h.size() + s.size() > max_bytes) continue;
      c.form.assign(h);
      c.form += s;
      c.self = s.empty();
      return true;
    }
    return false;
  };
  std::vector<Cursor> pool;
  std::vector<std::uint32_t> free_slots;
  // The heap holds slot numbers and compares the forms in the pool, so a cursor may advance only
  // while its slot is out of the heap.
  auto greater = [&](std::uint32_t a, std::uint32_t b) { return pool[a].form > pool[b].form; };
  std::priority_queue<std::uint32_t, std::vector<std::uint32_t>, decltype(greater)> heap(greater);
  std::vector<std::uint32_t> ids;
  std::vector<std::uint32_t> popped;
  std::string current;
  std::size_t next_hw = 0;
  for (;;) {
    // The test is <= so that a headword equal to the smallest form joins before that form is
    // emitted. With "kala" making "kalan" and "kalan" a headword too, both ids then land in one
    // MergedForm.
    while (next_hw < headwords.size() && (heap.empty() || headwords[next_hw] <= pool[heap.top()].form)) {
      std::uint32_t slot;
      if (free_slots.empty()) {
        slot = static_cast<std::uint32_t>(pool.size());
        pool.emplace_back();
      } else {
        slot = free_slots.back();
        free_slots.pop_back();
      }
      pool[slot].id = static_cast<std::uint32_t>(next_hw++);
      pool[slot].next = 0;
      if (advance(pool[slot])) heap.push(slot);
      else free_slots.push_back(slot);
    }
    if (heap.empty()) break;
    // A copy, because advancing a cursor overwrites its form. The view and the ids passed to emit
    // hold only during that call.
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
    emit(MergedForm{current, ids, self});
    for (std::uint32_t slot : popped) {
      if (advance(pool[slot])) heap.push(slot);
      else free_slots.push_back(slot);
    }
  }
}

}  // namespace qm::synthetic
