// The main routine: load both datasets, set the terminal up, run the event
// loop and give the terminal back.
#pragma once

#include <cstdint>
#include <span>

#include "format/error.h"

namespace qm::program {

// The bytes of the four data files; borrowed for the whole run.
struct DataFiles {
  std::span<const std::uint8_t> glosses_fst;
  std::span<const std::uint8_t> glosses_bin;
  std::span<const std::uint8_t> inflections_fst;
  std::span<const std::uint8_t> inflections_multi_bin;
};

// Success after a quit; otherwise the error that ended the program (a load
// error leaves the terminal untouched).
Result<void> run(const DataFiles& data);

}  // namespace qm::program
