#include "program/event_loop.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <utility>

#include <unistd.h>

#include "dictionary/testing/fixture.h"
#include "terminal/testing/captured_output.h"
#include "view/render.h"

namespace qm::program {
namespace {

// A window change reported while the program was busy can be one that went
// from 80x24 to 40x10 and back: the size the frame reads is the last one
// drawn, but the terminal has not kept the cells. The frame after a resize
// event is therefore drawn in full.
TEST(EventLoop, AResizeEventDrawsTheNextFrameInFullEvenAtTheSameSize) {
  testing::Dataset ds = testing::DatasetBuilder().headword("kissa", {{"noun", {"cat"}}}).build();
  App app{std::move(ds.glosses), std::move(ds.morphology), LayoutConfig{}};
  view::ViewState view;
  term::CapturedOutput out({80, 24});
  auto terminal = term::Terminal::create(out);
  ASSERT_TRUE(terminal);
  ASSERT_TRUE(terminal->draw([&](ui::Frame& frame) { view::render(frame, app, view); }));
  out.clear();

  int input[2];
  ASSERT_EQ(::pipe(input), 0);
  auto events = term::EventSource::over(input[0]);
  ASSERT_TRUE(events);
  // The change of size is taken before the ctrl+c that ends the loop.
  ASSERT_EQ(std::raise(SIGWINCH), 0);
  ASSERT_EQ(::write(input[1], "\x03", 1), 1);

  const auto ran = run_event_loop(*terminal, *events, app, view);
  ::close(input[0]);
  ::close(input[1]);
  ASSERT_TRUE(ran) << ran.error().message();
  const std::string& written = out.captured();
  const std::size_t clear = written.find("\x1b[2J");
  ASSERT_NE(clear, std::string::npos);
  // Every cell drawn again: the frame's corners are among them.
  EXPECT_NE(written.find("┌", clear), std::string::npos);
  EXPECT_NE(written.find("┘", clear), std::string::npos);
}

}  // namespace
}  // namespace qm::program
