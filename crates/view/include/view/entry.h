// The content of the entry pane: the shown (or dimmed previous) entry with
// its part-of-speech groups, meanings, links and nested expansion blocks, or
// a one-line placeholder.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "dictionary/expansions.h"
#include "dictionary/links.h"
#include "ui/style.h"
#include "ui/text.h"
#include "view/wrap.h"

namespace qm {
class App;
}

namespace qm::view {

// The entry pane's lines, top to bottom, and one LinkSpan list per line
// (links is empty for a placeholder).
struct EntryLines {
  std::vector<ui::Line> lines;
  std::vector<std::vector<LinkSpan>> links;
  bool operator==(const EntryLines&) const = default;
};

inline constexpr ui::Style HEADWORD_STYLE = ui::fg(ui::Color::Cyan).add(ui::Modifier::Bold);
inline constexpr ui::Style POS_STYLE = ui::fg(ui::Color::Yellow);
inline constexpr ui::Modifier LINK_MODIFIER = ui::Modifier::Underlined;
inline constexpr ui::Color MUTED_COLOR = ui::Color::DarkGray;
inline constexpr ui::Modifier NESTED_MODIFIER = ui::Modifier::Dim;

inline constexpr std::string_view PLACEHOLDER_EMPTY_QUERY = "(type to search, Tab to switch)";
inline constexpr std::string_view PLACEHOLDER_NO_MATCHES = "(no matches)";
inline constexpr std::string_view PLACEHOLDER_NO_ENTRY = "(no entry)";

inline constexpr std::string_view MEANING_BULLET = "- ";
inline constexpr std::string_view EXPANSION_ARROW = "~> ";
// The indents of expansion blocks, level 1 and level 2. A header is the
// indent and the arrow (one space more before the arrow when the phrase was
// reached through a base word); a meaning line adds four spaces and the
// bullet to the indent.
inline constexpr std::array<std::string_view, 2> EXPANSION_INDENTS = {"  ", "      "};

// The prefixes of an expansion block at level 1 or 2.
std::string header_prefix(std::uint8_t level, bool with_base);
std::string expansion_meaning_prefix(std::uint8_t level);
// "phrase", "phrase -> base", then " (pos)" of the first sense when it has one.
std::string expansion_header(const Expansion& expansion);

// The content for the App's state at the given inner width.
EntryLines entry_lines(const App& app, std::uint16_t width);

// An entry's lines: headword, an empty line, then each sense (after an empty
// line from the second on) with its "(pos)" line and its meanings, each
// followed by its expansion blocks. expansions and links hold one list per
// meaning, sense after sense; missing lists contribute nothing. A dimmed
// entry is drawn dark grey throughout.
EntryLines entry_text(std::string_view headword, std::span<const Sense> senses,
                      std::span<const std::vector<Expansion>> expansions,
                      std::span<const std::vector<Link>> links, bool dimmed, std::uint16_t width);

// Appends one expansion block at level 1 or 2 and, at level 1, the blocks
// nested under each of its senses.
void push_expansion(EntryLines& out, const Expansion& expansion, std::uint8_t level, bool dimmed,
                    std::uint16_t width);

}  // namespace qm::view
