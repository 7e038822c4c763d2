/*
 * Forks the program onto a new pseudo-terminal and gathers what it writes, each channel in a
 * string of its own. The constructor sets up the descriptors and makes them non-blocking; from
 * then on the reading is done by pump, which the waiting methods call in a loop against a
 * deadline. Output therefore arrives only while one of them runs, and the strings only grow. With
 * as_job a parent process sits in between: signals go to program_, while pid_ is the one that is
 * reaped.
 */
#include "pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace qm::e2e {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "quillmoor-e2e-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so pattern holds the real name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category(), "mkdtemp");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The overload with an error code is used so that a failed removal does not throw out of the
  // destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

namespace {

void write_int(int fd, int value) { [[maybe_unused]] const ssize_t n = ::write(fd, &value, sizeof value); }

// In the child that forkpty made (the session leader): starts the program
// as a job, in a process group of its own that becomes the terminal's
// foreground group, then reports on states, one int each, the job's pid and
// every wait status of it, and ends as the job ended.
[[noreturn]] void run_as_job(const char* exe, char* const argv[], char* const envp[], int states) {
  // Both sides of this fork call setpgid, since either may run first and the group must exist
  // before it can take the terminal.
  const pid_t job = ::fork();
  if (job == 0) {
    ::setpgid(0, 0);
    // A background group may take the terminal only with SIGTTOU ignored.
    ::signal(SIGTTOU, SIG_IGN);
    ::tcsetpgrp(STDIN_FILENO, ::getpid());
    ::signal(SIGTTOU, SIG_DFL);
    ::execve(exe, argv, envp);
    ::_exit(127);
  }
  if (job < 0) ::_exit(127);
  ::setpgid(job, job);
  // The pid has to go out before any status, because the constructor takes the first int for it.
  write_int(states, job);
  for (;;) {
    int st = 0;
    // The two flags make waitpid return on stops and continuations as well, so the loop goes round
    // until the job has really ended.
    if (::waitpid(job, &st, WUNTRACED | WCONTINUED) < 0) {
      if (errno == EINTR) continue;
      ::_exit(127);
    }
    write_int(states, st);
    if (WIFEXITED(st)) ::_exit(WEXITSTATUS(st));
    // Dies by the same signal, so that whoever waits for this process sees the job's own ending.
    // The exit code is left for a signal that does not end it.
    if (WIFSIGNALED(st)) {
      ::signal(WTERMSIG(st), SIG_DFL);
      ::raise(WTERMSIG(st));
      ::_exit(128 + WTERMSIG(st));
    }
  }
}

}  // namespace

fs::path copy_program(const fs::path& exe, const fs::path& dir) {
  const fs::path copy = dir / exe.filename();
  fs::copy_file(exe, copy, fs::copy_options::overwrite_existing);
  fs::permissions(copy, fs::perms::owner_all, fs::perm_options::add);
  return copy;
}

