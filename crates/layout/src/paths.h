// Joining and splitting paths as text, the way the layout file's paths are
// built: no resolving, no normalising.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm::layout {

// a and b with a "/" between them, unless a is empty or already ends in "/".
std::string join(std::string_view a, std::string_view b);

// The path without its last component; absent for the root, an empty path,
// or nothing but slashes; empty for a bare name.
std::optional<std::string> parent(std::string_view path);

}  // namespace qm::layout
