// The inflection index: inflections.fst (form -> base id or multi entry),
// inflections-multi.bin and the headword list in glosses.fst key order.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "dictionary/glosses.h"
#include "fst/fst.h"
#include "fst/key_list.h"

namespace qm {

struct InflectionRow {
  std::string form;
  std::vector<std::string_view> bases;  // views of the headword list; never empty
  bool operator==(const InflectionRow&) const = default;
};

class Morphology {
 public:
  // Both byte strings are borrowed and must outlive the Morphology; of the
  // Glosses only its map is read, and only during the call.
  static Result<Morphology> load(std::span<const std::uint8_t> fst_bytes,
                                 std::span<const std::uint8_t> multi_bytes, const Glosses& glosses);

  // The base ids of a value, read in place: one id, or those of a multi
  // entry (4 bytes each, little-endian), every one checked to be in range.
  class BaseIds {
   public:
    std::size_t size() const { return multi_ ? bytes_.size() / 4 : 1; }
    std::uint32_t operator[](std::size_t i) const;

   private:
    friend class Morphology;
    std::uint32_t single_ = 0;
    bool multi_ = false;
    std::span<const std::uint8_t> bytes_;
  };

  // v: the low 32 bits of an inflections.fst value.
  Result<std::vector<std::string_view>> bases(std::uint32_t v) const;
  // The ids behind bases(v), with its errors, without copying them.
  Result<BaseIds> base_ids(std::uint32_t v) const;
  std::vector<std::string_view> bases_of(std::string_view form) const;
  std::vector<InflectionRow> prefix_search(std::string_view query, std::size_t limit) const;

  const fst::Fst& fst() const { return fst_; }
  // The headword list: every glosses.fst key in ascending byte order; a
  // base id is a position in it. headword(id) needs id < headword_count().
  std::size_t headword_count() const;
  std::string_view headword(std::uint32_t id) const;

 private:
  fst::Fst fst_;
  std::vector<std::uint32_t> multi_offsets_;
  std::span<const std::uint8_t> multi_body_;
  // The headword list: all keys back to back. Views stay valid across moves.
  fst::KeyList headwords_;
};

}  // namespace qm
