// The fuzz targets' checks: a failed one names its line and ends the run as
// a crash, so that the fuzzer keeps the input.
#pragma once

#include <cstdio>
#include <source_location>

namespace qm::fuzz {

inline void check(bool ok, std::source_location where = std::source_location::current()) {
  if (ok) return;
  std::fprintf(stderr, "check failed at %s:%u\n", where.file_name(), static_cast<unsigned>(where.line()));
  __builtin_trap();
}

}  // namespace qm::fuzz
