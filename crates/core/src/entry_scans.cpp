// The expansions and the links of one entry, from one cut of its meanings.
#include "core/expand.h"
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
  scans.expansions.reserve(meanings.size());
  scans.links.reserve(meanings.size());
  // Each scan has a seen set of its own that holds the headword at first.
  SeenSet expanded{std::string(headword)};
  const std::vector<std::string_view> outside = detail::with_space(std::span(&headword, 1));
  for (detail::ScannedText& meaning : meanings) {
    scans.expansions.push_back(detail::expand(meaning, 1, expanded, outside, dict));
  }
  const SeenSet linked{std::string(headword)};
  for (detail::ScannedText& meaning : meanings) scans.links.push_back(detail::find_links(meaning, linked, dict));
  return scans;
}

}  // namespace qm
