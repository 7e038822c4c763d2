// The inflection index: inflections.fst (form -> base id or multi entry),
// inflections-multi.bin and the headword list in glosses.fst key order.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/glosses.h"
#include "format/error.h"
#include "fst/fst.h"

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

  // v: the low 32 bits of an inflections.fst value.
  Result<std::vector<std::string_view>> bases(std::uint32_t v) const;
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
  // The headword list, stored compactly: all keys back to back, and the
  // offset of each (plus one past the last). Views stay valid across moves.
  std::vector<char> headword_chars_;
  std::vector<std::uint32_t> headword_offsets_ = {0};
};

}  // namespace qm
