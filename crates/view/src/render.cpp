/*
 * Paints a whole frame from the app and records the pane rectangles in the view. The frame takes
 * one of three forms, tried in order: the legal viewer alone, the search box over a full-screen
 * entry, or the search box and lists beside the entry. Rectangles are cleared before the form is
 * chosen, so a pane that is not drawn leaves none behind from an earlier frame. Drawing also
 * writes to its inputs: the entry's wrapped lines are cached in the view and its scroll offset is
 * clamped in the app.
 */
#include <algorithm>
#include <string>
#include <utility>

#include "ui/block.h"
#include "ui/list.h"
#include "ui/paragraph.h"
#include "ui/split.h"
#include "view/legal.h"
#include "view/render.h"
#include "view/titles.h"

namespace qm::view {

namespace {

// The pattern with each "{}" replaced by the next value, in order.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  auto value = values.begin();
  while (true) {
    const std::size_t hole = pattern.find("{}");
    // Stops at whichever runs out first, and the rest of the pattern is then copied as it is.
    // Inserted values are never searched, so a query containing "{}" appears literally.
    if (hole == std::string_view::npos || value == values.end()) break;
    out.append(pattern.substr(0, hole)).append(*value++);
    pattern.remove_prefix(hole + 2);
  }
  out.append(pattern);
  return out;
}

ui::Line inflection_row(const InflectionPair& pair) {
  ui::Line line;
  line.push(pair.form);
  // The arrow and the base word carry their own colours; the form has none, so it takes the row's
  // style.
  line.push(std::string(INFLECTION_ARROW), INFLECTION_ARROW_STYLE);
  line.push(pair.base, ui::fg(BASE_WORD_COLOR));
  return line;
}

// Only the focused list gets a reversed row. The other one keeps its selection symbol, which does
// not depend on this style.
ui::Style list_highlight(bool focused) { return focused ? ui::modifier(ui::Modifier::Reversed) : ui::Style{}; }

}  // namespace

std::array<std::string, 4> header_titles(std::uint64_t glosses_keys, std::uint64_t inflections_keys) {
  const std::string g = std::to_string(glosses_keys);
  const std::string i = std::to_string(inflections_keys);
  return {
      fill(HEADER_TITLES[0], {g, i}),
      fill(HEADER_TITLES[1], {g, i}),
      fill(HEADER_TITLES[2], {g}),
      std::string(HEADER_TITLES[3]),
  };
}

void draw_search(ui::Frame& frame, const App& app, ui::Rect rect, std::span<const std::string> header_titles) {
  // One style serves the border, the title and the prompt, so a query without matches turns all
  // three red.
  const ui::Style style = app.no_match ? ui::fg(NO_MATCH_COLOR) : ui::Style{};
  const ui::Block block{ui::Line::raw(std::string(pick_title(header_titles, rect.width)), style), style};
  ui::render_block(frame.buffer, rect, block);
  const ui::Line prompt = ui::Line::raw(fill(SEARCH_PROMPT, {app.query}), style);
  // The span points at the local prompt, which has to live until this call returns.
  ui::render_paragraph(frame.buffer, ui::Block::inner(rect), std::span<const ui::Line>(&prompt, 1), 0);
}

void draw_list(ui::Frame& frame, std::vector<ui::Line> items, std::string_view title, ui::Rect rect, bool focused,
               std::uint32_t selected, ui::Style highlight) {
  const ui::Style border = focused ? FOCUSED_BORDER : UNFOCUSED_BORDER;
  ui::render_block(frame.buffer, rect, ui::Block{ui::Line::raw(std::string(title), border), border});
  ui::ListState state;
  // An empty list has no selection, so no symbol or highlight appears on its first row.
  if (!items.empty()) state.selected = selected;
  const ui::List list{std::move(items), std::string(HIGHLIGHT_SYMBOL), highlight};
  ui::render_list(frame.buffer, ui::Block::inner(rect), list, state);
}

