// Waits towards a deadline, as poll(2) timeouts.
#pragma once

#include <algorithm>
#include <chrono>
#include <climits>

namespace qm::term::detail {

using Clock = std::chrono::steady_clock;

// Milliseconds from now to the deadline, rounded up, at least 0.
inline int ms_until(Clock::time_point deadline, Clock::time_point now) {
  if (deadline <= now) return 0;
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
  return static_cast<int>(std::min<long long>(ms, INT_MAX));
}

}  // namespace qm::term::detail
