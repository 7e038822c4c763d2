/*
 * Asks the operating system for the running program's path, by sysctl on FreeBSD and through /proc
 * elsewhere; a failed request gives nullopt.
 */
#include "executable_path.h"

#if defined(__FreeBSD__)
#include <sys/types.h>
#include <sys/sysctl.h>

#include <climits>
#else
#include <filesystem>
#include <system_error>
#endif

namespace qm::layout {

#if defined(__FreeBSD__)

std::optional<std::string> executable_path() {
  int mib[4] = {CTL_KERN, KERN_PROC, KERN_PROC_PATHNAME, -1};
  char path[PATH_MAX];
  std::size_t size = sizeof path;
  // A size of 1 is the NUL alone, an empty path, and counts as no answer.
  if (sysctl(mib, 4, path, &size, nullptr, 0) != 0 || size <= 1) return std::nullopt;
  return std::string(path, size - 1);  // size counts the terminating NUL
}

#else

std::optional<std::string> executable_path() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  return std::move(exe).native();
}

#endif

}  // namespace qm::layout
