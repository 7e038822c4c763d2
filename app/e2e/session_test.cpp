// Whole sessions of the program on a pseudo-terminal, with the fixture
// dataset compiled in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "layout/layout.h"
#include "session.h"

namespace qm::e2e {
namespace {

namespace fs = std::filesystem;

TEST(Session, SetsTheTerminalUpDrawsOnceStaysQuietAndGivesItBack) {
  Session s;
  auto p = s.start();
  EXPECT_TRUE(p->output().starts_with(kEnter));
  // The hide-cursor sequence is 6 bytes long and closes each frame; finding its first occurrence
  // at the very end proves that there was just one frame.
  EXPECT_EQ(p->output().find("\x1b[?25l"), p->output().size() - 6) << "one frame only";
  EXPECT_TRUE(p->terminal_is_raw());
  EXPECT_TRUE(Session::screen_of(*p).contains("matches"));

  EXPECT_EQ(p->read_for(1000ms), "") << "nothing written while idle";
  // Suspend and quit keys arrive as plain keys and do nothing.
  p->send("\x1a\x1c");
  EXPECT_EQ(p->read_for(300ms), "");
  EXPECT_TRUE(p->running());

  p->send(kEsc);
  EXPECT_EQ(p->wait_exit(3s), 0);
  // Quitting draws no further frame, so the restoring bytes directly follow the last one.
  EXPECT_TRUE(p->output().ends_with(kFrameEnd + kLeave));
  EXPECT_FALSE(p->terminal_is_raw());
  EXPECT_EQ(p->errors(), "");
}

TEST(Session, TypingSearchesAndAClickSelectsAMatch) {
  Session s;
  auto p = s.start();
  Session::frame_after(*p, "k");
  auto screen = Session::screen_of(*p);
  EXPECT_TRUE(screen.contains("> k"));
  EXPECT_TRUE(screen.contains("kissa"));
  EXPECT_TRUE(screen.contains("koira"));
  EXPECT_TRUE(screen.contains("cat"));
  // Glosses are shown for the selected match only, so "dog" appears only after koira is clicked.
  EXPECT_FALSE(screen.contains("dog"));

  // The second row of the matches list.
  const ui::Rect frame{0, 0, 80, 24};
  const LayoutConfig layout;
  // A new directory holds no saved layout, so the default LayoutConfig tells where the program
  // puts its panes.
  const ui::Rect matches = layout.left_panes(layout.columns(frame).left, true).matches;
  Session::frame_after(*p, mouse(0, matches.x + 2, matches.y + 2));
  p->send(mouse(0, matches.x + 2, matches.y + 2, 'm'));
  EXPECT_TRUE(Session::screen_of(*p).contains("dog"));

  // A click on nothing draws a frame that writes no cell.
  const std::size_t before = p->output().size();
  Session::frame_after(*p, mouse(0, 1, 1));
  EXPECT_EQ(p->output().substr(before), kFrameEnd);
  p->send(mouse(0, 1, 1, 'm'));

  // Right clicks, moves and wheel left draw nothing.
  p->send(mouse(2, 5, 5) + mouse(2, 5, 5, 'm') + mouse(35, 6, 6) + mouse(66, 6, 6));
  // Silence for 300 ms stands for no redraw, as even a frame without changes would write
  // kFrameEnd.
  EXPECT_EQ(p->read_for(300ms), "");

  // ctrl+c quits.
  p->send("\x03");
  EXPECT_EQ(p->wait_exit(3s), 0);
  EXPECT_FALSE(fs::exists(s.dir.path() / "quillmoor.toml")) << "quitting saves nothing";
}

TEST(Session, ADividerDragIsSavedBesideTheProgramAndReadBack) {
  Session s;
  const ui::Rect frame{0, 0, 80, 24};
  LayoutConfig expected;
  const std::uint16_t divider = expected.columns(frame).entry.x;
  // Makes sure that the press below really lands on the divider at row 10.
  ASSERT_EQ(expected.divider_at(frame, true, divider, 10), layout::Divider::Vertical);
  expected.drag(frame, true, layout::Divider::Vertical, 50, 10);
  // If the drag left the layout at its defaults, the comparisons below could pass without anything
  // having been saved.
  ASSERT_NE(expected, LayoutConfig{});

  std::vector<std::string> dragged_screen;
  {
    auto p = s.start();
    p->send(mouse(0, divider, 10));
    EXPECT_EQ(p->read_for(300ms), "") << "a press on a divider draws nothing";
    // 32 is the motion flag added to button 0, so this is a move with the left button held.
    Session::frame_after(*p, mouse(32, 50, 10));
    p->send(mouse(0, 50, 10, 'm'));
    EXPECT_EQ(p->read_for(300ms), "") << "the release draws nothing";
    EXPECT_EQ(read_file(s.dir.path() / "quillmoor.toml"), expected.to_toml());
    dragged_screen = Session::screen_of(*p).rows();
    p->send(kEsc);
    EXPECT_EQ(p->wait_exit(3s), 0);
  }
  {
    // A second process from the same directory has only the saved file to learn the layout from,
    // so equal screens show that it was read back.
    auto p = s.start();
    EXPECT_EQ(Session::screen_of(*p).rows(), dragged_screen);
    p->send(kEsc);
    EXPECT_EQ(p->wait_exit(3s), 0);
  }
}

// A full disk, as far as the program can tell: every write of a file stops
// after 16 bytes.
TEST(Session, ASaveThatCannotBeWrittenKeepsTheOldFileAndTheProgramRunning) {
  Session s;
  const LayoutConfig old_layout{30, 70};
  const fs::path beside = s.dir.path() / "quillmoor.toml";
  std::ofstream(beside, std::ios::binary) << old_layout.to_toml();
  const std::uint16_t divider = old_layout.columns(ui::Rect{0, 0, 80, 24}).entry.x;

  auto p = s.start({.file_size_limit = 16});
  p->send(mouse(0, divider, 10));
  Session::frame_after(*p, mouse(32, 50, 10));
  p->send(mouse(0, 50, 10, 'm'));
  EXPECT_EQ(p->read_for(300ms), "");
  ASSERT_TRUE(p->running());
  EXPECT_EQ(read_file(beside), old_layout.to_toml());
  const fs::path home_dir = s.dir.path() / ".config" / "quillmoor";
  EXPECT_TRUE(fs::is_directory(home_dir) && fs::is_empty(home_dir)) << "the home side was tried, in vain";

  p->send(kEsc);
  EXPECT_EQ(p->wait_exit(3s), 0);
  EXPECT_FALSE(p->terminal_is_raw());
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(s.dir.path())) names.insert(entry.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{".config", s.exe.filename(), "quillmoor.toml"}))
      << "nothing left beside the file";
}

