// The documents viewer's state: the four compiled-in documents, in the order
// the viewer shows them, and the one open with its scroll offset.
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

// The open documents viewer.
struct LegalView {
  std::uint16_t scroll = 0;
  LegalDoc doc = LegalDoc::License;
  bool operator==(const LegalView&) const = default;
};

}  // namespace qm
