/*
 * Holds the table of built-in documents, looks one up by its enum value and fills its names into
 * the viewer's title patterns.
 */
#include <cstddef>

#include "view/legal.h"
#include "legal_bodies.h"  // generated from the files in docs/

namespace qm::legal {

// The order must follow LegalDoc, and License must stay first because document falls back to index
// 0.
const std::array<Document, LEGAL_DOC_COUNT> DOCUMENTS = {{
    {"Quillmoor License Agreement", "License", bodies::LICENSE},
    {"Privacy Policy", "Privacy", bodies::PRIVACY},
    {"Attribution and Data Sources", "Sources", bodies::SOURCES},
    {"Verifying Your Download", "Verify", bodies::VERIFY},
}};

const Document& document(LegalDoc doc) {
  const auto index = static_cast<std::size_t>(doc);
  return DOCUMENTS[index < DOCUMENTS.size() ? index : 0];
}

std::array<std::string, 3> document_titles(const Document& doc) {
  std::array<std::string, 3> titles;
  for (std::size_t i = 0; i < titles.size(); ++i) {
    const std::string_view pattern = DOCUMENT_TITLES[i];
    const std::string_view name = i + 1 < titles.size() ? doc.title : doc.short_name;
    const std::size_t hole = pattern.find("{}");
    titles[i].reserve(pattern.size() + name.size());
    // Each pattern must contain "{}"; hole + 2 skips those two characters.
    titles[i].append(pattern.substr(0, hole)).append(name).append(pattern.substr(hole + 2));
  }
  return titles;
}

}  // namespace qm::legal
