#include "dictionary/morphology.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

#include "base/bytes.h"
#include "base/utf8.h"
#include "format/multi_bin.h"
#include "fst/stream.h"
#include "pages.h"

namespace qm {

namespace {

// The headword list is a hint-sized reservation only: a corrupt key count
// must not reserve more than the map's bytes could plausibly describe.
std::size_t headword_reservation(const fst::Fst& fst) {
  return std::min<std::size_t>(fst.key_count, fst.data.size());
}

// Room for the headwords' bytes, reserved once: shared prefixes and suffixes
// make a map's keys add up to about its own size (1 to 1.3 times over the
// dictionary's files), so twice the size nearly always holds them without a
// second allocation and a copy. Bounded by the map's bytes whatever its key
// count says; the part never written takes no memory in large allocations.
std::size_t headword_bytes_reservation(const fst::Fst& fst) { return 2 * fst.data.size(); }

}  // namespace

Result<Morphology> Morphology::load(std::span<const std::uint8_t> fst_bytes,
                                    std::span<const std::uint8_t> multi_bytes,
                                    const Glosses& glosses) {
  auto fst = fst::Fst::open(fst_bytes);
  if (!fst) return fail("invalid inflections.fst: " + std::string(fst.error().message()));

  QM_TRY(auto multi, parse_multi_header(multi_bytes), "parsing inflections-multi.bin");

  Morphology morphology;
  morphology.fst_ = *fst;
  morphology.multi_offsets_ = std::move(multi.offsets);
  morphology.multi_body_ = multi_bytes.subspan(MULTI_HEADER_LEN);

  // A small map can hold far more keys than memory: 40 nodes of the two
  // transitions a and b to the node below hold 2^40 keys. When the list
  // cannot grow, the load fails.
  try {
    QM_TRY(morphology.build_headword_list(glosses.fst()));
  } catch (const std::bad_alloc&) {
    return fail("headword list of glosses.fst does not fit in memory");
  } catch (const std::length_error&) {
    return fail("headword list of glosses.fst does not fit in memory");
  }
  return morphology;
}

Result<void> Morphology::build_headword_list(const fst::Fst& glosses_fst) {
  auto& chars = headword_chars_;
  auto& offsets = headword_offsets_;
  offsets.reserve(headword_reservation(glosses_fst) + 1);
  chars.reserve(headword_bytes_reservation(glosses_fst));
  // Both fill from the start; the keys' bytes come to about the map's size.
  detail::prepare_pages(offsets.data(), offsets.capacity() * sizeof(std::uint32_t),
                        offsets.capacity() * sizeof(std::uint32_t), false);
  detail::prepare_pages(chars.data(), chars.capacity(), glosses_fst.data.size(), false);
  auto stream = fst::FstStream::all(glosses_fst.view());
  while (auto item = stream.next()) {
    // Sorted keys share their first bytes with the key before, checked already.
    QM_TRY(const std::string_view key, utf8::check_after_shared(item->first, stream.kept()),
           "non-utf8 word in glosses.fst");
    if (key.size() > std::numeric_limits<std::uint32_t>::max() - chars.size()) {
      return fail("headword list of glosses.fst exceeds 4 GiB");
    }
    chars.insert(chars.end(), key.begin(), key.end());
    offsets.push_back(static_cast<std::uint32_t>(chars.size()));
  }
  // The headword bytes keep their spare room: giving it back would copy
  // them all. The offsets were reserved for the stated key count, exact for
  // a sound map.
  offsets.shrink_to_fit();
  return {};
}

std::size_t Morphology::headword_count() const { return headword_offsets_.size() - 1; }

std::string_view Morphology::headword(std::uint32_t id) const {
  const std::uint32_t start = headword_offsets_[id];
  return {headword_chars_.data() + start, headword_offsets_[id + 1] - start};
}

std::uint32_t Morphology::BaseIds::operator[](std::size_t i) const {
  if (!multi_) return single_;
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

std::vector<std::string_view> Morphology::bases_of(std::string_view form) const {
  const auto value = fst_.get(form);
  if (!value) return {};
  auto words = bases(static_cast<std::uint32_t>(*value));
  if (!words) return {};
  return std::move(*words);
}

std::vector<InflectionRow> Morphology::prefix_search(std::string_view query, std::size_t limit) const {
  std::vector<InflectionRow> rows;
  if (query.empty() || limit == 0) return rows;
  rows.reserve(std::min<std::size_t>(limit, fst_.key_count));
  auto stream = fst::FstStream::prefixed(fst_.view(), query);
  while (auto item = stream.next()) {
    if (!utf8::is_valid(item->first)) continue;
    auto words = bases(static_cast<std::uint32_t>(item->second));
    if (!words || words->empty()) continue;
    rows.push_back(InflectionRow{std::string(item->first), std::move(*words)});
    if (rows.size() == limit) break;
  }
  return rows;
}

}  // namespace qm
