/*
 * Maps an inflected form to its base words in two steps. The inflection fst gives a value whose
 * low 32 bits are either one base id or, with MULTI_FLAG set, the index of an id list in the multi
 * body; a base id is a position in the ordered key list of the glosses fst. load() builds that key
 * list, and base_ids() checks ids against its size, so bases() and the two searches built on it
 * can index the list without checks of their own.
 */
#include "dictionary/morphology.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "base/bytes.h"
#include "base/utf8.h"
#include "format/multi_bin.h"
#include "fst/stream.h"

namespace qm {

Result<Morphology> Morphology::load(std::span<const std::uint8_t> fst_bytes,
                                    std::span<const std::uint8_t> multi_bytes,
                                    const Glosses& glosses) {
  auto fst = fst::Fst::open(fst_bytes);
  if (!fst) return fail("invalid inflections.fst: " + std::string(fst.error().message()));

  QM_TRY(auto multi, parse_multi_header(multi_bytes), "parsing inflections-multi.bin");

  Morphology morphology;
  morphology.fst_ = *fst;
  morphology.multi_offsets_ = std::move(multi.offsets);
  // The header parse has to come first, as it refuses input shorter than the header that is cut
  // off here. The body is a view, so multi_bytes must outlive the Morphology.
  morphology.multi_body_ = multi_bytes.subspan(MULTI_HEADER_LEN);

  // Every key in order, each checked as UTF-8 as the walk writes it; the
  // walk stops at the first that is not, and check() tells why.
  morphology.headwords_ = fst::KeyList::of(glosses.fst());
  const fst::KeyList::End end = morphology.headwords_.end();
  if (end == fst::KeyList::End::NotUtf8) {
    QM_TRY(std::ignore, utf8::check(morphology.headwords_.back()), "non-utf8 word in glosses.fst");
  }
  if (end == fst::KeyList::End::TooLarge) return fail("headword list of glosses.fst exceeds 4 GiB");
  return morphology;
}

std::size_t Morphology::headword_count() const { return headwords_.size(); }

std::string_view Morphology::headword(std::uint32_t id) const { return headwords_[id]; }

std::uint32_t Morphology::BaseIds::operator[](std::size_t i) const {
  if (!multi_) return single_;
  // Ids are packed four bytes each, little-endian: in the list {2, 0} the id 0 is read from offset
  // 4.
  return load_le_u32(bytes_.data() + 4 * i);
}

Result<Morphology::BaseIds> Morphology::base_ids(std::uint32_t v) const {
  const std::size_t count = headword_count();
  BaseIds ids;
  if ((v & MULTI_FLAG) == 0) {
    if (v >= count) return fail("base id " + std::to_string(v) + " out of range");
    ids.single_ = v;
    return ids;
  }
  QM_TRY(ids.bytes_, multi_entry_id_bytes(multi_body_, multi_offsets_, v & ~MULTI_FLAG));
  ids.multi_ = true;
  // The whole list is checked before it is handed out, so one bad id refuses it all: with three
  // headwords {0, 3, 1} fails at 3.
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] >= count) return fail("multi base id " + std::to_string(ids[i]) + " out of range");
  }
  return ids;
}

Result<std::vector<std::string_view>> Morphology::bases(std::uint32_t v) const {
  QM_TRY(const BaseIds ids, base_ids(v));
  std::vector<std::string_view> words;
  words.reserve(ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) words.push_back(headword(ids[i]));
  return words;
}

// An unknown form, a value that does not decode and an empty list all give an empty result; a
// caller that needs the reason calls bases().
std::vector<std::string_view> Morphology::bases_of(std::string_view form) const {
  const auto value = fst_.get(form);
  if (!value) return {};
  auto words = bases(static_cast<std::uint32_t>(*value));
  if (!words) return {};
  return std::move(*words);
}

std::vector<InflectionRow> Morphology::prefix_search(std::string_view query, std::size_t limit) const {
  std::vector<InflectionRow> rows;
  // A limit of 0 must return here: the loop compares the row count with the limit after a push, so
  // it would not stop at 0.
  if (query.empty() || limit == 0) return rows;
  rows.reserve(std::min<std::size_t>(limit, fst_.key_count));
  auto stream = fst::FstStream::prefixed(fst_.view(), query);
  while (auto item = stream.next()) {
    if (!utf8::is_valid(item->first)) continue;
    auto words = bases(static_cast<std::uint32_t>(item->second));
    if (!words || words->empty()) continue;
    rows.push_back(InflectionRow{std::string(item->first), std::move(*words)});
    // Rows are counted, not keys visited, so skipped keys do not use up the limit.
    if (rows.size() == limit) break;
  }
  return rows;
}

}  // namespace qm
