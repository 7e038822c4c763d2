// Drawing one whole frame from App: the documents viewer, the full-screen
// entry under the search box, or the normal layout of search box, matches
// list, inflections list and entry pane. The panes drawn are recorded in
// ViewState for the pointer hit tests.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/app.h"
#include "ui/frame.h"
#include "ui/rect.h"
#include "ui/style.h"
#include "ui/text.h"
#include "view/view_state.h"

namespace qm::view {

// Title variants, longest first. The header's "{}" are the key counts of
// glosses.fst and inflections.fst (the third variant: glosses.fst only).
inline constexpr std::array<std::string_view, 4> HEADER_TITLES = {
    " quillmoor {} \u00b7 {} \u00b7 ctrl+l: legal ",
    " quillmoor {} \u00b7 {} ",
    " qmr {} ",
    " qmr ",
};
// The first title of the two lists is a hint, shown only with an empty query.
inline constexpr std::array<std::string_view, 2> MATCHES_TITLES = {
    " matches (type to search, Tab to switch) ",
    " matches ",
};
inline constexpr std::array<std::string_view, 3> INFLECTIONS_TITLES = {
    " inflections (type to search, Tab to switch) ",
    " inflections ",
    " infl ",
};
inline constexpr std::array<std::string_view, 3> ENTRY_TITLES = {
    " entry (ctrl+f or click here to fullscreen) ",
    " entry (click here to fullscreen) ",
    " entry ",
};
inline constexpr std::array<std::string_view, 3> FULLSCREEN_ENTRY_TITLES = {
    " entry (ctrl+f, click here, enter, or type to return) ",
    " entry (click here to return) ",
    " entry ",
};

inline constexpr ui::Color NO_MATCH_COLOR = ui::Color::Red;
inline constexpr ui::Style FOCUSED_BORDER = ui::fg(ui::Color::Cyan);
inline constexpr ui::Style UNFOCUSED_BORDER = ui::fg(ui::Color::DarkGray);
inline constexpr ui::Style INFLECTION_ARROW_STYLE = ui::fg(ui::Color::DarkGray);
inline constexpr ui::Color BASE_WORD_COLOR = ui::Color::Cyan;
inline constexpr std::string_view INFLECTION_ARROW = "  ~> ";
inline constexpr std::string_view HIGHLIGHT_SYMBOL = "> ";
// The search box's one line; "{}" is the query.
inline constexpr std::string_view SEARCH_PROMPT = "> {}";
// The full-screen split: exactly this many rows for the search box at the
// top, the rest (possibly none) for the entry pane.
inline constexpr std::uint16_t FULLSCREEN_SPLIT = 3;

// HEADER_TITLES with the two key counts filled in.
std::array<std::string, 4> header_titles(std::uint64_t glosses_keys, std::uint64_t inflections_keys);

// Draws the whole frame and records its panes in view. Writes back the
// clamped App.entry_scroll (or LegalView.scroll) of the pane it draws.
void render(ui::Frame& frame, App& app, ViewState& view);

// The search box: "> " and the query, red while App.no_match is set.
void draw_search(ui::Frame& frame, const App& app, ui::Rect rect, std::span<const std::string> header_titles);

// A bordered list, cyan when focused, else dark grey, with `selected`
// marked by HIGHLIGHT_SYMBOL and laid over with highlight.
void draw_list(ui::Frame& frame, std::vector<ui::Line> items, std::string_view title, ui::Rect rect, bool focused,
               std::uint32_t selected, ui::Style highlight);

// The entry pane: rebuilds the cached entry text when App.generation or the
// wrap width changed, clamps App.entry_scroll so the last line can reach the
// bottom inner row and no further, and draws the lines from there.
void draw_entry(ui::Frame& frame, App& app, ViewState& view, ui::Rect rect,
                std::span<const std::string_view> titles);

}  // namespace qm::view
