/*
 * Builds error text from the system's message and its number, as in "Input/output error (os error
 * 5)".
 */
#include "terminal/os_error.h"

#include <string>
#include <system_error>

namespace qm::term {

Error os_error(int errnum) {
  return Error(std::generic_category().message(errnum) + " (os error " + std::to_string(errnum) + ")");
}

}  // namespace qm::term
