// Waiting for and reading terminal events: bytes from the input device go
// through the Decoder; window-size changes (SIGWINCH) and the signals of
// the session (signals.h) arrive through a self-pipe as resize and signal
// events in the ordinary event order.
#pragma once

#include <chrono>
#include <deque>

#include "base/error.h"
#include "input/decoder.h"
#include "input/event.h"

namespace qm::term {

// How long an unfinished sequence (a lone ESC above all) waits for its next
// byte before it is taken as it stands.
inline constexpr std::chrono::milliseconds ESCAPE_WAIT{30};

class EventSource {
 public:
  // Over the terminal input device (input_fd()).
  static Result<EventSource> open();
  // Over any readable descriptor, which stays the caller's.
  static Result<EventSource> over(int fd);

  // Whether an event is ready, waiting for one at most about `timeout`
  // (a negative timeout waits without limit). End of input is the error
  // "input closed"; interrupted waits and reads are retried.
  Result<bool> poll(std::chrono::milliseconds timeout);

  // The next event, waiting for one as long as it takes.
  Result<Event> read();

 private:
  explicit EventSource(int fd) : fd_(fd) {}

  Result<void> read_input();
  // Whether bytes can be read from the input right now.
  bool input_waiting() const;
  void queue(std::vector<Event> events);
  // Empties the signal pipe and queues the events of what was caught.
  void queue_signals(int pipe);

  int fd_;
  Decoder decoder_;
  std::deque<Event> ready_;
  std::chrono::steady_clock::time_point pending_deadline_{};
};

}  // namespace qm::term
