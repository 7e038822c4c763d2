/*
 * Cuts each meaning of an entry once, in order and across its senses, into the texts that both the
 * expansion scan and the link scan walk.
 */
#include "dictionary/entry_meanings.h"

#include "window.h"

namespace qm {

EntryMeanings::EntryMeanings(std::span<const Sense> senses) {
  std::size_t count = 0;
  for (const Sense& sense : senses) count += sense.meanings.size();
  texts_.reserve(count);
  for (const Sense& sense : senses) {
    for (const std::string& meaning : sense.meanings) texts_.emplace_back(meaning, true);
  }
}

EntryMeanings::EntryMeanings(std::span<const std::string> meanings) {
  texts_.reserve(meanings.size());
  for (const std::string& meaning : meanings) texts_.emplace_back(meaning, true);
}

// Defaulted after window.h is included, since moving or destroying the vector's elements needs
// ScannedText as a complete type.
EntryMeanings::EntryMeanings(EntryMeanings&&) noexcept = default;
EntryMeanings& EntryMeanings::operator=(EntryMeanings&&) noexcept = default;
EntryMeanings::~EntryMeanings() = default;

std::size_t EntryMeanings::size() const { return texts_.size(); }

std::span<detail::ScannedText> EntryMeanings::texts() { return texts_; }

}  // namespace qm
