/*
 * Runs the terminal against a captured output and compares the exact bytes, flush positions and
 * errors of each step. Most tests draw a frame, clear the capture and draw again, so that the
 * second check sees only what the later frame added. The probe reads the private state that the
 * bytes do not show.
 */
#include "terminal/screen.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "base/os_error.h"
#include "terminal/testing/captured_output.h"
#include "terminal/testing/terminal_probe.h"
#include "ui/block.h"

namespace qm::term {
namespace {

using ui::Color;
using ui::Frame;
using ui::Style;

// The end of every successful frame, whether or not a cell changed: the style reset, then the
// cursor hide.
const std::string kEnd = "\x1b[0m\x1b[?25l";

// Owns the output that the terminal points to, so the fixture has to outlive the terminal it
// makes.
struct Fixture {
  CapturedOutput out{Size{6, 2}};

  Terminal make() {
    auto t = Terminal::create(out);
    EXPECT_TRUE(t.has_value());
    return std::move(*t);
  }
};

TEST(Terminal, CreationReadsTheSizeAndWritesNothing) {
  Fixture f;
  f.out.set_size({80, 24});
  Terminal t = f.make();
  EXPECT_EQ(TerminalProbe::area(t), (ui::Rect{0, 0, 80, 24}));
  EXPECT_EQ(f.out.captured(), "");
  EXPECT_FALSE(TerminalProbe::cursor_hidden(t));

  CapturedOutput unreadable;
  // The size is read during creation, so this failure comes back from create itself.
  unreadable.fail_size_with(ENOTTY);
  auto failed = Terminal::create(unreadable);
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error().message(), "Inappropriate ioctl for device (os error 25)");
}

TEST(Terminal, FramesWriteOnlyChangedCells) {
  Fixture f;
  Terminal t = f.make();
  ui::Rect seen;
  auto first = [&](Frame& frame) {
    seen = frame.area();
    frame.buffer.set_string(1, 0, "ab", Style{});
    frame.buffer.set_string(0, 1, "c", ui::fg(Color::DarkGray));
  };
  ASSERT_TRUE(t.draw(first).has_value());
  EXPECT_EQ(seen, (ui::Rect{0, 0, 6, 2}));
  // "ab" starts at x 1, which is column 2. DarkGray is palette colour 8, hence 90.
  EXPECT_EQ(f.out.captured(), "\x1b[1;2Hab\x1b[2;1H\x1b[0;90mc" + kEnd);
  // The size did not change, so there is no clear and the whole frame goes out in one flush.
  EXPECT_EQ(f.out.flushes(), (std::vector<std::size_t>{f.out.captured().size()}));
  EXPECT_TRUE(TerminalProbe::cursor_hidden(t));

  // The same frame again: no cell, only the reset and the cursor hide.
  f.out.clear();
  ASSERT_TRUE(t.draw(first).has_value());
  EXPECT_EQ(f.out.captured(), kEnd);

  // One cell changed.
  f.out.clear();
  ASSERT_TRUE(t.draw([&](Frame& frame) {
                 first(frame);
                 frame.buffer.set_string(2, 0, "X", Style{});
               }).has_value());
  EXPECT_EQ(f.out.captured(), "\x1b[1;3HX" + kEnd);

  // A cell cleared: written as a blank.
  f.out.clear();
  ASSERT_TRUE(t.draw([&](Frame& frame) { frame.buffer.set_string(1, 0, "aX", Style{}); }).has_value());
  // This frame leaves out the "c" at the start of the second row, so a space replaces it. The
  // blank has the default style, so no style sequence comes before it.
  EXPECT_EQ(f.out.captured(), "\x1b[2;1H " + kEnd);
  // The drawn buffer is no longer the current one, because draw swaps the two before it returns.
  EXPECT_EQ(TerminalProbe::last_frame(t).to_text_trimmed(), (std::vector<std::string>{" aX", ""}));
}

TEST(Terminal, SizeChangeClearsTheScreenAndWritesEveryNonBlankCell) {
  Fixture f;
  Terminal t = f.make();
  auto render = [](Frame& frame) { frame.buffer.set_string(0, 0, "ab", Style{}); };
  ASSERT_TRUE(t.draw(render).has_value());
  f.out.clear();

  f.out.set_size({3, 1});
  ASSERT_TRUE(t.draw(render).has_value());
  EXPECT_EQ(f.out.captured(), "\x1b[2J\x1b[1;1Hab" + kEnd);
  // The clear is 4 bytes long and is flushed before rendering; the second flush ends the frame.
  EXPECT_EQ(f.out.flushes(), (std::vector<std::size_t>{4, f.out.captured().size()}));
  EXPECT_EQ(TerminalProbe::area(t), (ui::Rect{0, 0, 3, 1}));

  // A screen given away and taken back is drawn in full at the same size,
  // once.
  f.out.clear();
  // The size stays the same here, so only the invalidation can cause the clear. The draw resets
  // that flag, and the frame after it writes no cell.
  t.invalidate();
  ASSERT_TRUE(t.draw(render).has_value());
  EXPECT_EQ(f.out.captured(), "\x1b[2J\x1b[1;1Hab" + kEnd);
  f.out.clear();
  ASSERT_TRUE(t.draw(render).has_value());
  EXPECT_EQ(f.out.captured(), kEnd);
}

TEST(Terminal, ABogusSizeIsDrawnClippedToTheFrameBound) {
  CapturedOutput out(Size{65535, 65535});
  auto made = Terminal::create(out);
  ASSERT_TRUE(made.has_value());
  Terminal& t = *made;
  EXPECT_EQ(TerminalProbe::area(t), (ui::Rect{0, 0, MAX_FRAME_WIDTH, MAX_FRAME_HEIGHT}));
  auto corners = [](Frame& frame) {
    const ui::Rect a = frame.area();
    frame.buffer.set_string(0, 0, "a", Style{});
    // The last cell is x 2047, y 1023 counted from 0, which the expected move gives as row 1024,
    // column 2048.
    frame.buffer.set_string(static_cast<std::uint16_t>(a.width - 1), static_cast<std::uint16_t>(a.height - 1), "z",
                            Style{});
  };
  ASSERT_TRUE(t.draw(corners).has_value());
  EXPECT_EQ(out.captured(), "\x1b[1;1Ha\x1b[1024;2048Hz" + kEnd);

  // One side beyond the bound: only that side is clipped.
  out.clear();
  // The terminal compares the size as reported, not the clipped one, so the new height alone
  // brings a clear.
  out.set_size({65535, 3});
  ASSERT_TRUE(t.draw(corners).has_value());
  EXPECT_EQ(TerminalProbe::area(t), (ui::Rect{0, 0, MAX_FRAME_WIDTH, 3}));
  EXPECT_EQ(out.captured(), "\x1b[2J\x1b[1;1Ha\x1b[3;2048Hz" + kEnd);
}

TEST(Terminal, BlockFrameUsesStylesAndKeepsTheCursorHidden) {
  Fixture f;
  f.out.set_size({4, 2});
  Terminal t = f.make();
  ASSERT_TRUE(t.draw([](Frame& frame) {
                 ui::render_block(frame.buffer, frame.area(), ui::Block{ui::Line::raw("x", ui::fg(Color::Cyan)), ui::fg(Color::Cyan)});
               }).has_value());
  // Each row is one unbroken run and needs a single move. Title and border share one style, so the
  // colour is sent once for both rows.
  EXPECT_EQ(f.out.captured(), "\x1b[1;1H\x1b[0;36m┌x─┐\x1b[2;1H└──┘" + kEnd);
}

TEST(Terminal, ErrorsOfTheOutputAndOfItsSizeAreTheFramesErrors) {
  Fixture f;
  Terminal t = f.make();
  // Size reads still work, so the error comes from writing the frame.
  f.out.fail_with(EIO);
  auto r = t.draw([](Frame&) {});
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().message(), "Input/output error (os error 5)");

