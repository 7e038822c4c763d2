// Runs a copy of the program on a pseudo-terminal for end-to-end tests: its
// standard input and output are the terminal, its standard error a pipe of
// its own, and it dumps no core. Every wait has a deadline; the child is
// killed when the object goes away while it still runs.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qm::e2e {

using namespace std::chrono_literals;
using Millis = std::chrono::milliseconds;

// A temporary directory, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Copies the program at exe into dir (so its layout file lands there) and
// gives the copy's path.
std::filesystem::path copy_program(const std::filesystem::path& exe, const std::filesystem::path& dir);

class PtyProgram {
 public:
  struct Options {
    std::uint16_t cols = 80;
    std::uint16_t rows = 24;
    // Standard output goes to a pipe of its own instead of the terminal.
    bool stdout_to_pipe = false;
    // The most bytes a file the program writes may hold (RLIMIT_FSIZE).
    std::optional<std::uint64_t> file_size_limit = std::nullopt;
    // Started as a shell with job control starts a job: in a process group
    // of its own, the terminal's foreground group, under a parent in the
    // same session that waits for it. Only so does SIGTSTP stop it (the
    // kernel discards the stop of a group with no such parent), and its
    // stops and continuations can be waited for.
    bool as_job = false;
  };

  // Starts exe on a terminal, with HOME set to home.
  PtyProgram(const std::filesystem::path& exe, const std::filesystem::path& home, Options options);
  PtyProgram(const std::filesystem::path& exe, const std::filesystem::path& home)
      : PtyProgram(exe, home, Options{}) {}
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  void send(std::string_view bytes);
  // Sets the terminal's size and signals the child.
  void resize(std::uint16_t cols, std::uint16_t rows);
  // Sends the program a signal.
  void signal(int number);
  // Puts the terminal's line settings back to line editing with echo and
  // signal keys, through the master side, as a shell does when it takes
  // the terminal back from a stopped job.
  void set_cooked();

  // Collects output until done(output) holds or the timeout passes; gives
  // whether it held.
  bool read_until(const std::function<bool(const std::string&)>& done, Millis timeout);
  // Collects output for the whole timeout (or until the child closes the
  // terminal); gives the bytes that came in meanwhile.
  std::string read_for(Millis timeout);
  // Collects output until the bytes end with suffix.
  bool read_until_suffix(std::string_view suffix, Millis timeout);

  // Waits for the child to end, collecting output; kills it on timeout and
  // gives none then. Otherwise the exit status (or 128 + signal).
  std::optional<int> wait_exit(Millis timeout);
  bool running();
  // With Options::as_job: waits until the program is stopped, collecting
  // output; false when it is not within the timeout.
  bool wait_stopped(Millis timeout);

  // The terminal's line settings as the child left them (read through the
  // master side).
  bool terminal_is_raw() const;

  const std::string& output() const { return output_; }
  const std::string& errors() const { return errors_; }
  // Standard output, with Options::stdout_to_pipe.
  const std::string& piped_output() const { return piped_; }

 private:
  // One poll over both descriptors until the deadline; gives false when
  // neither has anything left to give.
  bool pump(std::chrono::steady_clock::time_point deadline);

  // The last stop or continuation reported by the job's parent is a stop.
  bool job_stopped() const;
  // Kills the program and its parent, if it has one, and reaps the child.
  void kill();

  pid_t pid_ = -1;      // the child: the program, or with as_job its parent
  pid_t program_ = -1;  // the program
  int master_ = -1;
  int err_ = -1;
  int out_ = -1;
  int states_fd_ = -1;  // with as_job: the program's wait statuses, one int each
  bool master_done_ = false;
  std::optional<int> status_;
  std::string output_;
  std::string errors_;
  std::string piped_;
  std::string states_;
};

}  // namespace qm::e2e
