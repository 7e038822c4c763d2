// Errors of the operating system as error values.
#pragma once

#include "format/error.h"

namespace qm::term {

// The system's text for errnum followed by " (os error {errnum})", e.g.
// "Bad file descriptor (os error 9)".
Error os_error(int errnum);

}  // namespace qm::term
