// The compiled-in documents and their wrapping for the documents viewer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/legal_view.h"
#include "ui/frame.h"
#include "ui/rect.h"

namespace qm::legal {

struct Document {
  std::string_view title;       // shown in the two wider title variants
  std::string_view short_name;  // shown in the narrowest one
  std::string_view body;        // plain text, "\n" after every line
};

// Indexed by LegalDoc.
extern const std::array<Document, LEGAL_DOC_COUNT> DOCUMENTS;

// DOCUMENTS[doc]; a value outside the four reads as License.
const Document& document(LegalDoc doc);

// The viewer's title variants, longest first. "{}" stands for the document's
// title in the first two and for its short name in the last.
inline constexpr std::array<std::string_view, 3> DOCUMENT_TITLES = {
    " {}  \u00b7  Tab: next document  \u00b7  Esc: close ",
    " {}  \u00b7  Tab  \u00b7  Esc ",
    " {} ",
};

// DOCUMENT_TITLES filled in for one document, in the same order.
std::array<std::string, 3> document_titles(const Document& doc);

// The text wrapped to `width` columns (1 when width is 0), one string per
// screen line. Lengths are counted in Unicode scalar values. A line's leading
// white space is kept as its indent, on every line it wraps to, when it
// leaves at least two columns; words longer than a line are cut.
std::vector<std::string> wrap(std::string_view text, std::uint16_t width);

// The width a document is wrapped to inside a bordered area: 0 when the area
// is less than 2 cells wide or high, else its width less the two borders.
std::uint16_t wrap_width(ui::Rect area);

// The scroll offset clamped so that the last of `line_count` wrapped lines
// can reach the bottom inner row of the area and no further; in an area less
// than 2 cells wide or high the limit is the number of lines.
std::uint16_t clamp_scroll(std::uint16_t scroll, std::size_t line_count, ui::Rect area);

// Draws the document view.doc into area, bordered and titled by the variant
// of DOCUMENT_TITLES that fits, from line view.scroll on; the scroll is first
// clamped with clamp_scroll and stored back.
void draw(ui::Frame& frame, LegalView& view, ui::Rect area);

}  // namespace qm::legal