TEST(Session, TheDocumentsViewerClosesOnEscAndCtrlC) {
  Session s;
  auto p = s.start();
  Session::frame_after(*p, "\x0c");
  EXPECT_TRUE(Session::screen_of(*p).contains("Quillmoor License Agreement"));
  // While the viewer is open, Esc closes it and the program runs on; the last Esc of this test,
  // with the viewer closed, quits.
  Session::frame_after(*p, kEsc);
  EXPECT_FALSE(Session::screen_of(*p).contains("Quillmoor License Agreement"));
  EXPECT_TRUE(p->running());

  Session::frame_after(*p, "\x0c");
  Session::frame_after(*p, "\x03");
  EXPECT_TRUE(Session::screen_of(*p).contains("matches"));
  EXPECT_EQ(p->read_for(300ms), "");
  EXPECT_TRUE(p->running());

  p->send(kEsc);
  EXPECT_EQ(p->wait_exit(3s), 0);
}

TEST(Session, AResizeClearsTheScreenAndDrawsAtTheNewSize) {
  Session s;
  auto p = s.start();
  const std::size_t before = p->output().size();
  p->resize(100, 30);
  ASSERT_TRUE(Session::frame_since(*p, before, 3s));
  const std::string after = p->output().substr(before);
  ASSERT_TRUE(after.starts_with("\x1b[2J"));
  term::ScreenModel screen(100, 30);
  screen.feed(after);
  EXPECT_NE(screen.cell(99, 0), " ");
  EXPECT_NE(screen.cell(0, 29), " ");
  p->send(kEsc);
  EXPECT_EQ(p->wait_exit(3s), 0);
}

// A bogus size report (no terminal has 65535 by 65535 cells) is drawn clipped
// to the frame bound of 2048 by 1024 cells, at start and after a change, and
// the session goes on.
TEST(Session, ABogusSizeIsDrawnClippedToTheFrameBound) {
  auto clipped = [](std::string_view bytes) {
    term::ScreenModel screen(2048, 1024);
    screen.feed(bytes);
    EXPECT_EQ(screen.cell(2047, 0), "┐");
    EXPECT_EQ(screen.cell(2047, 1023), "┘");
    EXPECT_EQ(screen.cell(0, 1023), "└");
  };
  Session s;
  {
    auto p = s.start({.cols = 65535, .rows = 65535});
    clipped(p->output());
    p->send(kEsc);
    EXPECT_EQ(p->wait_exit(5s), 0);
    EXPECT_TRUE(p->output().ends_with(kFrameEnd + kLeave));
    EXPECT_EQ(p->errors(), "");
  }
  {
    auto p = s.start();
    const std::size_t before = p->output().size();
    p->resize(65535, 65535);
    ASSERT_TRUE(Session::frame_since(*p, before));
    const std::string after = p->output().substr(before);
    EXPECT_TRUE(after.starts_with("\x1b[2J"));
    clipped(after);
    p->send(kEsc);
    EXPECT_EQ(p->wait_exit(5s), 0);
    EXPECT_EQ(p->errors(), "");
  }
}

// Every pasted combining mark is a key and a frame, and all of them join the
// one cell after the prompt; the cell keeps only a few, so the bytes written
// stay linear in the paste (each frame would otherwise rewrite the whole
// growing cell).
TEST(Session, APasteOfCombiningMarksWritesOutputLinearInItsLength) {
  constexpr std::size_t kMarks = 2000;
  std::string paste;
  for (std::size_t i = 0; i < kMarks; ++i) paste += "\xCC\x81";
  Session s;
  auto p = s.start();
  const std::size_t before = p->output().size();
  p->send(paste + kEsc);
  EXPECT_EQ(p->wait_exit(60s), 0);
  EXPECT_LT(p->output().size() - before, kMarks * 64);
}

}  // namespace
}  // namespace qm::e2e
