/*
 * Turns mouse positions into list rows, divider drags and actions, using the pane areas kept in
 * the view, so positions are judged against the recorded layout. A press must find a divider
 * before a drag can move it, while a click only returns an action and changes nothing itself.
 */
#include "view/view_state.h"

#include "ui/list.h"

namespace qm::view {

// The result counts from the first cell inside the border: for a pane at 10,5 of size 4x3, the
// point 11,6 gives 0,0 and the border cell 10,6 gives nothing.
std::optional<Point> inner_point(ui::Rect r, std::uint16_t column, std::uint16_t row) {
  // Without this a zero width at x 0 would wrap the unsigned right bound to a huge number and
  // accept columns outside the pane.
  if (r.width < 2 || r.height < 2) return std::nullopt;
  const unsigned c = column;
  const unsigned w = row;
  if (r.x + 1u <= c && c < unsigned{r.x} + r.width - 1u && r.y + 1u <= w && w < unsigned{r.y} + r.height - 1u) {
    return Point{static_cast<std::uint16_t>(c - r.x - 1u), static_cast<std::uint16_t>(w - r.y - 1u)};
  }
  return std::nullopt;
}

std::optional<std::uint32_t> list_row_at(ui::Rect r, std::uint16_t column, std::uint16_t row,
                                         std::uint32_t first, std::uint32_t count) {
  const auto p = inner_point(r, column, row);
  if (!p) return std::nullopt;
  // With first 10 and count 12, rows 0 and 1 give items 10 and 11; row 2 is blank space and gives
  // nothing.
  const std::uint64_t i = std::uint64_t{first} + p->row;
  if (i < count) return static_cast<std::uint32_t>(i);
  return std::nullopt;
}

// Must agree with the drawn list, or a click would select a different item from the one under the
// pointer.
std::uint32_t first_shown(ui::Rect r, std::uint32_t selected, std::uint32_t count) {
  // As draw_list has the list widget draw the pane: from the top, inside the border.
  const ui::ListState state{selected, 0};
  return static_cast<std::uint32_t>(ui::list_offset(state, count, r.inner().height));
}

bool ViewState::press_divider(const App& app, std::uint16_t column, std::uint16_t row) {
  if (app.fullscreen || app.legal) {
    drag.reset();
    return false;
  }
  // A press that misses also replaces any earlier drag with none.
  drag = app.layout.divider_at(frame_area, app.has_inflections(), column, row);
  return drag.has_value();
}

bool ViewState::drag_divider(App& app, std::uint16_t column, std::uint16_t row) {
  if (app.fullscreen || app.legal) {
    drag.reset();
    return false;
  }
  if (!drag) return false;
  app.layout.drag(frame_area, app.has_inflections(), *drag, column, row);
  return true;
}

std::optional<Action> ViewState::click(const App& app, std::uint16_t column, std::uint16_t row) const {
  const auto matches = static_cast<std::uint32_t>(app.matches.size());
  if (auto i = list_row_at(matches_area, column, row, first_shown(matches_area, app.selected[0], matches), matches)) {
    return Action{Action::SelectMatch{*i}};
  }
  if (inflections_area) {
    const auto count = static_cast<std::uint32_t>(app.inflections.size());
    if (auto i = list_row_at(*inflections_area, column, row, first_shown(*inflections_area, app.selected[1], count),
                             count)) {
      return Action{Action::SelectInflection{*i}};
    }
  }
  if (auto p = inner_point(entry_area, column, row)) {
    const std::uint64_t line = std::uint64_t{p->row} + app.entry_scroll;
    const auto& links = entry_cache.lines.links;
    if (line < links.size()) {
      for (const LinkSpan& span : links[line]) {
        if (span.start <= p->column && p->column < span.end) return Action{Action::SetQuery{span.target}};
      }
    }
  }
  // This is the top border, which inner_point rejects, so no link competes with it.
  if (entry_area.height != 0 && row == entry_area.y && entry_area.contains(column, row)) {
    return Action{Action::ToggleFullscreen{}};
  }
  // Reached for borders and the blank rows below the last item: the pane takes the focus and the
  // selection stays.
  if (matches_area.contains(column, row)) return Action{Action::Focus{Focus::Matches}};
  if (inflections_area && inflections_area->contains(column, row)) return Action{Action::Focus{Focus::Inflections}};
  return std::nullopt;
}

}  // namespace qm::view
