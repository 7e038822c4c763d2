// The expansions and the links of one entry, from one cut of its meanings.
#include "dictionary/expand.h"
#include "window.h"

namespace qm {

EntryScans scan_entry(std::string_view headword, std::span<const Sense> senses, const Dictionary& dict) {
  std::size_t count = 0;
  for (const Sense& sense : senses) count += sense.meanings.size();
  std::vector<detail::ScannedText> meanings;
  meanings.reserve(count);
  for (const Sense& sense : senses) {
    for (const std::string& meaning : sense.meanings) meanings.emplace_back(meaning, true);
  }
  EntryScans scans;
  scans.expansions = detail::expand_texts(headword, meanings, dict);
  scans.links = detail::link_texts(headword, meanings, dict);
  return scans;
}

}  // namespace qm
