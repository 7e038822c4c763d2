/*
 * Runs a program on its own pseudo-terminal and times it by the output that comes back. The
 * constructor forks the child and keeps the controlling side of the terminal in fd_. wait_frame
 * and drain both read through read_some, which updates tail_, total_ and closed_, so a frame that
 * drain reads is gone for wait_frame. quit sends Esc, reaps the child and clears pid_; if it was
 * not reaped there, the destructor kills and reaps it.
 */
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace qm::bench {

namespace {

constexpr std::string_view kFrameEnd = "\x1b[?25l";

// Reads errno, so it has to come straight after the call that failed.
[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

PtySession::PtySession(const std::string& program, const std::string& home, unsigned short cols,
                       unsigned short rows, const std::vector<std::string>& args) {
  // Built before the fork, so the child only sets its environment and executes. The pointers refer
  // to the caller's strings, and execv needs the null at the end.
  std::vector<char*> argv = {const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  struct winsize ws{};
  ws.ws_col = cols;
  ws.ws_row = rows;
  // Taken before the fork, so start-up times include the fork and the exec.
  started_ = Clock::now();
  pid_ = forkpty(&fd_, nullptr, nullptr, &ws);
  if (pid_ < 0) fail("forkpty");
  if (pid_ == 0) {
    setenv("HOME", home.c_str(), 1);
    setenv("TERM", "xterm-256color", 1);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails. _exit leaves the parent's buffered output and exit handlers,
    // copied by the fork, alone.
    _exit(127);
  }
}

PtySession::~PtySession() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (fd_ >= 0) close(fd_);
}

std::size_t PtySession::read_some(int timeout_ms, bool& frame_end) {
  frame_end = false;
  struct pollfd p{fd_, POLLIN, 0};
  const int r = poll(&p, 1, timeout_ms);
  if (r < 0) {
    if (errno == EINTR) return 0;
    fail("poll");
  }
  if (r == 0) return 0;
  char buf[1 << 16];
  const ssize_t n = ::read(fd_, buf, sizeof buf);
  // On Linux, reading fails with EIO once the child's side of the terminal is closed, so an error
  // counts as the end just as zero bytes do.
  if (n <= 0) {
    closed_ = true;
    return 0;
  }
  total_ += static_cast<std::size_t>(n);
  tail_.append(buf, static_cast<std::size_t>(n));
  // Searches the kept tail together with the new bytes, so a sequence split as "\x1b[?2" and "5l"
  // is found. Without a match the last six bytes are kept; a match clears everything, so two frame
  // ends in one read count as one frame.
  frame_end = tail_.find(kFrameEnd) != std::string::npos;
  if (frame_end) tail_.clear();
  else if (tail_.size() > kFrameEnd.size()) tail_.erase(0, tail_.size() - kFrameEnd.size());
  return static_cast<std::size_t>(n);
}

Clock::time_point PtySession::wait_frame(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) throw std::runtime_error("no frame within the timeout");
    bool end = false;
    read_some(static_cast<int>(left), end);
    if (end) return Clock::now();
    if (closed_) throw std::runtime_error("the program ended before drawing a frame");
  }
}

Clock::time_point PtySession::write(std::string_view bytes) {
  const auto t = Clock::now();
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("write");
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return t;
}

std::size_t PtySession::drain(std::chrono::milliseconds time) {
  const auto deadline = Clock::now() + time;
  std::size_t got = 0;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return got;
    bool end = false;
    got += read_some(static_cast<int>(left), end);
    if (closed_) return got;
  }
}

double PtySession::cpu_ms() const {
  std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The program's name stands in parentheses and may itself hold spaces or parentheses, so the
  // fields are counted from the last one.
  const auto close_paren = stat.rfind(')');
  if (close_paren == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close_paren + 2));
  std::vector<std::string> f;
  for (std::string s; fields >> s;) f.push_back(s);
  // Fields from the state on: utime and stime are fields 14 and 15 of the line.
  if (f.size() < 13) return -1;
  // f[0] is field 3 of the line, so field 14 is f[11]. At 100 ticks a second, 150 ticks give 1500
  // ms.
  const double ticks = std::stod(f[11]) + std::stod(f[12]);
  return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long PtySession::quit() {
  write("\x1b");
  int status = 0;
  struct rusage usage{};
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  for (;;) {
    const pid_t r = wait4(pid_, &status, WNOHANG, &usage);
    if (r == pid_) break;
    if (r < 0) fail("wait4");
    if (Clock::now() > deadline) throw std::runtime_error("the program did not quit on Esc");
    // Keeps reading while it waits, since a child blocked on a full terminal buffer would never
    // exit.
    drain(std::chrono::milliseconds(5));
  }
  // Cleared before the status check can throw, so the destructor does not signal an id that the
  // system may have given to another process.
  pid_ = -1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the program failed");
  return usage.ru_maxrss;
}

}  // namespace qm::bench
