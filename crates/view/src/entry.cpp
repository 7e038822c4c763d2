/*
 * Builds the entry pane's text as drawn lines, each paired with the clickable link runs on it.
 * entry_lines picks what to show from the app state and hands an entry to entry_text, which lays
 * out headword, senses and meanings and calls push_expansion for the blocks under a meaning. Apart
 * from the placeholder, lines are added through push_line, which keeps lines and links the same
 * length. Nothing is stored between calls, so the caller decides when to rebuild.
 */
#include <string>
#include <utility>

#include "state/app.h"
#include "view/entry.h"

namespace qm::view {

namespace {

constexpr ui::Style MUTED = ui::fg(MUTED_COLOR);

void push_line(EntryLines& out, ui::Line line, std::vector<LinkSpan> links = {}) {
  out.lines.push_back(std::move(line));
  out.links.push_back(std::move(links));
}

void push_plain(EntryLines& out, std::string_view prefix, std::string_view text, ui::Style style,
                std::uint16_t width) {
  for (ui::Line& line : wrap_plain(prefix, text, style, width)) push_line(out, std::move(line));
}

std::string_view indent_of(std::uint8_t level) { return EXPANSION_INDENTS[level >= 2 ? 1 : 0]; }

}  // namespace

std::string header_prefix(std::uint8_t level, bool with_base) {
  std::string prefix(indent_of(level));
  // A header with a base word starts one column further right: at level 1 the arrow follows 3
  // spaces instead of 2.
  if (with_base) prefix += ' ';
  prefix += EXPANSION_ARROW;
  return prefix;
}

std::string expansion_meaning_prefix(std::uint8_t level) {
  std::string prefix(indent_of(level));
  prefix += "    ";
  prefix += MEANING_BULLET;
  return prefix;
}

std::string expansion_header(const Expansion& expansion) {
  std::string text = expansion.phrase;
  if (expansion.base) {
    text += " -> ";
    text += *expansion.base;
  }
  const auto& senses = expansion.entry.senses;
  // Only the first sense supplies the part of speech, as in "talon -> talo (noun)".
  if (!senses.empty() && !senses.front().pos.empty()) {
    text += " (";
    text += senses.front().pos;
    text += ')';
  }
  return text;
}

void push_expansion(EntryLines& out, const Expansion& expansion, std::uint8_t level, bool dimmed,
                    std::uint16_t width) {
  ui::Style style = MUTED;
  // Level 2 differs from level 1 by this modifier alone, and a dimmed entry drops even that,
  // leaving one uniform style.
  if (level >= 2 && !dimmed) style = style.add(NESTED_MODIFIER);
  push_plain(out, header_prefix(level, expansion.base.has_value()), expansion_header(expansion), style, width);
  const std::string meaning_prefix = expansion_meaning_prefix(level);
  const auto& senses = expansion.entry.senses;
  for (std::size_t i = 0; i < senses.size(); ++i) {
    for (const std::string& meaning : senses[i].meanings) push_plain(out, meaning_prefix, meaning, style, width);
    // nested is indexed by sense, not by meaning, so its blocks follow all the meanings of sense
    // i. Only level 1 descends, which ends the recursion at level 2.
    if (level == 1 && i < expansion.nested.size()) {
      for (const Expansion& nested : expansion.nested[i]) push_expansion(out, nested, 2, dimmed, width);
    }
  }
}

EntryLines entry_text(std::string_view headword, std::span<const Sense> senses,
                      std::span<const std::vector<Expansion>> expansions,
                      std::span<const std::vector<Link>> links, bool dimmed, std::uint16_t width) {
  const ui::Style headword_style = dimmed ? MUTED : HEADWORD_STYLE;
  const ui::Style pos_style = dimmed ? MUTED : POS_STYLE;
  const ui::Style meaning_style = dimmed ? MUTED : ui::Style{};

  EntryLines out;
  push_line(out, ui::Line::raw(std::string(headword), headword_style));
  push_line(out, ui::Line{});
  // Counts meanings across all senses, because expansions and links are indexed that way: with two
  // senses of one meaning each, the second sense's meaning is m = 1.
  std::size_t m = 0;
  for (std::size_t s = 0; s < senses.size(); ++s) {
    if (s > 0) push_line(out, ui::Line{});
    if (!senses[s].pos.empty()) push_line(out, ui::Line::raw("(" + senses[s].pos + ")", pos_style));
    for (const std::string& meaning : senses[s].meanings) {
      const std::span<const Link> meaning_links = m < links.size() ? std::span<const Link>(links[m]) : std::span<const Link>{};
      for (WrappedLine& w : wrap_linked(MEANING_BULLET, meaning, meaning_links, meaning_style, width)) {
        push_line(out, std::move(w.line), std::move(w.links));
      }
      if (m < expansions.size()) {
        for (const Expansion& expansion : expansions[m]) push_expansion(out, expansion, 1, dimmed, width);
      }
      ++m;
    }
  }
  return out;
}

EntryLines entry_lines(const App& app, std::uint16_t width) {
  if (app.entry) {
    return entry_text(app.word ? std::string_view(*app.word) : std::string_view{}, app.entry->senses,
                      app.expansions, app.links, false, width);
  }
  // The previous entry is passed without links, so its dimmed text has nothing to click.
  if (app.prev_word && app.prev_entry) {
    return entry_text(*app.prev_word, app.prev_entry->senses, app.prev_expansions, {}, true, width);
  }
  std::string_view placeholder = PLACEHOLDER_NO_ENTRY;
  if (app.query.empty()) {
    placeholder = PLACEHOLDER_EMPTY_QUERY;
  } else if (app.matches.empty()) {
    placeholder = PLACEHOLDER_NO_MATCHES;
  }
  EntryLines out;
  // links stays empty here, so it must not be indexed by line without a size check.
  out.lines.push_back(ui::Line::raw(std::string(placeholder), MUTED));
  return out;
}

}  // namespace qm::view
