// The meanings of one entry cut into words once, for both of its scans.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "format/glosses_bin.h"

namespace qm {

namespace detail {
class ScannedText;
}  // namespace detail

// An entry's meanings in entry order (sense after sense), each cut into
// words once; the lookups of the windows from each word are made when a
// scan first asks for them and kept for the other. expand_entry and
// links_of_entry over one EntryMeanings give what they give over the
// meanings themselves. The texts are borrowed and must outlive it.
class EntryMeanings {
 public:
  explicit EntryMeanings(std::span<const Sense> senses);
  explicit EntryMeanings(std::span<const std::string> meanings);
  EntryMeanings(EntryMeanings&&) noexcept;
  EntryMeanings& operator=(EntryMeanings&&) noexcept;
  ~EntryMeanings();

  std::size_t size() const;
  // The cut texts, in entry order, for the scans.
  std::span<detail::ScannedText> texts();

 private:
  std::vector<detail::ScannedText> texts_;
};

}  // namespace qm
