/*
 * Drives an App through apply, as a user would, and checks its public fields after each step. Each
 * App test builds a fresh Harness from a small in-memory dictionary, types or sets a query, and
 * then follows the selection, the focus, the scroll offsets and the entry accepted last. The
 * expected lists depend on the words in small_dictionary, so a headword or form added there can
 * shift rows and indices in several tests. The last test calls flatten_pairs directly, without an
 * App.
 */
#include "state/app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/testing/fixture.h"

namespace qm {
namespace {

using testing::DatasetBuilder;

// Keeps the data files alive beside the App that borrows them.
struct Harness {
  // Declared before app, so it is destroyed after it: members go in reverse order.
  std::unique_ptr<testing::DataFiles> files;
  App app;
};

Harness make_app(const DatasetBuilder& b) {
  testing::Dataset ds = b.build();
  return Harness{std::move(ds.files), App(std::move(ds.glosses), std::move(ds.morphology), LayoutConfig{})};
}

// Each word serves a case: koira has two senses with three meanings in all, koirien has two bases,
// "iso talo" has no forms, tyhjä has an entry without senses, and rikki has bytes that give no
// entry.
DatasetBuilder small_dictionary() {
  DatasetBuilder b;
  b.headword("kissa", {{"noun", {"cat"}}});
  b.headword("koira", {{"noun", {"dog", "hound"}}, {"verb", {"to dog"}}});
  b.headword("talo", {{"noun", {"house"}}});
  b.headword("iso talo", {{"noun", {"mansion"}}});
  b.headword("tyhjä", {});
  b.raw_headword("rikki", {0x01, 0x63, 0x00});  // pos_idx out of range: no entry
  b.form("kissa", {"kissa"});
  b.form("kissan", {"kissa"});
  b.form("koira", {"koira"});
  b.form("koiran", {"koira"});
  b.form("koirien", {"koira", "kissa"});
  b.form("talossa", {"talo"});
  return b;
}

// Sends one action per byte, so text must be ASCII: "ä" is two bytes in UTF-8 and would arrive as
// two wrong characters. The cast to unsigned char keeps a negative char from turning into a huge
// code point.
void type(App& app, std::string_view text) {
  for (char c : text) app.apply(Action::Char{static_cast<char32_t>(static_cast<unsigned char>(c))});
}

std::vector<std::string> words(const App& app) {
  std::vector<std::string> out;
  for (const HeadwordRow& row : app.matches) out.push_back(row.word);
  return out;
}

TEST(App, StartsEmpty) {
  Harness h = make_app(small_dictionary());
  const App& app = h.app;
  EXPECT_TRUE(app.query.empty());
  EXPECT_TRUE(app.matches.empty());
  EXPECT_TRUE(app.inflections.empty());
  EXPECT_FALSE(app.word);
  EXPECT_FALSE(app.entry);
  EXPECT_FALSE(app.legal);
  EXPECT_EQ(app.focus, Focus::Matches);
  EXPECT_EQ(app.generation, 0u);
  EXPECT_EQ(app.layout, LayoutConfig{});
  // True while the inflections list is empty, so this does not report on the current search.
  EXPECT_TRUE(app.has_inflections());
}

TEST(App, TypingSearchesBothListsAndShowsTheFirstMatch) {
  Harness h = make_app(small_dictionary());
  App& app = h.app;
  type(app, "k");
  EXPECT_EQ(words(app), (std::vector<std::string>{"kissa", "koira"}));
  // koira's only base is itself: no pair; koirien has two bases.
  EXPECT_EQ(app.inflections, (std::vector<InflectionPair>{{"kissan", "kissa"},
                                                          {"koiran", "koira"},
                                                          {"koirien", "koira"},
                                                          {"koirien", "kissa"}}));
  ASSERT_TRUE(app.word);
  EXPECT_EQ(*app.word, "kissa");
  ASSERT_TRUE(app.entry);
  EXPECT_EQ(app.expansions.size(), 1u);
  EXPECT_EQ(app.links.size(), 1u);
  EXPECT_FALSE(app.no_match);

  // The query is now "ko", which leaves koira alone: dog, hound and to dog make three meanings.
  type(app, "o");
  EXPECT_EQ(words(app), (std::vector<std::string>{"koira"}));
  EXPECT_EQ(app.expansions.size(), 3u);  // one list per meaning, sense after sense
  EXPECT_EQ(app.links.size(), 3u);
}

// The first action opens the viewer, which swallows the other three. They still count, giving 4,
// but the query stays empty.
TEST(App, EveryActionCountsAGenerationEvenWhenIgnored) {
  Harness h = make_app(small_dictionary());
  App& app = h.app;
  app.apply(Action::ToggleLegal{});
  app.apply(Action::Char{U'k'});
  app.apply(Action::SetQuery{"talo"});
  app.apply(Action::Enter{});
  EXPECT_EQ(app.generation, 4u);
  EXPECT_TRUE(app.query.empty());
  EXPECT_TRUE(app.matches.empty());
  EXPECT_FALSE(app.entry);
}

// Enter has already emptied the query, so Backspace has nothing to remove. It still leaves
// fullscreen and runs on_query_changed, which drops the accepted entry.
TEST(App, BackspaceOnEmptyQueryClearsPreviousEntryAndLeavesFullscreen) {
  Harness h = make_app(small_dictionary());
  App& app = h.app;
  type(app, "talo");
  app.apply(Action::Enter{});
  ASSERT_TRUE(app.prev_entry);
  app.apply(Action::ToggleFullscreen{});
  app.apply(Action::Scroll{+1});
  app.apply(Action::Backspace{});
  EXPECT_FALSE(app.fullscreen);
  EXPECT_EQ(app.entry_scroll, 0);
  EXPECT_FALSE(app.prev_word);
  EXPECT_FALSE(app.prev_entry);
  EXPECT_TRUE(app.prev_expansions.empty());
}

// "ä" takes two bytes in UTF-8; removing a single byte would leave a broken sequence behind
// "tyhj".
TEST(App, BackspaceRemovesOneScalarValue) {
  Harness h = make_app(small_dictionary());
  App& app = h.app;
  type(app, "tyhj");
  app.apply(Action::Char{U'ä'});
  EXPECT_EQ(app.query, "tyhjä");
  app.apply(Action::Backspace{});
  EXPECT_EQ(app.query, "tyhj");
}

// "k" finds two matches, so the selection can only be 0 or 1, and steps beyond either end stay
// there.
TEST(App, MoveStaysWithinTheFocusedList) {
  Harness h = make_app(small_dictionary());
  App& app = h.app;
  type(app, "k");
  app.apply(Action::Move{-1});
  EXPECT_EQ(app.selected[0], 0u);
  app.apply(Action::Move{+1});
  EXPECT_EQ(app.selected[0], 1u);
  EXPECT_EQ(*app.word, "koira");
  app.apply(Action::Move{+1});
  EXPECT_EQ(app.selected[0], 1u);

  // An empty focused list: nothing changes, nothing is re-selected.
  app.apply(Action::SetQuery{"zz"});
  EXPECT_TRUE(app.no_match);
  // The ignored move still raises the generation, because apply counts before it looks at the
  // action.
  const std::uint64_t before = app.generation;
  app.apply(Action::Move{+1});
  EXPECT_EQ(app.generation, before + 1);
  EXPECT_EQ(app.selected[0], 0u);
  EXPECT_FALSE(app.word);
}

// In fullscreen, Move scrolls the entry and leaves the selection at row 0.
TEST(App, FullscreenMovesScrollTheEntryAndSaturate) {
  Harness h = make_app(small_dictionary());
  App& app = h.app;
  type(app, "k");
  app.apply(Action::ToggleFullscreen{});
  app.apply(Action::Move{-1});
  EXPECT_EQ(app.entry_scroll, 0);
  app.apply(Action::Move{+1});
  app.apply(Action::Move{+1});
  EXPECT_EQ(app.entry_scroll, 2);
  EXPECT_EQ(app.selected[0], 0u);
  // Set directly to the top of the range, so that one step shows the clamp: 65535 + 1 stays 65535
  // and does not wrap to 0.
  app.entry_scroll = 65535;
  app.apply(Action::Scroll{+1});
  EXPECT_EQ(app.entry_scroll, 65535);

  // With the viewer open, the same actions move legal->scroll under the same limits.
  app.apply(Action::ToggleLegal{});
  app.apply(Action::Scroll{-1});
  EXPECT_EQ(app.legal->scroll, 0);
  app.legal->scroll = 65535;
  app.apply(Action::Move{+1});
  EXPECT_EQ(app.legal->scroll, 65535);
}

// koira brings two senses and three meanings, and all of them must reach the prev_ fields while
// the current ones become empty.
TEST(App, EnterOnMatchesAcceptsTheEntryAndClearsTheSearch) {
  Harness h = make_app(small_dictionary());
  App& app = h.app;
  type(app, "koira");
  app.apply(Action::Scroll{+1});
  app.apply(Action::Enter{});
  EXPECT_EQ(app.prev_word, "koira");
  ASSERT_TRUE(app.prev_entry);
  EXPECT_EQ(app.prev_entry->senses.size(), 2u);
  EXPECT_EQ(app.prev_expansions.size(), 3u);
  EXPECT_TRUE(app.query.empty());
  EXPECT_TRUE(app.matches.empty());
  EXPECT_TRUE(app.inflections.empty());
  EXPECT_FALSE(app.word);
  EXPECT_FALSE(app.entry);
  EXPECT_TRUE(app.expansions.empty());
  EXPECT_TRUE(app.links.empty());
  EXPECT_EQ(app.entry_scroll, 0);
  EXPECT_FALSE(app.no_match);

  // With no entry on show, Enter keeps the dimmed entry.
  app.apply(Action::Enter{});
  EXPECT_EQ(app.prev_word, "koira");
  EXPECT_TRUE(app.prev_entry);

  // Any query change forgets it, even one that finds nothing.
  app.apply(Action::SetQuery{"zz"});
  EXPECT_FALSE(app.prev_word);
  EXPECT_FALSE(app.prev_entry);
}

// enter returns right after leaving fullscreen, so the query stays and nothing is accepted; that
// would take a second Enter.
TEST(App, EnterInFullscreenOnlyLeavesIt) {
  Harness h = make_app(small_dictionary());
  App& app = h.app;
  type(app, "talo");
  app.apply(Action::ToggleFullscreen{});
  app.apply(Action::Scroll{+3});
  app.apply(Action::Enter{});
  EXPECT_FALSE(app.fullscreen);
  EXPECT_EQ(app.entry_scroll, 0);
  EXPECT_EQ(app.query, "talo");
  EXPECT_FALSE(app.prev_entry);
}

// "iso" begins the headword "iso talo" but no form, so both Tab and a direct focus request are
// refused.
TEST(App, TabMovesFocusOnlyWhenInflectionsExist) {
  Harness h = make_app(small_dictionary());
  App& app = h.app;
  type(app, "iso");
  ASSERT_TRUE(app.inflections.empty());
  app.apply(Action::Tab{});
  EXPECT_EQ(app.focus, Focus::Matches);
  app.apply(Action::Focus{Focus::Inflections});
  EXPECT_EQ(app.focus, Focus::Matches);

  // "kissan" is the reverse case: a form of kissa that begins no headword. Tab reaches its pair,
  // and a second Tab may return to the matches although that list is empty.
  app.apply(Action::SetQuery{"kissan"});
  EXPECT_TRUE(app.matches.empty());
  app.apply(Action::Tab{});
  EXPECT_EQ(app.focus, Focus::Inflections);
  EXPECT_EQ(*app.word, "kissa");
  app.apply(Action::Tab{});
  EXPECT_EQ(app.focus, Focus::Matches);
}

// "koi" gives the pairs koiran -> koira, koirien -> koira and koirien -> kissa, so index 2 leads
// to a word that the query itself does not begin.
TEST(App, EnterOnAnInflectionSearchesItsBase) {
  Harness h = make_app(small_dictionary());
  App& app = h.app;
  type(app, "koi");
  app.apply(Action::SelectInflection{2});  // koirien -> kissa
  EXPECT_EQ(app.focus, Focus::Inflections);
  EXPECT_EQ(*app.word, "kissa");
  app.apply(Action::Enter{});
  EXPECT_EQ(app.query, "kissa");
  EXPECT_EQ(app.focus, Focus::Matches);
  ASSERT_FALSE(app.matches.empty());
  EXPECT_EQ(app.matches[0].word, "kissa");
  EXPECT_EQ(*app.word, "kissa");
  EXPECT_TRUE(app.entry);
}

// With the focus on an empty matches list, select_entry falls back to the bases of the query. The
// pair found also keeps no_match false.
TEST(App, AFormThatBeginsNoHeadwordShowsItsBase) {
  Harness h = make_app(small_dictionary());
  App& app = h.app;
  type(app, "koiran");
  EXPECT_TRUE(app.matches.empty());
  ASSERT_FALSE(app.inflections.empty());
  EXPECT_EQ(app.inflections[0], (InflectionPair{"koiran", "koira"}));
  EXPECT_EQ(app.word, "koira");
  EXPECT_TRUE(app.entry);
  EXPECT_FALSE(app.no_match);
}

TEST(App, NoMatchClearsTheEntry) {
  Harness h = make_app(small_dictionary());
  App& app = h.app;
  type(app, "talo");
  ASSERT_TRUE(app.entry);
  type(app, "x");
  EXPECT_TRUE(app.no_match);
  EXPECT_FALSE(app.word);
  EXPECT_FALSE(app.entry);

  // no_match is raised only for a query with text in it, when both lists come out empty.
  app.apply(Action::SetQuery{""});
  EXPECT_FALSE(app.no_match);
  EXPECT_FALSE(app.word);
}

// A word and its entry are separate: for rikki the lookup fails, so word is set while entry, links
// and expansions stay empty.
TEST(App, AWordWithoutEntryKeepsTheWord) {
  Harness h = make_app(small_dictionary());
  App& app = h.app;
  type(app, "rikki");
  EXPECT_EQ(words(app), (std::vector<std::string>{"rikki"}));
  EXPECT_EQ(app.word, "rikki");
  EXPECT_FALSE(app.entry);
  EXPECT_TRUE(app.links.empty());
  EXPECT_TRUE(app.expansions.empty());

  // An empty entry is still an entry.
  app.apply(Action::SetQuery{"tyhjä"});
  EXPECT_TRUE(app.entry);
  EXPECT_TRUE(app.expansions.empty());
}

// The added form koirassa sorts between koiran and koirien, so the first two pairs share the base
// koira. Moving between them selects the same word, and select_entry returns early without
// touching the scroll.
TEST(App, ReselectingTheShownWordKeepsEntryAndScroll) {
  DatasetBuilder b = small_dictionary();
  b.form("koirassa", {"koira"});
  Harness h = make_app(b);
  App& app = h.app;
  type(app, "koira");
  app.apply(Action::Tab{});
  ASSERT_EQ(app.focus, Focus::Inflections);
  ASSERT_EQ(app.inflections[0].base, "koira");
  ASSERT_EQ(app.inflections[1].base, "koira");
  app.apply(Action::Scroll{+2});
  app.apply(Action::Move{+1});
  EXPECT_EQ(app.entry_scroll, 2);
  EXPECT_EQ(*app.word, "koira");
  // Changes the list as well as the row, but the word is still koira.
  app.apply(Action::SelectMatch{0});
  EXPECT_EQ(app.entry_scroll, 2);

  app.apply(Action::SetQuery{"kissa"});
  EXPECT_EQ(app.entry_scroll, 0);
}

// SetQuery has no fullscreen step, unlike Char and Backspace, so the new entry is shown in
// fullscreen until a character is typed.
TEST(App, SetQueryKeepsFullscreenWhileTypingLeavesIt) {
  Harness h = make_app(small_dictionary());
  App& app = h.app;
  type(app, "koira");
  app.apply(Action::ToggleFullscreen{});
  app.apply(Action::SetQuery{"talo"});
  EXPECT_TRUE(app.fullscreen);
  EXPECT_EQ(*app.word, "talo");
  type(app, "s");
  EXPECT_FALSE(app.fullscreen);
}

TEST(App, DocumentsViewerCyclesAndClosesAndIgnoresTheRest) {
  Harness h = make_app(small_dictionary());
  App& app = h.app;
  type(app, "talo");
  app.apply(Action::ToggleLegal{});
  ASSERT_TRUE(app.legal);
  EXPECT_EQ(*app.legal, (LegalView{0, LegalDoc::License}));
  // A nonzero scroll first, so that the first Tab shows that changing documents returns to the
  // top.
  app.apply(Action::Scroll{+5});
  const std::vector<LegalDoc> order{LegalDoc::Privacy, LegalDoc::Sources, LegalDoc::Verify,
                                    LegalDoc::License};
  for (LegalDoc doc : order) {
    app.apply(Action::Tab{});
    EXPECT_EQ(*app.legal, (LegalView{0, doc}));
  }
  // None of these may reach the search beneath the viewer, which must still show talo afterwards.
  app.apply(Action::SetQuery{"kissa"});
  app.apply(Action::Enter{});
  app.apply(Action::Backspace{});
  app.apply(Action::ToggleFullscreen{});
  EXPECT_EQ(app.query, "talo");
  EXPECT_EQ(*app.word, "talo");
  EXPECT_FALSE(app.fullscreen);
  app.apply(Action::Escape{});
  EXPECT_FALSE(app.legal);

  // Closing on Privacy and opening again starts at License, since each opening makes a new
  // LegalView.
  app.apply(Action::ToggleLegal{});
  app.apply(Action::Tab{});
  app.apply(Action::ToggleLegal{});
  EXPECT_FALSE(app.legal);
  app.apply(Action::ToggleLegal{});
  EXPECT_EQ(*app.legal, (LegalView{0, LegalDoc::License}));
  app.apply(Action::Escape{});
  app.apply(Action::Escape{});  // closed viewer: nothing
  EXPECT_FALSE(app.legal);
}

// Sixty forms with two bases each would give 120 pairs, and the limit cuts them at 100. Two pairs
// per form put index 99 at the second base of the 50th form, f149. The leading row a -> a is
// skipped and takes up none of the limit.
TEST(Flatten, KeepsTheFirstHundredPairsInFormThenBaseOrder) {
  std::vector<std::string> bases{"a", "b"};
  std::vector<InflectionRow> rows;
  std::vector<std::string> forms;
  for (int i = 0; i < 60; ++i) forms.push_back(std::string("f").append(std::to_string(100 + i)));
  rows.push_back(InflectionRow{"a", {"a"}});  // only itself: no pair
  for (const std::string& f : forms) rows.push_back(InflectionRow{f, {bases[0], bases[1]}});
  const std::vector<InflectionPair> pairs = flatten_pairs(rows, SEARCH_LIMIT);
  ASSERT_EQ(pairs.size(), 100u);
  EXPECT_EQ(pairs[0], (InflectionPair{"f100", "a"}));
  EXPECT_EQ(pairs[1], (InflectionPair{"f100", "b"}));
  EXPECT_EQ(pairs[99], (InflectionPair{"f149", "b"}));
}

}  // namespace
}  // namespace qm
