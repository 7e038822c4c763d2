// Operating-system errors as error values.
#pragma once

#include "base/error.h"

namespace qm {

// The system's text for the error number, then " (os error N)".
Error os_error(int error_number);

// os_error of the current errno.
Error last_os_error();

}  // namespace qm
