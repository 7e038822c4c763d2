/*
 * Draws complete frames and compares every cell twice, once as text and once as a style letter.
 * Each test builds an app, brings it to a state by typing or applying actions, and draws into a
 * fresh view, so nothing is left from an earlier frame. The two grids line up cell for cell: a
 * letter at some row and column describes the character at the same place in the text. Some tests
 * also check the pane rectangles that drawing stored in the view.
 */
#include "view/render.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "style_codes.h"
#include "view_fixture.h"

// Whole frames drawn from an App over a small dictionary, compared as text
// and as one style letter per cell (see style_codes.h).

namespace qm::view {
namespace {

using testing::draw;
using testing::forty_words;
using testing::make_app;
using testing::small_dictionary;
using testing::style_codes;
using testing::type;
using Rows = std::vector<std::string>;

// A query with headword and inflection rows: the matches list focused,
// links underlined, expansions at both levels, the header's second title.
TEST(RenderFrame, NormalLayoutAt80x24) {
  auto app = make_app(small_dictionary());
  // One letter is enough to fill both lists, with two headwords and three inflected forms, while
  // the entry shows the first headword.
  type(*app, "k");
  ViewState view;
  // The left panes get 32 of the 80 columns and the entry the other 48.
  const ui::Buffer b = draw(*app, view, 80, 24);
  // The longest header title takes 33 cells with its spaces and so needs a box of 35 columns; at
  // 32 the second one is used. The entry title takes 44 cells and fits its pane of 48 with two
  // cells of border left over. Each expansion level is indented four columns further: the arrows
  // stand at 2 and 6, their meanings at 6 and 10.
  EXPECT_EQ(b.to_text(), (Rows{
    "┌ quillmoor 4 · 4 ─────────────┐┌ entry (ctrl+f or click here to fullscreen) ──┐",
    "│> k                           ││kissa                                         │",
    "└──────────────────────────────┘│                                              │",
    "┌ matches ─────────────────────┐│(noun)                                        │",
    "│> kissa                       ││- cat, not a (koira).                         │",
    "│  koira                       ││  ~> koira (noun)                             │",
    "│                              ││      - dog, kept in a talo                   │",
    "│                              ││      ~> talo (noun)                          │",
    "│                              ││          - house                             │",
    "│                              ││          - building                          │",
    "│                              ││- a small pet                                 │",
    "│                              ││                                              │",
    "│                              ││- lives in an iso talo                        │",
    "│                              ││  ~> iso talo (noun)                          │",
    "└──────────────────────────────┘│      - big house                             │",
    "┌ inflections ─────────────────┐│                                              │",
    "│> kissan  ~> kissa            ││                                              │",
    "│  kissat  ~> kissa            ││                                              │",
    "│  koiran  ~> koira            ││                                              │",
    "│                              ││                                              │",
    "│                              ││                                              │",
    "│                              ││                                              │",
    "│                              ││                                              │",
    "└──────────────────────────────┘└──────────────────────────────────────────────┘",
  }));
  // Only links in the entry's own meanings are underlined. The "talo" inside the expansion of
  // "koira" is plain, and the nested expansion below it has a different letter from the first
  // level. The underline of "iso talo" covers eight cells, because its space belongs to the link.
  // In the inflection rows the letters change at column 9, where the arrow starts, and at column
  // 14, where the base word starts.
  EXPECT_EQ(style_codes(b), (Rows{
    "................................................................................",
    ".................................CCCCC..........................................",
    "................................................................................",
    "cccccccccccccccccccccccccccccccc.yyyyyy.........................................",
    "cRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRc...............uuuuu............................",
    "c..............................c.ggggggggggggggggg..............................",
    "c..............................c.ggggggggggggggggggggggggggg....................",
    "c..............................c.dddddddddddddddddddd...........................",
    "c..............................c.ddddddddddddddddd..............................",
    "c..............................c.dddddddddddddddddddd...........................",
    "c..............................c................................................",
    "c..............................c................................................",
    "c..............................c...............uuuuuuuu.........................",
    "c..............................c.gggggggggggggggggggg...........................",
    "cccccccccccccccccccccccccccccccc.ggggggggggggggggg..............................",
    "gggggggggggggggggggggggggggggggg................................................",
    "g........gggggccccc............g................................................",
    "g........gggggccccc............g................................................",
    "g........gggggccccc............g................................................",
    "g..............................g................................................",
    "g..............................g................................................",
    "g..............................g................................................",
    "g..............................g................................................",
    "gggggggggggggggggggggggggggggggg................................................",
  }));
  EXPECT_EQ(view.frame_area, (ui::Rect{0, 0, 80, 24}));
  // The matches list starts below the three rows of the search box and ends at row 14, so the
  // inflections list begins at 15.
  EXPECT_EQ(view.matches_area, (ui::Rect{0, 3, 32, 12}));
  EXPECT_EQ(view.inflections_area, (ui::Rect{0, 15, 32, 9}));
  // The entry pane takes the full height, since the search box covers only the left columns.
  EXPECT_EQ(view.entry_area, (ui::Rect{32, 0, 48, 24}));
}

// A query that begins nothing: the search box is red, the placeholder says so.
TEST(RenderFrame, NoMatchIsRed) {
  auto app = make_app(small_dictionary());
  type(*app, "zz");
  ViewState view;
  // Six rows are fewer than the panes need, so this frame also covers lists that have no room for
  // a row.
  const ui::Buffer b = draw(*app, view, 40, 6);
  // After the search box three rows remain. The matches list gets one, which shows only its top
  // border, and the inflections list gets two, a top and a bottom border with nothing between. At
  // 16 columns the header falls back to its third title, which has only the first count.
  EXPECT_EQ(b.to_text(), (Rows{
    "┌ qmr 4 ───────┐┌ entry ───────────────┐",
    "│> zz          ││(no matches)          │",
    "└──────────────┘│                      │",
    "┌ matches ─────┐│                      │",
    "┌ inflections ─┐│                      │",
    "└──────────────┘└──────────────────────┘",
  }));
  // Red covers the border and title of the search box and the four cells of "> zz", but not the
  // blank cells after the prompt. The matches list stays cyan, since a failed query does not move
  // the focus.
  EXPECT_EQ(style_codes(b), (Rows{
    "rrrrrrrrrrrrrrrr........................",
    "rrrrr..........r.gggggggggggg...........",
    "rrrrrrrrrrrrrrrr........................",
    "cccccccccccccccc........................",
    "gggggggggggggggg........................",
    "gggggggggggggggg........................",
  }));
}

// Tab moves the focus to the inflections list: its border turns cyan and its
// selected row is reversed over all three spans; the matches list keeps its
// symbol without a highlight. The header fits its longest title.
TEST(RenderFrame, InflectionsFocusedAt100x30) {
  auto app = make_app(small_dictionary());
  type(*app, "k");
  // Applied after typing, so both lists already have rows when the focus moves.
  app->apply(Action{Action::Tab{}});
  ViewState view;
  const ui::Buffer b = draw(*app, view, 100, 30);
  // The search box is 40 columns wide here, more than the 35 that the longest header title needs.
  // The matches list still shows its symbol beside "kissa", so its selection can be seen without
  // the focus.
  EXPECT_EQ(b.to_text(), (Rows{
    "┌ quillmoor 4 · 4 · ctrl+l: legal ─────┐┌ entry (ctrl+f or click here to fullscreen) ──────────────┐",
    "│> k                                   ││kissa                                                     │",
    "└──────────────────────────────────────┘│                                                          │",
    "┌ matches ─────────────────────────────┐│(noun)                                                    │",
    "│> kissa                               ││- cat, not a (koira).                                     │",
    "│  koira                               ││  ~> koira (noun)                                         │",
    "│                                      ││      - dog, kept in a talo                               │",
    "│                                      ││      ~> talo (noun)                                      │",
    "│                                      ││          - house                                         │",
    "│                                      ││          - building                                      │",
    "│                                      ││- a small pet                                             │",
    "│                                      ││                                                          │",
    "│                                      ││- lives in an iso talo                                    │",
    "│                                      ││  ~> iso talo (noun)                                      │",
    "│                                      ││      - big house                                         │",
    "│                                      ││                                                          │",
    "│                                      ││                                                          │",
    "│                                      ││                                                          │",
    "└──────────────────────────────────────┘│                                                          │",
    "┌ inflections ─────────────────────────┐│                                                          │",
    "│> kissan  ~> kissa                    ││                                                          │",
    "│  kissat  ~> kissa                    ││                                                          │",
    "│  koiran  ~> koira                    ││                                                          │",
    "│                                      ││                                                          │",
    "│                                      ││                                                          │",
    "│                                      ││                                                          │",
    "│                                      ││                                                          │",
    "│                                      ││                                                          │",
    "│                                      ││                                                          │",
    "└──────────────────────────────────────┘└──────────────────────────────────────────────────────────┘",
  }));
  // The reversed style is laid over the colours of the spans and does not replace them. In the
  // selected row two symbol cells and six letters share one letter, the five arrow cells and the
  // five base-word cells have their own, and the rest is reversed up to the border. The "kissa"
  // row in the matches list has no highlight at all.
  EXPECT_EQ(style_codes(b), (Rows{
    "....................................................................................................",
    ".........................................CCCCC......................................................",
    "....................................................................................................",
    "gggggggggggggggggggggggggggggggggggggggg.yyyyyy.....................................................",
    "g......................................g...............uuuuu........................................",
    "g......................................g.ggggggggggggggggg..........................................",
    "g......................................g.ggggggggggggggggggggggggggg................................",
    "g......................................g.dddddddddddddddddddd.......................................",
    "g......................................g.ddddddddddddddddd..........................................",
    "g......................................g.dddddddddddddddddddd.......................................",
    "g......................................g............................................................",
    "g......................................g............................................................",
    "g......................................g...............uuuuuuuu.....................................",
    "g......................................g.gggggggggggggggggggg.......................................",
    "g......................................g.ggggggggggggggggg..........................................",
    "g......................................g............................................................",
    "g......................................g............................................................",
    "g......................................g............................................................",
    "gggggggggggggggggggggggggggggggggggggggg............................................................",
    "cccccccccccccccccccccccccccccccccccccccc............................................................",
    "cRRRRRRRRGGGGGBBBBBRRRRRRRRRRRRRRRRRRRRc............................................................",
    "c........gggggccccc....................c............................................................",
    "c........gggggccccc....................c............................................................",
    "c......................................c............................................................",
    "c......................................c............................................................",
    "c......................................c............................................................",
    "c......................................c............................................................",
    "c......................................c............................................................",
    "c......................................c............................................................",
    "cccccccccccccccccccccccccccccccccccccccc............................................................",
  }));
}

// With the query empty the list titles show their hints where they fit.
TEST(RenderFrame, EmptyQueryShowsHintsAndPlaceholder) {
  // The layout is set to an even split because the hinted titles are long: the one for inflections
  // takes 45 cells with its spaces and needs a pane of 47 columns.
  auto app = make_app(small_dictionary(), LayoutConfig{50, 60});
  ViewState view;
  // Nothing is typed, so the query is empty and there is no earlier entry to show.
  const ui::Buffer b = draw(*app, view, 100, 8);
  // Both hinted titles fit in 50 columns. The matches list has no inner row at this height and the
  // inflections list has one. That row is blank without a selection symbol, because a list without
  // items gets no selection.
  EXPECT_EQ(b.to_text(), (Rows{
    "┌ quillmoor 4 · 4 · ctrl+l: legal ───────────────┐┌ entry (ctrl+f or click here to fullscreen) ────┐",
    "│>                                               ││(type to search, Tab to switch)                 │",
    "└────────────────────────────────────────────────┘│                                                │",
    "┌ matches (type to search, Tab to switch) ───────┐│                                                │",
    "└────────────────────────────────────────────────┘│                                                │",
    "┌ inflections (type to search, Tab to switch) ───┐│                                                │",
    "│                                                ││                                                │",
    "└────────────────────────────────────────────────┘└────────────────────────────────────────────────┘",
  }));
  // The placeholder in the entry pane is dark grey over its 31 characters. The prompt is in the
  // default style, since an empty query does not count as a failed one.
  EXPECT_EQ(style_codes(b), (Rows{
    "....................................................................................................",
    "...................................................ggggggggggggggggggggggggggggggg..................",
    "....................................................................................................",
    "cccccccccccccccccccccccccccccccccccccccccccccccccc..................................................",
    "cccccccccccccccccccccccccccccccccccccccccccccccccc..................................................",
    "gggggggggggggggggggggggggggggggggggggggggggggggggg..................................................",
    "g................................................g..................................................",
    "gggggggggggggggggggggggggggggggggggggggggggggggggg..................................................",
  }));
}

// A frame under 40 columns splits in half; titles fall back, rows and lines
// are cut at the border, meanings wrap at the inner width.
TEST(RenderFrame, NarrowFrame) {
  auto app = make_app(small_dictionary());
  // Two letters narrow the matches to one headword, whose meaning is long enough to wrap in the
  // small pane.
  type(*app, "ko");
  ViewState view;
  // An odd width shows which side gets the spare column: 19 for the left panes and 20 for the
  // entry.
  const ui::Buffer b = draw(*app, view, 39, 14);
  // The second header title takes 17 cells and fits the 19 columns exactly. The entry has 18 inner
  // columns, so "- dog, kept in a talo" with its 21 characters breaks before "talo", which
  // continues under the text and not under the dash. Inflection rows do not wrap: 2 + 6 + 5 + 5 =
  // 18 cells meet 17 inner columns, and the last letter is lost.
  EXPECT_EQ(b.to_text(), (Rows{
    "┌ quillmoor 4 · 4 ┐┌ entry ───────────┐",
    "│> ko             ││koira             │",
    "└─────────────────┘│                  │",
    "┌ matches ────────┐│(noun)            │",
    "│> koira          ││- dog, kept in a  │",
    "│                 ││  talo            │",
    "│                 ││  ~> talo (noun)  │",
    "│                 ││      - house     │",
    "└─────────────────┘│      - building  │",
    "┌ inflections ────┐│                  │",
    "│> koiran  ~> koir││                  │",
    "│                 ││                  │",
    "│                 ││                  │",
    "└─────────────────┘└──────────────────┘",
  }));
  // The link keeps its underline after moving to the continuation line, where it covers columns 22
  // to 25. The cut base word has four coloured cells instead of five, and the border after it is
  // intact.
  EXPECT_EQ(style_codes(b), (Rows{
    ".......................................",
    "....................CCCCC..............",
    ".......................................",
    "ccccccccccccccccccc.yyyyyy.............",
    "cRRRRRRRRRRRRRRRRRc....................",
    "c.................c...uuuu.............",
    "c.................c.gggggggggggggggg...",
    "c.................c.ggggggggggggg......",
    "ccccccccccccccccccc.gggggggggggggggg...",
    "ggggggggggggggggggg....................",
    "g........gggggccccg....................",
    "g.................g....................",
    "g.................g....................",
    "ggggggggggggggggggg....................",
  }));
}

// Full-screen on 3 rows: the search box takes them all, the entry pane has
// height 0 and no list is drawn.
TEST(RenderFrame, FullscreenOnThreeRows) {
  auto app = make_app(small_dictionary());
  type(*app, "kissa");
  app->apply(Action{Action::ToggleFullscreen{}});
  ViewState view;
  // Three rows are exactly the height of the search box, which makes the pane below it empty.
  const ui::Buffer b = draw(*app, view, 30, 3);
  // An entry pane without rows must draw nothing. Its wrap width is taken as 0, because
  // subtracting the borders from its height is not possible.
  EXPECT_EQ(b.to_text(), (Rows{
    "┌ quillmoor 4 · 4 ───────────┐",
    "│> kissa                     │",
    "└────────────────────────────┘",
  }));
  // The query has a match, so nothing is red, and with no list or entry visible every cell keeps
  // the default style.
  EXPECT_EQ(style_codes(b), (Rows{
    "..............................",
    "..............................",
    "..............................",
  }));
  // The full-screen path never sets the list rectangles, so they keep the cleared values from the
  // start of the render.
  EXPECT_EQ(view.matches_area, ui::Rect{});
  EXPECT_EQ(view.inflections_area, std::nullopt);
  // The rectangle is recorded even though it is empty. It starts at row 3, just below the last row
  // of the frame.
  EXPECT_EQ(view.entry_area, (ui::Rect{0, 3, 30, 0}));
}

// Full-screen: the search box over the entry pane, with the entry's own titles.
TEST(RenderFrame, Fullscreen) {
  auto app = make_app(small_dictionary());
  type(*app, "kissa");
  app->apply(Action{Action::ToggleFullscreen{}});
  ViewState view;
  // Nine rows leave six for the entry pane, four of them inside its border.
  const ui::Buffer b = draw(*app, view, 30, 9);
  // Only the first four lines of the entry fit, and they start at the top because the scroll is
  // still 0. The entry pane takes the full width, and its title at 30 columns is the short one.
  EXPECT_EQ(b.to_text(), (Rows{
    "┌ quillmoor 4 · 4 ───────────┐",
    "│> kissa                     │",
    "└────────────────────────────┘",
    "┌ entry ─────────────────────┐",
    "│kissa                       │",
    "│                            │",
    "│(noun)                      │",
    "│- cat, not a (koira).       │",
    "└────────────────────────────┘",
  }));
  // The headword, the word class and the link look as they do in the normal layout. The link
  // starts at column 15, one border cell plus its text column 14.
  EXPECT_EQ(style_codes(b), (Rows{
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    ".CCCCC........................",
    "..............................",
    ".yyyyyy.......................",
    "...............uuuuu..........",
    "..............................",
  }));
  EXPECT_EQ(view.matches_area, ui::Rect{});
  EXPECT_EQ(view.inflections_area, std::nullopt);
  // Pane and search box together fill the frame: 3 + 6 = 9 rows.
  EXPECT_EQ(view.entry_area, (ui::Rect{0, 3, 30, 6}));
}

// After Enter on the matches list the query is empty and the accepted entry
// stays, dark grey and without links, instead of the placeholder.
TEST(RenderFrame, DimmedPreviousEntry) {
  auto app = make_app(small_dictionary());
  type(*app, "koira");
  // Enter empties the query and both lists, but the accepted headword stays behind as the entry to
  // draw.
  app->apply(Action{Action::Enter{}});
  ViewState view;
  const ui::Buffer b = draw(*app, view, 60, 10);
  // The list titles have no hints although the query is empty, because the shorter hinted one
  // needs 43 columns and the pane has 24. The entry title has 34 cells with its spaces and fits
  // the 36 columns exactly.
  EXPECT_EQ(b.to_text(), (Rows{
    "┌ quillmoor 4 · 4 ─────┐┌ entry (click here to fullscreen) ┐",
    "│>                     ││koira                             │",
    "└──────────────────────┘│                                  │",
    "┌ matches ─────────────┐│(noun)                            │",
    "│                      ││- dog, kept in a talo             │",
    "│                      ││  ~> talo (noun)                  │",
    "└──────────────────────┘│      - house                     │",
    "┌ inflections ─────────┐│      - building                  │",
    "│                      ││                                  │",
    "└──────────────────────┘└──────────────────────────────────┘",
  }));
  // Headword, word class, meanings and expansion all have the same dark grey letter. The cells of
  // "talo" in the meaning show no underline, unlike in an entry that belongs to a typed query.
  EXPECT_EQ(style_codes(b), (Rows{
    "............................................................",
    ".........................ggggg..............................",
    "............................................................",
    "cccccccccccccccccccccccc.gggggg.............................",
    "c......................c.ggggggggggggggggggggg..............",
    "c......................c.gggggggggggggggg...................",
    "cccccccccccccccccccccccc.ggggggggggggg......................",
    "gggggggggggggggggggggggg.gggggggggggggggg...................",
    "g......................g....................................",
    "gggggggggggggggggggggggg....................................",
  }));
}

// Selection 30 in a list of 10 inner rows: rows 21 to 30, the selected one
// last. Without inflections the matches list takes every row.
TEST(RenderFrame, SelectionBelowTheFirstPage) {
  auto app = make_app(forty_words());
  type(*app, "w");
  // The selection is applied after typing, because the query has to fill the list before row 30
  // exists.
  app->apply(Action{Action::SelectMatch{30}});
  ViewState view;
  // The list pane is 12 rows high, so ten rows lie inside its border.
  const ui::Buffer b = draw(*app, view, 40, 15);
  // The first row shown is 30 - 9 = 21, the smallest shift that brings the selected row into view.
  // The entry follows the selection and shows "w30", not the first match. The header has room only
  // for its third title, now with a count of 40.
  EXPECT_EQ(b.to_text(), (Rows{
    "┌ qmr 40 ──────┐┌ entry ───────────────┐",
    "│> w           ││w30                   │",
    "└──────────────┘│                      │",
    "┌ matches ─────┐│(noun)                │",
    "│  w21         ││- word                │",
    "│  w22         ││                      │",
    "│  w23         ││                      │",
    "│  w24         ││                      │",
    "│  w25         ││                      │",
    "│  w26         ││                      │",
    "│  w27         ││                      │",
    "│  w28         ││                      │",
    "│  w29         ││                      │",
    "│> w30         ││                      │",
    "└──────────────┘└──────────────────────┘",
  }));
  // The highlight is on screen row 13, the last inner row, and runs from border to border across
  // the empty cells after the word.
  EXPECT_EQ(style_codes(b), (Rows{
    "........................................",
    ".................CCC....................",
    "........................................",
    "cccccccccccccccc.yyyyyy.................",
    "c..............c........................",
    "c..............c........................",
    "c..............c........................",
    "c..............c........................",
    "c..............c........................",
    "c..............c........................",
    "c..............c........................",
    "c..............c........................",
    "c..............c........................",
    "cRRRRRRRRRRRRRRc........................",
    "cccccccccccccccc........................",
  }));
  // This dictionary has no inflections, so the pane is absent, which differs from a pane that is
  // present with an empty list.
  EXPECT_EQ(view.inflections_area, std::nullopt);
}
}  // namespace
}  // namespace qm::view
