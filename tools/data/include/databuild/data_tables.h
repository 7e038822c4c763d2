// The intermediate tables of the data build: the headwords with their
// senses (glosses.tsv) and the (form, headword) pairs (forms.tsv), as the
// Python half writes them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "format/writers.h"

namespace qm::databuild {

struct GlossTable {
  std::vector<std::string> pos_names;
  std::vector<std::string> headwords;                // strictly ascending bytes
  std::vector<std::vector<StoredSense>> senses;      // one list per headword
};

// An inflected form and the base id (headword position) it belongs to.
struct FormPair {
  std::string_view form;
  std::uint32_t base = 0;
  friend bool operator==(const FormPair&, const FormPair&) = default;
};

// Line 1: "pos" and the names; then per headword: headword, sense count, and
// per sense its pos index, meaning count and meanings, all tab-separated.
Result<GlossTable> parse_glosses_tsv(std::string_view text);

// Lines "form TAB headword"; each headword must be one of the table's. The
// forms are views of text.
Result<std::vector<FormPair>> parse_forms_tsv(std::string_view text, const GlossTable& table);

}  // namespace qm::databuild
