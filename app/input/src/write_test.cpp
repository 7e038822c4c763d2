#include "input/write.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "base/os_error.h"

namespace qm::term {
namespace {

using namespace std::chrono_literals;

// A pipe whose write end is non-blocking, as a terminal can be when another
// program shares its open file.
struct NonBlockingPipe {
  int fds[2] = {-1, -1};
  NonBlockingPipe() {
    EXPECT_EQ(::pipe(fds), 0);
    ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
  }
  ~NonBlockingPipe() {
    for (const int fd : fds)
      if (fd >= 0) ::close(fd);
  }
  std::string read_all() {
    std::string received;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) received.append(buf, static_cast<std::size_t>(n));
    return received;
  }
};

TEST(WriteAll, WritesEverythingOrReportsTheOsError) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::string big(200000, 'x');  // more than a pipe holds at once
  std::string received;
  std::thread reader([&] {
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) received.append(buf, static_cast<std::size_t>(n));
  });
  EXPECT_TRUE(write_all(fds[1], big));
  close(fds[1]);
  reader.join();
  EXPECT_EQ(received, big);
  close(fds[0]);

  auto r = write_all(fds[1], "x");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message(), os_error(EBADF).message());
}

TEST(WriteAll, AFullNonBlockingDescriptorIsWaitedOnUntilItTakesMore) {
  NonBlockingPipe out;
  const std::string big(200000, 'y');
  std::string received;
  std::thread reader([&] {
    std::this_thread::sleep_for(50ms);  // the pipe fills first
    received = out.read_all();
  });
  EXPECT_TRUE(write_all(out.fds[1], big));
  ::close(out.fds[1]);
  out.fds[1] = -1;
  reader.join();
  EXPECT_EQ(received, big);
}

TEST(WriteAll, ADescriptorThatTakesNothingForTheStallLimitGivesItsError) {
  NonBlockingPipe out;  // never read
  const std::string big(200000, 'z');
  auto r = write_all(out.fds[1], big, 50ms);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message(), os_error(EAGAIN).message());

  // No wait at all with a limit of zero: the first EAGAIN is the error.
  auto again = write_all(out.fds[1], "x", 0ms);
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().message(), os_error(EAGAIN).message());
}

}  // namespace
}  // namespace qm::term
