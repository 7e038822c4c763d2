/*
 * Checks which title is picked for a pane width, mostly at the exact width where the choice
 * changes. A title needs its length in characters plus 2, and when none fits the last one is
 * returned.
 */
#include "view/titles.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm::view {
namespace {

// The 41 characters need 43 columns, so 42 falls to "Short", which needs 7, and 6 falls to "S",
// which needs 3. At 2 and 0 nothing fits and "S" is returned as the last.
TEST(PickTitle, FirstThatFitsElseLast) {
  const std::string t41(41, 'x');
  const std::vector<std::string> titles = {t41, "Short", "S"};
  struct Case {
    std::uint16_t width;
    std::string_view expected;
  };
  for (const Case& c : std::initializer_list<Case>{
           {65535, t41}, {43, t41}, {42, "Short"}, {7, "Short"}, {6, "S"}, {3, "S"}, {2, "S"}, {0, "S"}}) {
    EXPECT_EQ(pick_title(titles, c.width), c.expected) << c.width;
  }
}

TEST(PickTitle, CountsScalarValuesNotBytes) {
  // " a  ·  b " is 9 characters and 10 bytes.
  const std::array<std::string_view, 2> titles = {" a  \u00b7  b ", "z"};
  // 9 + 2 is exactly 11; counting bytes would ask for 12 and pick "z" here.
  EXPECT_EQ(pick_title(titles, 11), titles[0]);
  EXPECT_EQ(pick_title(titles, 10), "z");
}

TEST(PickTitle, HugeTitleNeverFitsThroughWrapAround) {
  // 65534 + 2 would wrap to 0 in 16 bits.
  const std::vector<std::string> titles = {std::string(65534, 'x'), std::string(65535, 'y'), "ok"};
  EXPECT_EQ(pick_title(titles, 10), "ok");
  EXPECT_EQ(pick_title(titles, 65535), "ok");
  // 65533 + 2 is 65535, the longest title that a 16-bit width can hold.
  EXPECT_TRUE(title_fits(65533, 65535));
  EXPECT_FALSE(title_fits(65534, 65535));
}

TEST(PickTitle, EmptyListGivesEmptyTitle) {
  EXPECT_EQ(pick_title(std::span<const std::string>{}, 80), "");
  // Without the hint the first title is dropped, which leaves this list empty.
  EXPECT_EQ(pick_hinted_title(std::vector<std::string>{"hint"}, false, 80), "");
}

// The titles have 23, 15 and 8 characters and so need 25, 17 and 10 columns: 24 is one short for
// the hint.
TEST(PickHintedTitle, HintOnlyWhenShown) {
  const std::array<std::string_view, 3> titles = {" Type a word to search ", " Search: Enter ", " Search "};
  struct Case {
    bool show_hint;
    std::uint16_t width;
    std::string_view expected;
  };
  for (const Case& c : std::initializer_list<Case>{{true, 80, titles[0]},
                                                   {false, 80, titles[1]},
                                                   {true, 24, titles[1]},
                                                   {true, 12, titles[2]},
                                                   {false, 3, titles[2]},
                                                   {true, 3, titles[2]}}) {
    EXPECT_EQ(pick_hinted_title(titles, c.show_hint, c.width), c.expected)
        << c.show_hint << " " << c.width;
  }
}

}  // namespace
}  // namespace qm::view
