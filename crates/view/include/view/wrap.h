// Wrapping one text of the entry pane into lines: a prefix on the first
// line, an indent as wide on the others, words packed greedily and never
// broken, and the words of cross-reference links underlined and recorded as
// clickable column ranges.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dictionary/links.h"
#include "ui/style.h"
#include "ui/text.h"

namespace qm::view {

// One clickable run of one drawn line. Columns count scalar values from the
// first column inside the entry pane's left border, the prefix included;
// end is exclusive.
struct LinkSpan {
  std::uint16_t start = 0;
  std::uint16_t end = 0;
  std::string target;
  bool operator==(const LinkSpan&) const = default;
};

// The run of linked words being built during one wrap.
struct PendingLink {
  std::string text;  // the words of the run joined by single spaces
  std::string target;
  std::uint16_t start = 0;
};

// One drawn line and its clickable runs, left to right.
struct WrappedLine {
  ui::Line line;
  std::vector<LinkSpan> links;
  bool operator==(const WrappedLine&) const = default;
};

// Wraps text into lines of at most `width` columns (a word longer than that
// stays whole on a line of its own). Words inside a Link (byte offsets into
// text) are drawn in style plus underlined and give LinkSpans; consecutive
// linked words with the same target form one run, the space between them
// included. A word that a Link covers only in part (punctuation left outside
// a phrase's span) is linked for the characters inside the span only.
// Always gives at least one line.
std::vector<WrappedLine> wrap_linked(std::string_view prefix, std::string_view text,
                                     std::span<const Link> links, ui::Style style, std::uint16_t width);

// wrap_linked without links, keeping the lines alone.
std::vector<ui::Line> wrap_plain(std::string_view prefix, std::string_view text, ui::Style style,
                                 std::uint16_t width);

// Closes the pending run, if any: its text goes onto the line as one span in
// link_style and its LinkSpan onto links.
void flush_link(std::optional<PendingLink>& pending, ui::Style link_style, ui::Line& line,
                std::vector<LinkSpan>& links);

}  // namespace qm::view
