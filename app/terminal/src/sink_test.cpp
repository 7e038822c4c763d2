/*
 * Checks the descriptor mode against real descriptors, and that reading the size of a non-terminal
 * fails.
 */
#include "terminal/sink.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "terminal/size.h"

namespace qm::term {
namespace {

TEST(Sink, HoldsBytesUntilFlush) {
  int fds[2];
  // The read end is made non-blocking, so reading the empty pipe returns -1 instead of waiting.
  ASSERT_EQ(::pipe(fds), 0);
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  Sink sink = Sink::to_fd(fds[1]);
  ASSERT_TRUE(sink.write("\x1b[?25l").has_value());
  ASSERT_TRUE(sink.write("ab").has_value());
  char buf[32];
  EXPECT_EQ(::read(fds[0], buf, sizeof buf), -1);  // nothing yet
  ASSERT_TRUE(sink.flush().has_value());
  const ssize_t n = ::read(fds[0], buf, sizeof buf);
  // The escape sequence is 6 bytes and "ab" adds 2.
  ASSERT_EQ(n, 8);
  EXPECT_EQ(std::string(buf, 8), "\x1b[?25lab");
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST(Sink, WriteErrorsReadAsOsErrors) {
  const int fd = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(fd, 0);
  Sink sink = Sink::to_fd(fd);
  // Succeeds although the descriptor is read-only, because the byte is only held; the error
  // appears at the flush.
  ASSERT_TRUE(sink.write("x").has_value());
  auto r = sink.flush();
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().message(), "Bad file descriptor (os error 9)");
  ::close(fd);
}

TEST(FdSize, FailsOnSomethingThatIsNotATerminal) {
  // Opens fine but is no terminal, so asking for its window size fails.
  const int fd = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(fd, 0);
  auto size = fd_size(fd);
  ASSERT_FALSE(size.has_value());
  EXPECT_EQ(size.error().message(), "Inappropriate ioctl for device (os error 25)");
  ::close(fd);
}

}  // namespace
}  // namespace qm::term
