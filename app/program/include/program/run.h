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

// Success after a quit or a terminating signal (term::caught_termination
// tells which); otherwise the error that ended the program, an exception
// included (a load error leaves the terminal untouched, any later one is
// reported after the terminal was given back).
Result<void> run(const DataFiles& data);

}  // namespace qm::program
