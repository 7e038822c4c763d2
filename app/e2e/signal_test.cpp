// Signals from outside during a whole session on a pseudo-terminal: the
// terminal is given back with the very bytes of a quit whenever the program
// ends or stops, and set up again, with a full frame, when it continues.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "session.h"

namespace qm::e2e {
namespace {

const std::string kClear = "\x1b[2J";

struct Ending {
  const char* name;
  int number;
};

const Ending kEndings[] = {
    {"SIGTERM", SIGTERM},
    {"SIGHUP", SIGHUP},
    {"SIGINT", SIGINT},
    {"SIGQUIT", SIGQUIT},
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class TerminatingSignal : public ::testing::TestWithParam<Ending> {};

TEST_P(TerminatingSignal, GivesTheTerminalBackAndEndsByTheSignal) {
  Session s;
  auto p = s.start();
  const std::string first = p->output();
  p->signal(GetParam().number);
  EXPECT_EQ(p->wait_exit(5s), 128 + GetParam().number);
  EXPECT_EQ(p->output(), first + kLeave);
  EXPECT_FALSE(p->terminal_is_raw());
  EXPECT_EQ(p->errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Each, TerminatingSignal, ::testing::ValuesIn(kEndings),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The bytes since `from` are the set-up sequences and a full frame that
// shows the screen as it was.
void expect_set_up_again(const PtyProgram& p, std::size_t from, const std::vector<std::string>& screen) {
  const std::string again = p.output().substr(from);
  EXPECT_TRUE(again.starts_with(kEnter + kClear));
  term::ScreenModel redrawn(80, 24);
  redrawn.feed(again);
  EXPECT_EQ(redrawn.rows(), screen);
  EXPECT_TRUE(p.terminal_is_raw());
}

TEST(StopSignal, GivesTheTerminalBackWhileStoppedAndTakesItBackWhenContinued) {
  Session s;
  auto p = s.start({.as_job = true});
  Session::frame_after(*p, "k");
  const std::string before = p->output();
  const std::vector<std::string> screen = Session::screen_of(*p).rows();

  p->signal(SIGTSTP);
  ASSERT_TRUE(p->wait_stopped(5s));
  EXPECT_TRUE(p->read_until_suffix(kLeave, 5s));
  EXPECT_EQ(p->output(), before + kLeave);
  EXPECT_FALSE(p->terminal_is_raw());

  const std::size_t stopped = p->output().size();
  p->signal(SIGCONT);
  ASSERT_TRUE(Session::frame_since(*p, stopped));
  expect_set_up_again(*p, stopped, screen);

  // The session goes on where it was.
  Session::frame_after(*p, "o");
  EXPECT_TRUE(Session::screen_of(*p).contains("> ko"));
  p->send(kEsc);
  EXPECT_EQ(p->wait_exit(5s), 0);
  EXPECT_TRUE(p->output().ends_with(kFrameEnd + kLeave));
  EXPECT_FALSE(p->terminal_is_raw());
}

// A program that is not a job of a shell (here the session leader) is not
// stopped by SIGTSTP: the kernel discards the stop, since nothing would
// continue it. The terminal is given back and taken back at once.
TEST(StopSignal, WhereTheStopIsDiscardedTheTerminalIsTakenBackAtOnce) {
  Session s;
  auto p = s.start();
  const std::string first = p->output();
  const std::vector<std::string> screen = Session::screen_of(*p).rows();
  p->signal(SIGTSTP);
  ASSERT_TRUE(Session::frame_since(*p, first.size() + kLeave.size()));
  EXPECT_EQ(p->output().substr(first.size(), kLeave.size()), kLeave);
  expect_set_up_again(*p, first.size() + kLeave.size(), screen);
  EXPECT_TRUE(p->running());
  p->send(kEsc);
  EXPECT_EQ(p->wait_exit(5s), 0);
}

// SIGSTOP cannot be caught: the program stops with the terminal as it was,
// and the shell takes the terminal back meanwhile. SIGCONT sets the
// terminal up again; the settings saved at the start are still the ones
// that the quit restores.
TEST(ContinueSignal, SetsTheTerminalUpAgainAfterAStopThatWasNotCaught) {
  Session s;
  auto p = s.start({.as_job = true});
  const std::string first = p->output();
  const std::vector<std::string> screen = Session::screen_of(*p).rows();

  p->signal(SIGSTOP);
  ASSERT_TRUE(p->wait_stopped(5s));
  p->set_cooked();
  ASSERT_FALSE(p->terminal_is_raw());

  p->signal(SIGCONT);
  ASSERT_TRUE(Session::frame_since(*p, first.size()));
  expect_set_up_again(*p, first.size(), screen);

  p->send(kEsc);
  EXPECT_EQ(p->wait_exit(5s), 0);
  EXPECT_TRUE(p->output().ends_with(kFrameEnd + kLeave));
  EXPECT_FALSE(p->terminal_is_raw());
}

}  // namespace
}  // namespace qm::e2e
