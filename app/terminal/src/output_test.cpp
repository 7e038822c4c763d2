#include "terminal/output.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace qm::term {
namespace {

TEST(FdOutput, HoldsBytesUntilFlush) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  FdOutput out(fds[1]);
  ASSERT_TRUE(out.write("\x1b[?25l").has_value());
  ASSERT_TRUE(out.write("ab").has_value());
  char buf[32];
  EXPECT_EQ(::read(fds[0], buf, sizeof buf), -1);  // nothing yet
  ASSERT_TRUE(out.flush().has_value());
  const ssize_t n = ::read(fds[0], buf, sizeof buf);
  ASSERT_EQ(n, 8);
  EXPECT_EQ(std::string(buf, 8), "\x1b[?25lab");
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST(FdOutput, WriteErrorsReadAsOsErrors) {
  const int fd = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(fd, 0);
  FdOutput out(fd);
  ASSERT_TRUE(out.write("x").has_value());
  auto r = out.flush();
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().message(), "Bad file descriptor (os error 9)");
  ::close(fd);
}

// What a failed flush could not write is not written by the next one: the
// rest of a broken frame would land wherever the output has got to since.
TEST(FdOutput, AFailedFlushDropsWhatItCouldNotWrite) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const int read_only = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(read_only, 0);
  const int saved = ::dup(fds[1]);
  ASSERT_EQ(::dup2(read_only, fds[1]), fds[1]);  // writes now fail
  FdOutput out(fds[1]);
  ASSERT_TRUE(out.write("lost").has_value());
  EXPECT_FALSE(out.flush().has_value());
  ASSERT_EQ(::dup2(saved, fds[1]), fds[1]);  // and succeed again
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  ASSERT_TRUE(out.write("kept").has_value());
  ASSERT_TRUE(out.flush().has_value());
  char buf[32];
  const ssize_t n = ::read(fds[0], buf, sizeof buf);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(std::string(buf, 4), "kept");
  for (const int fd : {fds[0], fds[1], read_only, saved}) ::close(fd);
}

}  // namespace
}  // namespace qm::term
