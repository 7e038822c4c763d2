#include "dictionary/expansions.h"

#include <algorithm>
#include <utility>

#include "base/utf8.h"
#include "window.h"

namespace qm {

namespace {

using detail::Found;
using detail::ScannedText;
using detail::WindowKeys;
using detail::WindowWords;

// Of the strings a seen set held before a scan, the ones that a window no
// key begins with can meet (see ExpansionScan): those with a space, since
// such a window has two or more words.
std::vector<std::string_view> with_space(std::span<const std::string_view> strings) {
  std::vector<std::string_view> out;
  for (const std::string_view s : strings) {
    if (s.find(' ') != std::string_view::npos) out.push_back(s);
  }
  return out;
}

// expand() over one text already cut, at one depth.
//
// The phrases that expanding adds to the seen set are keys of the maps (a
// phrase that resolved, or a base word). A window that no key begins with
// (longer than WindowKeys::possible) can therefore be seen only as one of
// the strings the set held before the scan began, which `outside` lists;
// only those are compared with its phrase, and it is looked up no further.
class ExpansionScan {
 public:
  ExpansionScan(std::uint8_t depth, SeenSet& seen, std::span<const std::string_view> outside,
                const Dictionary& dict)
      : depth_(depth), seen_(seen), outside_(outside), dict_(dict) {}

  std::vector<Expansion> run(ScannedText& text) {
    const std::size_t n = text.words().size();
    std::size_t d = 0;
    while (d < n && made_.size() < MAX_EXPANSIONS) {
      const WindowKeys& keys = text.keys(dict_, d);
      // Words to move on by: the window used up, or one when every length was passed over.
      std::size_t advance = 1;
      for (std::size_t w = std::min(MAX_WINDOW, n - d); w >= 1; --w) {
        if (try_window(text.words(), keys, d, w)) {
          advance = w;
          break;
        }
      }
      d += advance;
    }
    return std::move(made_);
  }

 private:
  // Tries the window of w words from d. True when it is used up, with the
  // expansions of its phrase made; false when it is passed over.
  bool try_window(const WindowWords& words, const WindowKeys& keys, std::size_t d, std::size_t w) {
    if (w > keys.possible) {
      return !outside_.empty() && words.phrase_is_one_of(phrase_, d, w, outside_) &&
             utf8::has_at_least_scalars(phrase_, MIN_PHRASE_CHARS);
    }
    words.phrase(phrase_, d, w);
    if (!utf8::has_at_least_scalars(phrase_, MIN_PHRASE_CHARS)) return false;
    if (seen_.contains(phrase_)) return true;
    keys.find(found_, dict_, phrase_, w);
    if (std::none_of(found_.begin(), found_.end(), [](const Found& f) { return f.has_sense; })) return false;
    const std::size_t taken = std::min(MAX_RESULTS_PER_PHRASE, found_.size());
    for (std::size_t k = 0; k < taken; ++k) build(found_[k]);
    return true;
  }

  // Builds the expansion of one result of the window's phrase, unless it has
  // no sense, the scan has made its last one, or the result's key is seen.
  void build(const Found& result) {
    if (!result.has_sense || made_.size() >= MAX_EXPANSIONS) return;
    const std::string_view key = result.base ? *result.base : std::string_view(phrase_);
    if (seen_.contains(key)) return;
    std::optional<Entry> entry = dict_.glosses.entry_at(result.value);
    if (!entry) return;  // never so: the record was checked
    seen_.emplace(phrase_);
    if (result.base) seen_.emplace(*result.base);
    std::vector<std::vector<Expansion>> nested;
    if (depth_ < MAX_DEPTH) nested = nested_of(*entry);
    auto base = result.base ? std::optional<std::string>(*result.base) : std::nullopt;
    made_.push_back(Expansion{phrase_, std::move(*entry), std::move(nested), std::move(base)});
  }

  // The expansions one level down: one list per sense of the entry, over
  // that sense's meanings.
  std::vector<std::vector<Expansion>> nested_of(const Entry& entry) {
    std::vector<std::vector<Expansion>> nested;
    nested.reserve(entry.senses.size());
    for (const Sense& sense : entry.senses) {
      std::vector<Expansion>& list = nested.emplace_back();
      for (const std::string& meaning : sense.meanings) {
        nested_text_.assign(meaning);
        ExpansionScan inner(static_cast<std::uint8_t>(depth_ + 1), seen_, outside_, dict_);
        for (Expansion& e : inner.run(nested_text_)) list.push_back(std::move(e));
      }
    }
    return nested;
  }

  std::uint8_t depth_;
  SeenSet& seen_;
  std::span<const std::string_view> outside_;
  const Dictionary& dict_;
  std::vector<Expansion> made_;
  std::string phrase_;
  std::vector<Found> found_;
  // The sub-entries' meanings, cut one after the other in the same room.
  ScannedText nested_text_;
};

}  // namespace

std::vector<Expansion> expand(std::string_view text, std::uint8_t depth, SeenSet& seen,
                              const Dictionary& dict) {
  // The set's strings stay where they are while it grows.
  const std::vector<std::string_view> held(seen.begin(), seen.end());
  const std::vector<std::string_view> outside = with_space(held);
  ScannedText scanned(text);
  return ExpansionScan(depth, seen, outside, dict).run(scanned);
}

std::vector<std::vector<Expansion>> expand_entry(std::string_view headword, EntryMeanings& meanings,
                                                 const Dictionary& dict) {
  SeenSet seen;
  seen.emplace(headword);
  const std::vector<std::string_view> outside = with_space(std::span(&headword, 1));
  std::vector<std::vector<Expansion>> lists;
  lists.reserve(meanings.size());
  for (ScannedText& text : meanings.texts()) lists.push_back(ExpansionScan(1, seen, outside, dict).run(text));
  return lists;
}

std::vector<std::vector<Expansion>> expand_entry(std::string_view headword,
                                                 std::span<const std::string> meanings,
                                                 const Dictionary& dict) {
  EntryMeanings cut(meanings);
  return expand_entry(headword, cut, dict);
}

}  // namespace qm