PtyProgram::PtyProgram(const fs::path& exe, const fs::path& home, Options options) {
  int err_pipe[2];
  // -1 marks a pipe that was not asked for; the checks after the fork go by it.
  int out_pipe[2] = {-1, -1};
  int states_pipe[2] = {-1, -1};
  // Close-on-exec keeps the pipe ends out of the program. The copies that dup2 makes lack the flag
  // and so survive the exec.
  if (::pipe2(err_pipe, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
  if (options.stdout_to_pipe && ::pipe2(out_pipe, O_CLOEXEC) != 0)
    throw std::system_error(errno, std::generic_category(), "pipe");
  if (options.as_job && ::pipe2(states_pipe, O_CLOEXEC) != 0)
    throw std::system_error(errno, std::generic_category(), "pipe");
  struct winsize ws {};
  ws.ws_col = options.cols;
  ws.ws_row = options.rows;
  const std::string exe_s = exe.string();
  const std::string home_env = "HOME=" + home.string();
  // The environment is built from nothing; only the two sanitizer settings below are passed on
  // from the tests.
  std::vector<std::string> env_s = {home_env, "TERM=xterm-256color", "LANG=C.UTF-8"};
  if (const char* asan = std::getenv("ASAN_OPTIONS")) env_s.push_back(std::string("ASAN_OPTIONS=") + asan);
  if (const char* ubsan = std::getenv("UBSAN_OPTIONS")) env_s.push_back(std::string("UBSAN_OPTIONS=") + ubsan);
  std::vector<char*> envp;
  // The pointers lead into env_s, so it must be complete by now: a later push_back could move the
  // strings.
  for (auto& e : env_s) envp.push_back(e.data());
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(exe_s.c_str()), nullptr};

  pid_ = ::forkpty(&master_, nullptr, nullptr, &ws);
  if (pid_ < 0) throw std::system_error(errno, std::generic_category(), "forkpty");
  if (pid_ == 0) {
    ::dup2(err_pipe[1], STDERR_FILENO);
    if (out_pipe[1] >= 0) ::dup2(out_pipe[1], STDOUT_FILENO);
    if (options.file_size_limit) {
      const auto bytes = static_cast<rlim_t>(*options.file_size_limit);
      const rlimit limit{bytes, bytes};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(127);
    }
    // Limits are inherited through fork and exec, so setting them before run_as_job covers the job
    // too.
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    if (options.as_job) run_as_job(exe_s.c_str(), argv, envp.data(), states_pipe[1]);
    ::execve(exe_s.c_str(), argv, envp.data());
    ::_exit(127);
  }
  program_ = pid_;
  if (options.as_job) {
    ::close(states_pipe[1]);
    states_fd_ = states_pipe[0];
    int job = -1;
    ssize_t n = 0;
    // Blocks until the pid arrives, which is why the descriptor becomes non-blocking only
    // afterwards. With the write end closed above, a child that ends without reporting gives a
    // short read here and not an endless wait.
    do {
      n = ::read(states_fd_, &job, sizeof job);
    } while (n < 0 && errno == EINTR);
    if (n != sizeof job) throw std::runtime_error("the job was not started");
    program_ = job;
    ::fcntl(states_fd_, F_SETFL, O_NONBLOCK);
  }
  ::close(err_pipe[1]);
  // The write end had to be closed on this side, or pump would never see the end of the pipe.
  err_ = err_pipe[0];
  ::fcntl(master_, F_SETFL, O_NONBLOCK);
  ::fcntl(err_, F_SETFL, O_NONBLOCK);
  if (out_pipe[1] >= 0) {
    ::close(out_pipe[1]);
    out_ = out_pipe[0];
    ::fcntl(out_, F_SETFL, O_NONBLOCK);
  }
}

PtyProgram::~PtyProgram() {
  // Once status_ is set the child has been reaped and its pid may belong to another process, so it
  // must not be signalled.
  if (pid_ > 0 && !status_) kill();
  if (master_ >= 0) ::close(master_);
  if (err_ >= 0) ::close(err_);
  if (out_ >= 0) ::close(out_);
  if (states_fd_ >= 0) ::close(states_fd_);
}

void PtyProgram::kill() {
  // As a job the program is a separate process, which killing its parent would not end.
  if (program_ != pid_) ::kill(program_, SIGKILL);
  ::kill(pid_, SIGKILL);
  int st = 0;
  ::waitpid(pid_, &st, 0);
}

void PtyProgram::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(master_, bytes.data(), bytes.size());
    if (n < 0) {
      // The master is non-blocking: a full input queue gives EAGAIN, and the write is tried again.
      // A partial write drops only the bytes that were taken.
      if (errno == EINTR || errno == EAGAIN) continue;
      throw std::system_error(errno, std::generic_category(), "write to terminal");
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void PtyProgram::resize(std::uint16_t cols, std::uint16_t rows) {
  struct winsize ws {};
  ws.ws_col = cols;
  ws.ws_row = rows;
  ::ioctl(master_, TIOCSWINSZ, &ws);
  ::kill(program_, SIGWINCH);
}

void PtyProgram::signal(int number) { ::kill(program_, number); }

void PtyProgram::set_cooked() {
  termios t{};
  if (::tcgetattr(master_, &t) != 0) throw std::system_error(errno, std::generic_category(), "tcgetattr");
  // Only adds flags and leaves the other settings alone. The three local flags are the ones that
  // terminal_is_raw tests.
  t.c_iflag |= ICRNL;
  t.c_oflag |= OPOST;
  t.c_lflag |= ICANON | ECHO | ISIG;
  if (::tcsetattr(master_, TCSANOW, &t) != 0) throw std::system_error(errno, std::generic_category(), "tcsetattr");
}

bool PtyProgram::pump(Clock::time_point deadline) {
  // The pipes, each with where its bytes go.
  struct Pipe {
    int* fd;
    std::string* to;
  };
  // Holds the address of each descriptor, so that a pipe at its end can be set to -1 below and
  // drops out of later rounds.
  const Pipe pipes[] = {{&err_, &errors_}, {&out_, &piped_}, {&states_fd_, &states_}};
  std::vector<pollfd> fds;
  if (!master_done_) fds.push_back({master_, POLLIN, 0});
  for (const Pipe& p : pipes) {
    if (*p.fd >= 0) fds.push_back({*p.fd, POLLIN, 0});
  }
  if (fds.empty()) return false;
  // Rounds down to whole milliseconds: with 0.7 ms left this is 0, and the call returns without
  // polling.
  const auto left = std::chrono::duration_cast<Millis>(deadline - Clock::now()).count();
  if (left <= 0) return true;
  if (::poll(fds.data(), fds.size(), static_cast<int>(left)) <= 0) return true;
  for (const auto& p : fds) {
    if (p.revents == 0) continue;
    // Stays null for the terminal itself, whose bytes go to output_.
    const Pipe* pipe = nullptr;
    for (const Pipe& candidate : pipes) {
      if (*candidate.fd == p.fd) pipe = &candidate;
    }
    char buf[4096];
    // One read per descriptor and round; what exceeds the buffer waits for the next call.
    const ssize_t n = ::read(p.fd, buf, sizeof buf);
    if (n > 0) {
      (pipe != nullptr ? *pipe->to : output_).append(buf, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    // The other side is gone; a pty master reads EIO then. The master stays
    // open so that the line settings can still be read.
    if (pipe == nullptr) {
      master_done_ = true;
    } else {
      ::close(*pipe->fd);
      *pipe->fd = -1;
    }
  }
  // True means that more may come, not that bytes came in: a timeout gives true as well.
  return true;
}

bool PtyProgram::read_until(const std::function<bool(const std::string&)>& done, Millis timeout) {
  const auto deadline = Clock::now() + timeout;
  // Tested before the first read, so output collected earlier can satisfy it at once. done sees
  // everything since the start, not just the new bytes.
  while (!done(output_)) {
    if (Clock::now() >= deadline || !pump(deadline)) return done(output_);
  }
  return true;
}

std::string PtyProgram::read_for(Millis timeout) {
  const std::size_t before = output_.size();
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline && pump(deadline)) {
  }
  return output_.substr(before);
}

bool PtyProgram::read_until_suffix(std::string_view suffix, Millis timeout) {
  // Tested between reads, so a suffix that arrives with more bytes behind it in the same chunk
  // goes unnoticed.
  return read_until([&](const std::string& out) { return out.ends_with(suffix); }, timeout);
}

bool PtyProgram::running() {
  if (status_) return false;
  int st = 0;
  const pid_t r = ::waitpid(pid_, &st, WNOHANG);
  if (r == pid_) {
    // Kept because a child can be reaped only once. An end by SIGTERM (15) gives 143.
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return false;
  }
  return true;
}

std::optional<int> PtyProgram::wait_exit(Millis timeout) {
  const auto deadline = Clock::now() + timeout;
  while (running()) {
    if (Clock::now() >= deadline) {
      kill();
      // Marks the child as reaped, so neither running nor the destructor touches the pid again.
      status_ = -1;
      return std::nullopt;
    }
    // Short slices let the exit be noticed soon, and reading meanwhile keeps the child from
    // blocking on a full buffer. pump returns at once when nothing is open, hence the sleep.
    if (!pump(std::min(deadline, Clock::now() + 20ms))) std::this_thread::sleep_for(5ms);
  }
  // Whatever is still buffered on either side.
  const auto drain = Clock::now() + 200ms;
  while (Clock::now() < drain && pump(drain)) {
    if (master_done_ && err_ < 0 && out_ < 0 && states_fd_ < 0) break;
  }
  return status_;
}

bool PtyProgram::job_stopped() const {
  if (states_.size() < sizeof(int)) return false;
  int st = 0;
  // Leaves out an int that has arrived only in part: with 10 bytes and 4-byte ints, whole is 8 and
  // the status at offset 4 is read.
  const std::size_t whole = states_.size() / sizeof st * sizeof st;
  std::memcpy(&st, states_.data() + whole - sizeof st, sizeof st);
  return WIFSTOPPED(st);
}

bool PtyProgram::wait_stopped(Millis timeout) {
  return read_until([&](const std::string&) { return job_stopped(); }, timeout);
}

bool PtyProgram::terminal_is_raw() const {
  termios t{};
  if (::tcgetattr(master_, &t) != 0) return false;
  // Raw only if all three are off.
  return (t.c_lflag & (ICANON | ECHO | ISIG)) == 0;
}

}  // namespace qm::e2e
