// Choosing a pane's title from its variants, longest and most helpful first.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qm::view {

// Columns added to a title's length when it is tested against the pane width:
// the two corner cells of the top border.
inline constexpr std::uint16_t TITLE_MARGIN = 2;

// True when a title of this many scalar values plus TITLE_MARGIN fits in a
// pane `width` columns wide, borders included.
bool title_fits(std::size_t length, std::uint16_t width);

// The first title, in list order, that fits the width; the last one when none
// does; empty for an empty list. The result points into `titles`.
std::string_view pick_title(std::span<const std::string_view> titles, std::uint16_t width);
std::string_view pick_title(std::span<const std::string> titles, std::uint16_t width);

// As pick_title, but the first title (a hint) takes part only when show_hint
// is true.
std::string_view pick_hinted_title(std::span<const std::string_view> titles, bool show_hint,
                                   std::uint16_t width);
std::string_view pick_hinted_title(std::span<const std::string> titles, bool show_hint,
                                   std::uint16_t width);

}  // namespace qm::view