  CapturedOutput other(Size{2, 2});
  auto made = Terminal::create(other);
  ASSERT_TRUE(made.has_value());
  other.fail_size_with(EBADF);
  auto r2 = made->draw([](Frame&) {});
  ASSERT_FALSE(r2.has_value());
  EXPECT_EQ(r2.error().message(), "Bad file descriptor (os error 9)");
  // The size is read before anything is written, so a failure there leaves the output untouched.
  EXPECT_EQ(other.captured(), "");
  // The failed frame never reached the cursor hide, so destroying the terminal writes nothing
  // either way.
  f.out.fail_with(std::nullopt);
}

TEST(Terminal, CursorIsShownOnceAndOnDestructionOnlyWhileHidden) {
  {
    // The inner scope destroys the terminal while the output is still there to be checked.
    Fixture f;
    { Terminal t = f.make(); }  // never hidden: nothing written
    EXPECT_EQ(f.out.captured(), "");
  }
  {
    Fixture f;
    {
      Terminal t = f.make();
      ASSERT_TRUE(t.draw([](Frame&) {}).has_value());
      // Drops the frame's bytes, so that only what shows the cursor is left to compare.
      f.out.clear();
      ASSERT_TRUE(t.show_cursor().has_value());
      EXPECT_EQ(f.out.captured(), "\x1b[?25h");
      EXPECT_FALSE(TerminalProbe::cursor_hidden(t));
    }
    EXPECT_EQ(f.out.captured(), "\x1b[?25h");  // not again on destruction
  }
  {
    Fixture f;
    {
      Terminal t = f.make();
      ASSERT_TRUE(t.draw([](Frame&) {}).has_value());
      f.out.clear();
    }
    EXPECT_EQ(f.out.captured(), "\x1b[?25h");
    EXPECT_EQ(f.out.flushes().size(), 1u);
  }
  {
    Fixture f;
    // A destructor cannot return the error, so the message on stderr is the only sign of it.
    testing::internal::CaptureStderr();
    {
      Terminal t = f.make();
      ASSERT_TRUE(t.draw([](Frame&) {}).has_value());
      // Set after the frame: the cursor has to be hidden first, or the destructor would not write
      // at all.
      f.out.fail_with(EIO);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to show the cursor: Input/output error (os error 5)\n");
  }
}

}  // namespace
}  // namespace qm::term
