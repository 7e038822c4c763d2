// One run of the program under a pseudo-terminal: start it, wait for frames
// (a frame ends with the cursor-hide sequence), type bytes, read its CPU
// time, quit it and collect its peak resident memory.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qm::bench {

using Clock = std::chrono::steady_clock;

class PtySession {
 public:
  // Starts program with the arguments on a terminal of the given size, with
  // HOME set to home. Throws std::runtime_error when it cannot.
  PtySession(const std::string& program, const std::string& home, unsigned short cols, unsigned short rows,
             const std::vector<std::string>& args = {});
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  Clock::time_point started() const { return started_; }

  // Reads until a frame ends; gives the time at which its last byte was
  // read. Throws on timeout or when the program ends.
  Clock::time_point wait_frame(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
  // Writes bytes to the terminal; gives the time just before the write.
  Clock::time_point write(std::string_view bytes);
  // Reads whatever arrives within the time; gives the number of bytes.
  std::size_t drain(std::chrono::milliseconds time);

  // User plus system CPU time so far, in milliseconds (from /proc).
  double cpu_ms() const;
  // Sends Esc and waits for the exit; gives the peak resident set in KiB.
  long quit();

  std::size_t bytes_read() const { return total_; }

 private:
  std::size_t read_some(int timeout_ms, bool& frame_end);

  int fd_ = -1;
  pid_t pid_ = -1;
  Clock::time_point started_;
  std::string tail_;  // last bytes read, to find a sequence split between reads
  std::size_t total_ = 0;
  bool closed_ = false;
};

}  // namespace qm::bench
