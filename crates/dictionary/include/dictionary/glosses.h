// The headword dictionary: glosses.fst (headword -> record offset), the
// part-of-speech names and the decompressed gloss records.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/pages.h"
#include "format/glosses_bin.h"
#include "fst/fst.h"

namespace qm {

inline constexpr std::size_t SEARCH_LIMIT = 100;

struct HeadwordRow {
  std::string word;
  std::uint64_t value = 0;
  bool operator==(const HeadwordRow&) const = default;
};

class Glosses {
 public:
  // Both byte strings are borrowed and must outlive the Glosses.
  static Result<Glosses> load(std::span<const std::uint8_t> fst_bytes,
                              std::span<const std::uint8_t> bin_bytes);

  std::optional<Entry> entry(std::string_view word) const;
  // The entry whose record a glosses.fst value points at (its low 32 bits are
  // the offset); what entry() gives once the exact lookup has been made.
  std::optional<Entry> entry_at(std::uint64_t value) const;
  // The number of senses of entry_at(value), none when that gives no entry;
  // checks the record without decoding it.
  std::optional<std::size_t> sense_count_at(std::uint64_t value) const;
  std::vector<HeadwordRow> prefix_search(std::string_view query, std::size_t limit) const;

  const fst::Fst& fst() const { return fst_; }
  const std::vector<std::string>& pos_names() const { return pos_names_; }
  // The decompressed gloss records; exactly the plain size of glosses.bin.
  std::span<const std::uint8_t> body() const { return {body_.get(), body_size_}; }

 private:
  fst::Fst fst_;
  std::vector<std::string> pos_names_;
  // Held without initialisation so that a large stated size costs nothing
  // before the frame is decompressed into it.
  Pages<std::uint8_t> body_;
  std::size_t body_size_ = 0;
};

}  // namespace qm
