/*
 * Checks how a pointer position becomes an action or a divider drag. The first tests call the
 * geometry helpers with hand-made rectangles; the later ones type a query, draw a frame and then
 * click at fixed cells. Drawing comes before the clicks because it records the pane rectangles in
 * the view and clamps the entry scroll. The clicks only return an action and the tests compare its
 * text, while a divider drag changes the app's layout directly.
 */
#include "view/view_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "view_fixture.h"

namespace qm::view {
namespace {

using testing::draw;
using testing::forty_words;
using testing::make_app;
using testing::small_dictionary;
using testing::type;

// The action as text, for comparisons: "none", "match 3", "link iso talo", ...
std::string show(const std::optional<Action>& action) {
  // An absent action gets its own word, so a click that hits nothing is told apart from one that
  // gives an action not listed here.
  if (!action) return "none";
  const auto& v = action->value;
  if (auto* a = std::get_if<Action::SelectMatch>(&v)) return "match " + std::to_string(a->index);
  if (auto* a = std::get_if<Action::SelectInflection>(&v)) return "inflection " + std::to_string(a->index);
  if (auto* a = std::get_if<Action::SetQuery>(&v)) return "link " + a->query;
  if (auto* a = std::get_if<Action::Focus>(&v)) return a->focus == Focus::Matches ? "focus matches" : "focus inflections";
  if (std::holds_alternative<Action::ToggleFullscreen>(v)) return "fullscreen";
  // Any other alternative ends up here, so a wrong kind of action shows as a text mismatch in the
  // failing case.
  return "other";
}

TEST(InnerPoint, Cases) {
  struct Case {
    ui::Rect r;
    std::uint16_t column, row;
    std::optional<Point> p;
  };
  // The right border is column 2 + 5 - 1 = 6 and the bottom border is row 3 + 4 - 1 = 6. Points on
  // a border are outside, and the result counts from the first inner cell, so 5,5 becomes 2,1.
  const ui::Rect r{2, 3, 5, 4};  // inside: columns 3..5, rows 4..5
  // The last three rectangles have no inside at all: one column wide, two by two with nothing but
  // border, and empty.
  for (const Case& c : {Case{r, 3, 4, Point{0, 0}}, Case{r, 5, 5, Point{2, 1}}, Case{r, 2, 4, std::nullopt},
                        Case{r, 6, 4, std::nullopt}, Case{r, 3, 3, std::nullopt}, Case{r, 3, 6, std::nullopt},
                        Case{r, 0, 0, std::nullopt}, Case{ui::Rect{0, 0, 1, 9}, 0, 1, std::nullopt},
                        Case{ui::Rect{0, 0, 2, 2}, 1, 1, std::nullopt}, Case{ui::Rect{}, 0, 0, std::nullopt}}) {
    SCOPED_TRACE(::testing::Message() << c.column << "," << c.row);
    EXPECT_EQ(inner_point(c.r, c.column, c.row), c.p);
  }
}

TEST(ListRowAt, FirstShownAndCount) {
  const ui::Rect r{0, 3, 20, 12};  // 10 inner rows, rows 4..13
  struct Case {
    std::uint32_t selected, count;
    std::uint16_t row;
    std::optional<std::uint32_t> item;
  };
  // With ten inner rows, selection 20 makes item 11 the first shown, so row 4 is item 11 and row
  // 13 is item 20. Selection 9 still fits the first page, and selection 10 moves it by one. Rows
  // below the last item give nothing, as row 7 does with three items.
  for (const Case& c : {Case{20, 40, 4, 11}, Case{20, 40, 13, 20}, Case{9, 40, 4, 0}, Case{10, 40, 4, 1},
                        Case{0, 3, 6, 2}, Case{0, 3, 7, std::nullopt}, Case{0, 0, 4, std::nullopt},
                        Case{20, 40, 3, std::nullopt},  // top border
                        Case{99, 12, 13, 11}}) {        // a selection past the end counts as the last row
    SCOPED_TRACE(::testing::Message() << c.selected << " of " << c.count << " row " << c.row);
    EXPECT_EQ(list_row_at(r, 5, c.row, first_shown(r, c.selected, c.count), c.count), c.item);
  }
  EXPECT_EQ(list_row_at(r, 0, 4, 0, 40), std::nullopt);  // left border
}

TEST(Click, NormalLayout) {
  auto app = make_app(small_dictionary());
  ViewState view;
  // The query gives two matches and three inflections, fewer than either pane has rows, so both
  // lists have empty rows to click.
  type(*app, "k");
  draw(*app, view, 80, 24);
  // matches {0,3,32,12} (2 rows), inflections {0,15,32,9} (3 rows), entry {32,0,48,24}.
  struct Case {
    std::uint16_t column, row;
    std::string action;
  };
  // In "- cat, not a (koira)." the link covers text columns 14 to 18, so 13 and 19 are the
  // brackets and give nothing. The entry text starts at screen column 33, after the border at 32.
  // A click on a list's border, title or empty rows moves the focus to that list.
  for (const Case& c : {Case{5, 4, "match 0"}, Case{5, 5, "match 1"}, Case{5, 6, "focus matches"},
                        Case{0, 8, "focus matches"}, Case{10, 3, "focus matches"},
                        Case{5, 17, "inflection 1"}, Case{5, 19, "focus inflections"},
                        Case{0, 23, "focus inflections"}, Case{79, 0, "fullscreen"}, Case{50, 0, "fullscreen"},
                        Case{33 + 14, 4, "link koira"}, Case{33 + 13, 4, "none"}, Case{33 + 19, 4, "none"},
                        Case{33 + 18, 12, "link iso talo"}, Case{33 + 22, 12, "none"},
                        Case{40, 20, "none"}, Case{10, 1, "none"}}) {
    SCOPED_TRACE(::testing::Message() << c.column << "," << c.row);
    EXPECT_EQ(show(view.click(*app, c.column, c.row)), c.action);
  }
}

TEST(Click, SelectionBelowTheFirstPage) {
  auto app = make_app(forty_words());
  ViewState view;
  type(*app, "w");
  app->apply(Action{Action::SelectMatch{20}});
  draw(*app, view, 40, 15);  // matches {0,3,16,12}: 10 inner rows
  // The selected item 20 is on the last inner row, so the first inner row shows 20 - 9 = 11.
  // Taking the row number alone as the index would give 0 here.
  EXPECT_EQ(show(view.click(*app, 3, 4)), "match 11");
  EXPECT_EQ(show(view.click(*app, 3, 13)), "match 20");
}

TEST(Click, EmptyInflectionsListTakesFocusClicks) {
  auto app = make_app(small_dictionary());
  ViewState view;
  type(*app, "iso");
  draw(*app, view, 80, 24);
  // The pane is there although this query has no inflection rows, and the click below relies on
  // that rectangle.
  ASSERT_TRUE(view.inflections_area);
  EXPECT_EQ(show(view.click(*app, 5, 16)), "focus inflections");
}

TEST(Click, FullscreenLinksFollowTheScroll) {
  auto app = make_app(small_dictionary());
  ViewState view;
  type(*app, "kissa");
  app->apply(Action{Action::ToggleFullscreen{}});
  app->entry_scroll = 3;
  draw(*app, view, 30, 9);  // entry {0,3,30,6}: inner rows 4..7 show lines 3..6
  // Drawing may lower the scroll to the last full page. The entry has 14 lines and the pane four
  // inner rows, so the limit is 10 and both 3 and 8 stay as set.
  ASSERT_EQ(app->entry_scroll, 3);
  EXPECT_EQ(view.matches_area, ui::Rect{});
  EXPECT_EQ(show(view.click(*app, 1 + 14, 4)), "link koira");  // line 3, "- cat, not a (koira)."
  EXPECT_EQ(show(view.click(*app, 1 + 14, 5)), "none");        // line 4 has no span
  EXPECT_EQ(show(view.click(*app, 0, 3)), "fullscreen");
  EXPECT_EQ(show(view.click(*app, 5, 1)), "none");  // the search box

  app->entry_scroll = 8;
  draw(*app, view, 30, 9);  // line 11, "- lives in an iso talo", on inner row 3
  EXPECT_EQ(show(view.click(*app, 1 + 17, 7)), "link iso talo");  // the space inside the run
  EXPECT_EQ(show(view.click(*app, 1 + 22, 7)), "none");           // right of the text
  EXPECT_FALSE(view.press_divider(*app, 0, 5));
}

TEST(Click, PaneWithoutInsideStillTogglesOnItsTopRow) {
  auto app = make_app(small_dictionary());
  ViewState view;
  type(*app, "kissa");
  app->apply(Action{Action::ToggleFullscreen{}});
  draw(*app, view, 30, 4);  // entry {0,3,30,1}
  // A height of 1 leaves no inner cell, so this click can only be taken by the pane's top row. Row
  // 2 is still the search box.
  EXPECT_EQ(show(view.click(*app, 15, 3)), "fullscreen");
  EXPECT_EQ(show(view.click(*app, 15, 2)), "none");
}

TEST(Divider, PressDragAndTheModesThatEndIt) {
  auto app = make_app(small_dictionary());
  ViewState view;
  type(*app, "k");
  draw(*app, view, 80, 24);
  const LayoutConfig before = app->layout;

  // The entry pane's top-left corner belongs to the vertical divider.
  EXPECT_TRUE(view.press_divider(*app, 32, 0));
  // A press only records which divider is held; the layout stays as it was until a drag.
  EXPECT_EQ(view.drag, layout::Divider::Vertical);
  EXPECT_EQ(app->layout, before);
  EXPECT_TRUE(view.drag_divider(*app, 32, 0));  // no movement: still a redraw
  // Column 40 moves the divider away from its drawn place at column 32, so the left share has to
  // change.
  EXPECT_TRUE(view.drag_divider(*app, 40, 7));
  EXPECT_NE(app->layout.left_pct, before.left_pct);

  // A press off the dividers ends a drag whose release never came.
  EXPECT_FALSE(view.press_divider(*app, 5, 5));
  EXPECT_EQ(view.drag, std::nullopt);
  EXPECT_FALSE(view.drag_divider(*app, 50, 5));

  draw(*app, view, 80, 24);
  EXPECT_TRUE(view.press_divider(*app, 5, 14));  // bottom border of the matches list
  EXPECT_EQ(view.drag, layout::Divider::Horizontal);

  // Full-screen mode or the documents viewer coming up ends the drag.
  app->apply(Action{Action::ToggleFullscreen{}});
  // No frame is drawn after the toggle, so the drag has to end because of the app's mode and not
  // because of cleared rectangles.
  EXPECT_FALSE(view.drag_divider(*app, 5, 10));
  EXPECT_EQ(view.drag, std::nullopt);
  app->apply(Action{Action::ToggleFullscreen{}});
  draw(*app, view, 80, 24);
  // The earlier drag moved the divider, so its column is taken from the current layout instead of
  // the old 32.
  EXPECT_TRUE(view.press_divider(*app, app->layout.columns(view.frame_area).entry.x, 10));
  app->apply(Action{Action::ToggleLegal{}});
  // Copied before the drag call to show that a refused drag leaves the layout alone.
  const LayoutConfig held = app->layout;
  EXPECT_FALSE(view.drag_divider(*app, 60, 10));
  EXPECT_EQ(view.drag, std::nullopt);
  EXPECT_EQ(app->layout, held);
}

TEST(Click, DocumentsViewerHasNoTargets) {
  auto app = make_app(small_dictionary());
  ViewState view;
  type(*app, "k");
  draw(*app, view, 80, 24);
  app->apply(Action{Action::ToggleLegal{}});
  draw(*app, view, 80, 24);
  // The first four cells were a divider, a match row, the other divider and the fullscreen title
  // in the normal layout. The viewer covers them all, so neither a press nor a click may find
  // them.
  for (const auto& [column, row] : {std::pair<std::uint16_t, std::uint16_t>{32, 0}, {5, 4}, {5, 14}, {79, 0}, {40, 4}}) {
    EXPECT_FALSE(view.press_divider(*app, column, row));
    EXPECT_EQ(view.drag, std::nullopt);
    EXPECT_EQ(show(view.click(*app, column, row)), "none");
  }
}

}  // namespace
}  // namespace qm::view
