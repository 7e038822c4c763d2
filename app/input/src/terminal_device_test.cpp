// Raw mode and the event source over a pseudo-terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#if __has_include(<pty.h>)
#include <pty.h>
#else
#include <libutil.h>
#endif

#include "input/event_source.h"
#include "input/raw_mode.h"
#include "input/screen_sequences.h"
#include "input/signals.h"
#include "input/size.h"
#include "input/write.h"

namespace qm::term {
namespace {

using namespace std::chrono_literals;

// Gives each test its own pseudo-terminal of 80 by 24. Bytes written to the master arrive at the
// slave as if typed, and the code under test works on the slave.
class Pty : public ::testing::Test {
 protected:
  void SetUp() override {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 24;
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0) << std::strerror(errno);
  }
  void TearDown() override {
    if (master_ >= 0) close(master_);
    close(slave_);
  }
  void type(std::string_view bytes) { ASSERT_TRUE(write_all(master_, bytes)); }
  termios settings() {
    termios t{};
    EXPECT_EQ(tcgetattr(slave_, &t), 0);
    return t;
  }

  int master_ = -1;
  int slave_ = -1;
};

// Compares the flags and control characters one by one, so padding bytes in the struct cannot make
// equal settings differ.
bool same(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

TEST_F(Pty, RawModeOnAndOffRestoresTheSettings) {
  const termios original = settings();
  // Echo has to be on at the start, or the later check that raw mode clears it would prove
  // nothing.
  ASSERT_TRUE(original.c_lflag & ECHO);
  RawMode raw(slave_);
  EXPECT_TRUE(raw.disable());  // not on: nothing happens
  EXPECT_TRUE(same(settings(), original));

  ASSERT_TRUE(raw.enable());
  EXPECT_TRUE(raw.enabled());
  termios expected = original;
  cfmakeraw(&expected);
  EXPECT_TRUE(same(settings(), expected));
  EXPECT_FALSE(settings().c_lflag & (ECHO | ICANON | ISIG));

  ASSERT_TRUE(raw.enable());  // already on: the first saved settings stay
  ASSERT_TRUE(raw.disable());
  EXPECT_FALSE(raw.enabled());
  EXPECT_TRUE(same(settings(), original));
}

TEST_F(Pty, RawModeErrorIsAnOsError) {
  // The number lies far above both descriptors just opened, so tcgetattr fails with EBADF.
  RawMode raw(master_ + slave_ + 100);  // not open
  auto r = raw.enable();
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message(), std::string(std::strerror(EBADF)) + " (os error " +
                                     std::to_string(EBADF) + ")");
  EXPECT_FALSE(raw.enabled());
}

TEST_F(Pty, ReadsKeysTypedInRawMode) {
  RawMode raw(slave_);
  ASSERT_TRUE(raw.enable());
  auto source = EventSource::over(slave_);
  ASSERT_TRUE(source);
  EXPECT_EQ(source->poll(0ms), false);

  // Four events in one write. Byte 3 arrives as ctrl+c because raw mode turns off its signal, the
  // 5 before A stands for ctrl, and the mouse position 3;4 counts from 1 and so reads 2,3.
  type("a\x03\x1b[1;5A\x1b[<0;3;4M");
  const char* expected[] = {"'a'", "ctrl+'c'", "ctrl+Up", "mouse Down Left 2,3"};
  for (const char* e : expected) {
    auto ready = source->poll(1000ms);
    ASSERT_TRUE(ready && *ready);
    auto event = source->read();
    ASSERT_TRUE(event);
    EXPECT_EQ(describe(*event), e);
  }
  // Nothing may be left over after the four events.
  EXPECT_EQ(source->poll(20ms), false);
  ASSERT_TRUE(raw.disable());
}

TEST_F(Pty, LoneEscapeAfterTheShortWaitAndSplitSequences) {
  RawMode raw(slave_);
  ASSERT_TRUE(raw.enable());
  auto source = EventSource::over(slave_);
  ASSERT_TRUE(source);

  // A lone escape byte could begin a longer sequence, so the decoder holds it until the short wait
  // ends and flush() makes it Esc.
  type("\x1b");
  auto ready = source->poll(1000ms);
  ASSERT_TRUE(ready && *ready);
  EXPECT_EQ(describe(*source->read()), "Esc");

  // The rest of a sequence that arrives within the wait completes it.
  type("\x1b[");
  // This call reads the two bytes and starts the wait, yet has no event to give.
  EXPECT_EQ(source->poll(0ms), false);
  std::this_thread::sleep_for(5ms);
  type("B");
  EXPECT_EQ(describe(*source->read()), "Down");

  // An unfinished sequence that never completes is dropped.
  type("\x1b[<0;1");
  // The flush queues nothing here, so poll() runs on to its own timeout. The x read next shows
  // that none of the dropped bytes were kept.
  EXPECT_EQ(source->poll(200ms), false);
  type("x");
  EXPECT_EQ(describe(*source->read()), "'x'");
}

// A busy program may come back to its input long after the short wait: a
// sequence whose rest is already waiting there is read whole, not taken as
// Esc (which would quit) and stray characters.
TEST_F(Pty, SplitSequenceIsCompletedByInputThatWaitedWhileBusy) {
  RawMode raw(slave_);
  ASSERT_TRUE(raw.enable());
  auto source = EventSource::over(slave_);
  ASSERT_TRUE(source);

  // The letter is ready at once, while the escape byte stays in the decoder with its deadline
  // running.
  type("a\x1b");
  auto ready = source->poll(1000ms);
  ASSERT_TRUE(ready && *ready);
  EXPECT_EQ(describe(*source->read()), "'a'");
  type("[B");
  // By now the deadline has passed, so read() gives Down only because poll() looks for waiting
  // input before it flushes.
  std::this_thread::sleep_for(ESCAPE_WAIT * 3);  // busy drawing
  EXPECT_EQ(describe(*source->read()), "Down");

  type("b\x1b");
  EXPECT_EQ(describe(*source->read()), "'b'");
  // A second escape byte joins the one already held; together they give a single Esc, and the last
  // poll() finds nothing more.
  type("\x1b");
  std::this_thread::sleep_for(ESCAPE_WAIT * 3);
  EXPECT_EQ(describe(*source->read()), "Esc");
  EXPECT_EQ(source->poll(100ms), false);
  ASSERT_TRUE(raw.disable());
}

TEST_F(Pty, WindowChangeSignalGivesOneResizeEvent) {
  auto source = EventSource::over(slave_);
  ASSERT_TRUE(source);
  winsize size{};
  size.ws_col = 100;
  size.ws_row = 30;
  ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &size), 0);
  // The signal is raised by hand because this pseudo-terminal is not the controlling terminal of
  // the test. Two signals leave two bytes in the pipe, which are drained together into one event.
  ASSERT_EQ(raise(SIGWINCH), 0);
  ASSERT_EQ(raise(SIGWINCH), 0);
  auto ready = source->poll(1000ms);
  ASSERT_TRUE(ready && *ready);
  auto event = source->read();
  ASSERT_TRUE(event);
  EXPECT_EQ(std::get<ResizeEvent>(*event), (ResizeEvent{100, 30}));
  EXPECT_EQ(source->poll(20ms), false);

  // A later change is another event, in order with the keys.
  ASSERT_EQ(raise(SIGWINCH), 0);
  // The size has not changed since; the signal alone is enough for an event.
  EXPECT_EQ(describe(*source->read()), "resize 100x30");
}

