// The path of the running executable, as the system tells it.
#pragma once

#include <optional>
#include <string>

namespace qm::layout {

// The executable's absolute path; none when the system does not say.
// Linux reads the link /proc/self/exe, FreeBSD asks sysctl for
// KERN_PROC_PATHNAME (FreeBSD mounts no /proc by default).
std::optional<std::string> executable_path();

}  // namespace qm::layout
