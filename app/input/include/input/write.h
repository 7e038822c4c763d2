// Writing bytes to a terminal descriptor: the one writer of the program's
// output, for the frames and the session's set-up and restore sequences.
#pragma once

#include <chrono>
#include <string_view>

#include "base/error.h"

namespace qm::term {

// How long write_all waits for a full descriptor to take a byte again.
inline constexpr std::chrono::milliseconds WRITE_STALL_LIMIT{10'000};

// Writes every byte with write(2), retrying interrupted and partial writes.
// A non-blocking descriptor that is full (EAGAIN: the terminal may share its
// open file with a program that set O_NONBLOCK) is waited on until it can
// take bytes again; once stall_limit has passed without a byte taken, the
// EAGAIN is the error. Nothing is buffered, so the bytes have left when it
// returns.
Result<void> write_all(int fd, std::string_view bytes, std::chrono::milliseconds stall_limit = WRITE_STALL_LIMIT);

}  // namespace qm::term