// The handlers only note what came; each wait gives one event for it. A stop
// and a continuation that both came before the wait cancel each other as
// the kernel's would: the later one counts.
TEST_F(Pty, SessionSignalsArriveAsEvents) {
  ASSERT_TRUE(catch_session_signals());
  auto source = EventSource::over(slave_);
  ASSERT_TRUE(source);
  auto next = [&] {
    auto ready = source->poll(1000ms);
    EXPECT_TRUE(ready && *ready);
    return describe(*source->read());
  };
  auto signal = [](int number) { return "signal " + std::to_string(number); };

  ASSERT_EQ(raise(SIGTSTP), 0);
  EXPECT_EQ(next(), signal(SIGTSTP));
  ASSERT_EQ(raise(SIGTSTP), 0);
  ASSERT_EQ(raise(SIGCONT), 0);
  EXPECT_EQ(next(), signal(SIGCONT));
  EXPECT_EQ(source->poll(20ms), false);
  ASSERT_EQ(raise(SIGCONT), 0);
  ASSERT_EQ(raise(SIGTSTP), 0);
  EXPECT_EQ(next(), signal(SIGTSTP));
  EXPECT_EQ(source->poll(20ms), false);

  // The first termination is given once and stays caught.
  EXPECT_EQ(caught_termination(), 0);
  ASSERT_EQ(raise(SIGTERM), 0);
  ASSERT_EQ(raise(SIGINT), 0);
  EXPECT_EQ(next(), signal(SIGTERM));
  EXPECT_EQ(source->poll(20ms), false);
  EXPECT_EQ(caught_termination(), SIGTERM);
}

// A plain pipe serves as input, since over() needs only a descriptor that can be polled and read.
// Closing the write end makes read() return 0 once the q has been taken.
TEST(EventSource, EndOfInputIsAnError) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  auto source = EventSource::over(fds[0]);
  ASSERT_TRUE(source);
  ASSERT_TRUE(write_all(fds[1], "q"));
  close(fds[1]);
  EXPECT_EQ(describe(*source->read()), "'q'");
  auto ready = source->poll(1000ms);
  ASSERT_FALSE(ready);
  EXPECT_EQ(ready.error().message(), "input closed");
  // The end of input is lasting: asking again fails again.
  EXPECT_FALSE(source->read());
  close(fds[0]);
}

TEST(ScreenSequences, AreTheTerminalsOwn) {
  EXPECT_EQ(MOUSE_ON, "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1015h\x1b[?1006h");
  // The modes are turned off in the reverse of the order that turned them on.
  EXPECT_EQ(MOUSE_OFF, "\x1b[?1006l\x1b[?1015l\x1b[?1003l\x1b[?1002l\x1b[?1000l");
  EXPECT_EQ(ENTER_ALTERNATE_SCREEN, "\x1b[?1049h");
  EXPECT_EQ(LEAVE_ALTERNATE_SCREEN, "\x1b[?1049l");
}

TEST(FdSize, FailsOnSomethingThatIsNotATerminal) {
  const int fd = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(fd, 0);
  auto size = fd_size(fd);
  ASSERT_FALSE(size.has_value());
  EXPECT_EQ(size.error().message(), "Inappropriate ioctl for device (os error 25)");
  ::close(fd);
}

}  // namespace
}  // namespace qm::term
