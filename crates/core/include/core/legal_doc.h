// The four compiled-in documents, in the order the documents viewer shows them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qm {

enum class LegalDoc : std::uint8_t { License = 0, Privacy = 1, Sources = 2, Verify = 3 };

inline constexpr std::size_t LEGAL_DOC_COUNT = 4;

// The document after this one; License follows Verify.
constexpr LegalDoc next(LegalDoc doc) {
  switch (doc) {
    case LegalDoc::License: return LegalDoc::Privacy;
    case LegalDoc::Privacy: return LegalDoc::Sources;
    case LegalDoc::Sources: return LegalDoc::Verify;
    case LegalDoc::Verify: break;
  }
  return LegalDoc::License;
}

}  // namespace qm
