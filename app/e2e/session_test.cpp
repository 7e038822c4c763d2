// Whole sessions of the program on a pseudo-terminal, with the fixture
// dataset compiled in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <string>

#include "layout/layout.h"
#include "pty_program.h"
#include "screen_model.h"

namespace qm::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kEnter = "\x1b[?1049h\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1015h\x1b[?1006h";
const std::string kLeave = "\x1b[?1006l\x1b[?1015l\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[?1049l\x1b[?25h";
// Every frame ends so.
const std::string kFrameEnd = "\x1b[0m\x1b[?25l";
const std::string kEsc = "\x1b";

// SGR mouse reports at 0-based cells.
std::string mouse(int b, int column, int row, char final = 'M') {
  return "\x1b[<" + std::to_string(b) + ";" + std::to_string(column + 1) + ";" + std::to_string(row + 1) + final;
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A fresh copy of the program in a directory of its own, which is also HOME.
struct Session {
  TempDir dir;
  fs::path exe = copy_program(QM_PROGRAM_good, dir.path());

  // Starts the program and waits for its first frame.
  std::unique_ptr<PtyProgram> start(PtyProgram::Options options = {}) {
    auto p = std::make_unique<PtyProgram>(exe, dir.path(), options);
    EXPECT_TRUE(p->read_until_suffix(kFrameEnd, 5s)) << "no first frame";
    return p;
  }
  // Sends bytes and waits for the frame they cause.
  static void frame_after(PtyProgram& p, std::string_view bytes) {
    const std::size_t before = p.output().size();
    p.send(bytes);
    EXPECT_TRUE(p.read_until(
        [&](const std::string& out) { return out.size() > before && out.ends_with(kFrameEnd); }, 3s))
        << "no frame after input";
  }
  static ScreenModel screen_of(const PtyProgram& p, std::uint16_t cols = 80, std::uint16_t rows = 24) {
    ScreenModel s(cols, rows);
    s.feed(p.output());
    return s;
  }
};

TEST(Session, SetsTheTerminalUpDrawsOnceStaysQuietAndGivesItBack) {
  Session s;
  auto p = s.start();
  EXPECT_TRUE(p->output().starts_with(kEnter));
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
  EXPECT_FALSE(screen.contains("dog"));

  // The second row of the matches list.
  const ui::Rect frame{0, 0, 80, 24};
  const LayoutConfig layout;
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
  ASSERT_EQ(expected.divider_at(frame, true, divider, 10), layout::Divider::Vertical);
  expected.drag(frame, true, layout::Divider::Vertical, 50, 10);
  ASSERT_NE(expected, LayoutConfig{});

  std::vector<std::string> dragged_screen;
  {
    auto p = s.start();
    p->send(mouse(0, divider, 10));
    EXPECT_EQ(p->read_for(300ms), "") << "a press on a divider draws nothing";
    Session::frame_after(*p, mouse(32, 50, 10));
    p->send(mouse(0, 50, 10, 'm'));
    EXPECT_EQ(p->read_for(300ms), "") << "the release draws nothing";
    EXPECT_EQ(read_file(s.dir.path() / "quillmoor.toml"), expected.to_toml());
    dragged_screen = Session::screen_of(*p).rows();
    p->send(kEsc);
    EXPECT_EQ(p->wait_exit(3s), 0);
  }
  {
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
  ASSERT_TRUE(p->read_until(
      [&](const std::string& out) { return out.size() > before && out.ends_with(kFrameEnd); }, 3s));
  const std::string after = p->output().substr(before);
  ASSERT_TRUE(after.starts_with("\x1b[2J"));
  ScreenModel screen(100, 30);
  screen.feed(after);
  EXPECT_NE(screen.cell(99, 0), " ");
  EXPECT_NE(screen.cell(0, 29), " ");
  p->send(kEsc);
  EXPECT_EQ(p->wait_exit(3s), 0);
}

}  // namespace
}  // namespace qm::e2e
