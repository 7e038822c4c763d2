/*
 * Checks the drawn title row at shrinking widths, and the scroll offset that draw writes back to
 * its view.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/buffer.h"
#include "ui/frame.h"
#include "view/legal.h"

namespace qm::legal {
namespace {

TEST(LegalDraw, TitleFallsBackAsTheFrameNarrows) {
  // A title needs its own length plus two corner cells, so 54 + 2 = 56 columns hold the long one
  // and 32 + 2 = 34 the middle one.
  struct Case {
    std::uint16_t width;
    std::string top;
  };
  // The long title has 54 characters, the middle one 32.
  for (const Case& c : {Case{56, "┌ Privacy Policy  ·  Tab: next document  ·  Esc: close ┐"},
                        Case{55, "┌ Privacy Policy  ·  Tab  ·  Esc ─────────────────────┐"},
                        Case{34, "┌ Privacy Policy  ·  Tab  ·  Esc ┐"},
                        Case{33, "┌ Privacy ──────────────────────┐"},
                        Case{8, "┌ Priva┐"}}) {
    SCOPED_TRACE(c.width);
    ui::Buffer b(ui::Rect{0, 0, c.width, 3});
    ui::Frame frame{b};
    LegalView lv{0, LegalDoc::Privacy};
    draw(frame, lv, b.area());
    EXPECT_EQ(b.to_text().front(), c.top);
  }
}

TEST(LegalDraw, AreaUnderTwoCellsScrollsToTheLineCount) {
  ui::Buffer b(ui::Rect{0, 0, 30, 1});
  ui::Frame frame{b};
  LegalView lv{65535, LegalDoc::Verify};
  draw(frame, lv, b.area());
  // Height 1 gives a wrap width of 0, so the expected count has to wrap the same body at 0 too.
  EXPECT_EQ(lv.scroll, wrap(DOCUMENTS[3].body, 0).size());
}

}  // namespace
}  // namespace qm::legal
