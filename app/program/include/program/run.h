// The main routine: load both datasets, set the terminal up, run the event
// loop and give the terminal back.
#pragma once

#include <cstdint>
#include <span>

#include "base/error.h"
#include "format/data_files.h"

namespace qm::program {

// The bytes of the four data files; borrowed for the whole run.
using DataFiles = DataFileViews;

// Success after a quit; otherwise the error that ended the program (a load
// error leaves the terminal untouched).
Result<void> run(const DataFiles& data);

}  // namespace qm::program
