#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/legal.h"
#include "view/render.h"
#include "view_fixture.h"

namespace qm::view {
namespace {

using testing::draw;
using testing::make_app;
using testing::small_dictionary;
using testing::type;

TEST(DrawEntry, CacheFollowsGenerationAndWrapWidthButNotHeight) {
  auto app = make_app(small_dictionary());
  ViewState view;
  type(*app, "kissa");
  app->apply(Action{Action::ToggleFullscreen{}});  // the entry pane spans the frame's width
  draw(*app, view, 30, 12);
  ASSERT_EQ(view.entry_cache.key, (std::pair<std::uint64_t, std::uint16_t>{app->generation, 28}));

  // A marker in the cache shows whether the next frame rebuilt it.
  view.entry_cache.lines.lines.front() = ui::Line::raw("cached");
  EXPECT_EQ(draw(*app, view, 30, 20).to_text_trimmed()[4], "│cached                      │");

  draw(*app, view, 31, 20);  // a new width
  EXPECT_EQ(view.entry_cache.key->second, 29);
  EXPECT_EQ(view.entry_cache.lines.lines.front().text(), "kissa");

  view.entry_cache.lines.lines.front() = ui::Line::raw("cached");
  app->apply(Action{Action::Scroll{1}});  // any action: a new generation
  draw(*app, view, 31, 20);
  EXPECT_EQ(view.entry_cache.lines.lines.front().text(), "kissa");
}

TEST(DrawEntry, ScrollIsClampedAndStoredBack) {
  auto app = make_app(small_dictionary());
  ViewState view;
  type(*app, "kissa");
  app->apply(Action{Action::ToggleFullscreen{}});
  // 14 lines of entry text at width 28.
  draw(*app, view, 30, 9);  // 4 inner rows
  const auto lines = view.entry_cache.lines.lines.size();
  ASSERT_EQ(lines, 14u);

  app->entry_scroll = 65535;
  auto b = draw(*app, view, 30, 9);
  EXPECT_EQ(app->entry_scroll, lines - 4);
  EXPECT_EQ(b.to_text_trimmed()[7], "│      - big house           │");  // the last inner row
  // A height-only change moves the bound at once.
  app->entry_scroll = 65535;
  draw(*app, view, 30, 11);
  EXPECT_EQ(app->entry_scroll, lines - 6);
  // Taller than the text: back to 0.
  draw(*app, view, 30, 40);
  EXPECT_EQ(app->entry_scroll, 0);
}

TEST(DrawEntry, PaneUnderTwoCellsWrapsAtZeroAndScrollsToTheLineCount) {
  auto app = make_app(small_dictionary());
  ViewState view;
  type(*app, "koira");
  app->apply(Action{Action::ToggleFullscreen{}});
  app->entry_scroll = 65535;
  draw(*app, view, 30, 4);  // entry pane 1 row high
  ASSERT_TRUE(view.entry_cache.key);
  EXPECT_EQ(view.entry_cache.key->second, 0);
  // Width 0: one word a line.
  const auto& lines = view.entry_cache.lines.lines;
  EXPECT_EQ(lines[3].text(), "- dog,");
  EXPECT_EQ(lines[4].text(), "  kept");
  EXPECT_EQ(app->entry_scroll, lines.size());
}

TEST(EntryLines, Placeholders) {
  qm::testing::DatasetBuilder b = small_dictionary();
  b.headword_value("xbase", 0xFFFFFFF0);  // an offset past the records: no entry
  b.form("xa", {"xbase"});
  auto app = make_app(b);
  struct Case {
    const char* query;
    std::string_view placeholder;
  };
  for (const Case& c : {Case{"", PLACEHOLDER_EMPTY_QUERY}, Case{"zz", PLACEHOLDER_NO_MATCHES},
                        Case{"xa", PLACEHOLDER_NO_MATCHES},  // inflection rows, no headword rows
                        Case{"xb", PLACEHOLDER_NO_ENTRY}}) {
    SCOPED_TRACE(c.query);
    app->apply(Action{Action::SetQuery{c.query}});
    const EntryLines e = entry_lines(*app, 40);
    ASSERT_EQ(e.lines.size(), 1u);
    EXPECT_EQ(e.lines[0], ui::Line::raw(std::string(c.placeholder), ui::fg(ui::Color::DarkGray)));
    EXPECT_TRUE(e.links.empty());
  }
  // With the query empty, the dimmed entry wins over the placeholder.
  app->apply(Action{Action::SetQuery{"talo"}});
  app->apply(Action{Action::Enter{}});
  EXPECT_EQ(entry_lines(*app, 40).lines.front(), ui::Line::raw("talo", ui::fg(ui::Color::DarkGray)));
}

TEST(RenderFrame, DocumentsViewerTakesTheWholeFrame) {
  auto app = make_app(small_dictionary());
  ViewState view;
  type(*app, "k");
  draw(*app, view, 30, 10);
  app->apply(Action{Action::ToggleLegal{}});
  app->legal->scroll = 65535;
  const ui::Buffer b = draw(*app, view, 30, 10);

  EXPECT_EQ(view.frame_area, (ui::Rect{0, 0, 30, 10}));
  EXPECT_EQ(view.matches_area, ui::Rect{});
  EXPECT_EQ(view.entry_area, ui::Rect{});
  EXPECT_EQ(view.inflections_area, std::nullopt);

  const auto wrapped = legal::wrap(legal::DOCUMENTS[0].body, 28);
  ASSERT_GT(wrapped.size(), 8u);
  EXPECT_EQ(app->legal->scroll, wrapped.size() - 8);  // the last line on the bottom inner row

  const auto text = b.to_text();
  EXPECT_EQ(text.front(), "┌ License ───────────────────┐");
  EXPECT_EQ(text.back(), "└────────────────────────────┘");
  for (std::size_t row = 1; row + 1 < text.size(); ++row) {
    std::string inner = wrapped[wrapped.size() - 8 + row - 1];
    inner.resize(28 + inner.size() - ui::display_width(inner), ' ');
    EXPECT_EQ(text[row], "│" + inner + "│");
  }
  for (const ui::Cell& cell : b.cells()) EXPECT_EQ(cell.style, ui::Style{});

  // One step up moves the text at once.
  app->apply(Action{Action::Scroll{-1}});
  draw(*app, view, 30, 10);
  EXPECT_EQ(app->legal->scroll, wrapped.size() - 9);
}

}  // namespace
}  // namespace qm::view