void draw_entry(ui::Frame& frame, App& app, ViewState& view, ui::Rect rect,
                std::span<const std::string_view> titles) {
  view.entry_area = rect;
  const bool small = rect.width < 2 || rect.height < 2;
  // Checked before subtracting, because a side below 2 would wrap round to a huge width in the
  // cast.
  const std::uint16_t wrap_width = small ? 0 : static_cast<std::uint16_t>(rect.width - 2);
  const std::pair key{app.generation, wrap_width};
  // Lines are rebuilt only when the generation or the inner width changes. Anything else that
  // alters the entry's text has to change the generation, or the old lines stay on screen.
  if (view.entry_cache.key != key) {
    view.entry_cache.lines = entry_lines(app, wrap_width);
    view.entry_cache.key = key;
  }
  const auto& lines = view.entry_cache.lines.lines;
  std::size_t bound = lines.size();
  if (!small) {
    // The last line may rise no higher than the bottom inner row: 14 lines in a pane of height 6
    // have 4 inner rows and a limit of 10.
    const std::size_t inner = rect.height - 2u;
    bound = bound > inner ? bound - inner : 0;
  }
  // Keeps the cast below in range for an entry of more than 65535 lines.
  bound = std::min<std::size_t>(bound, 65535);
  // Lowered in the app itself, so the next scroll step starts from the visible position and not
  // from a value past the end.
  if (app.entry_scroll > bound) app.entry_scroll = static_cast<std::uint16_t>(bound);

  ui::render_block(frame.buffer, rect, ui::Block{ui::Line::raw(std::string(pick_title(titles, rect.width))), {}});
  ui::render_paragraph(frame.buffer, ui::Block::inner(rect), lines, app.entry_scroll);
}

void render(ui::Frame& frame, App& app, ViewState& view) {
  const ui::Rect area = frame.area();
  view.matches_area = {};
  view.entry_area = {};
  view.inflections_area.reset();
  view.frame_area = area;

  // Returns with the pane rectangles still cleared; only the frame's own area has been recorded.
  if (app.legal) {
    legal::draw(frame, *app.legal, area);
    return;
  }

  const auto headers = header_titles(app.glosses.fst().key_count, app.morphology.fst().key_count);

  if (app.fullscreen) {
    const ui::VerticalSplit split = ui::split_top(area, FULLSCREEN_SPLIT);
    draw_search(frame, app, split.top, headers);
    draw_entry(frame, app, view, split.bottom, FULLSCREEN_ENTRY_TITLES);
    return;
  }

  const bool has_inflections = app.has_inflections();
  const layout::Columns columns = app.layout.columns(area);
  const layout::LeftPanes panes = app.layout.left_panes(columns.left, has_inflections);
  const bool show_hint = app.query.empty();

  draw_search(frame, app, panes.search, headers);

  std::vector<ui::Line> match_rows;
  match_rows.reserve(app.matches.size());
  for (const HeadwordRow& row : app.matches) match_rows.push_back(ui::Line::raw(row.word));
  const bool matches_focused = app.focus == Focus::Matches;
  // The title is picked from the pane's width, and the hinted forms are asked for only while the
  // query is empty.
  draw_list(frame, std::move(match_rows), pick_hinted_title(MATCHES_TITLES, show_hint, panes.matches.width),
            panes.matches, matches_focused, app.selected[0], list_highlight(matches_focused));
  view.matches_area = panes.matches;

  draw_entry(frame, app, view, columns.entry, ENTRY_TITLES);

  // Assigned whether or not the pane exists, so an absent pane stays an empty optional.
  view.inflections_area = panes.inflections;
  if (panes.inflections) {
    std::vector<ui::Line> rows;
    rows.reserve(app.inflections.size());
    for (const InflectionPair& pair : app.inflections) rows.push_back(inflection_row(pair));
    const bool focused = app.focus == Focus::Inflections;
    draw_list(frame, std::move(rows),
              pick_hinted_title(INFLECTIONS_TITLES, show_hint, panes.inflections->width), *panes.inflections,
              focused, app.selected[1], list_highlight(focused));
  }
}

}  // namespace qm::view
