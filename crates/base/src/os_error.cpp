/*
 * Builds an Error from an errno value, its text ending in the number, as "(os error 2)".
 */
#include "base/os_error.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace qm {

Error os_error(int error_number) {
  return Error(std::string(std::strerror(error_number)) + " (os error " +
               std::to_string(error_number) + ")");
}

Error last_os_error() { return os_error(errno); }

}  // namespace qm
