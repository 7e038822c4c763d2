/*
 * Works on the characters of a path alone, so neither function asks the file system anything.
 */
#include "paths.h"

namespace qm::layout {

std::string join(std::string_view a, std::string_view b) {
  std::string out(a);
  if (!out.empty() && out.back() != '/') out += '/';
  out += b;
  return out;
}

std::optional<std::string> parent(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  if (path.empty() || path == "/") return std::nullopt;
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return std::string();
  // Repeated slashes go too: "a//b" gives "a", while "/b" leaves nothing here and becomes "/".
  std::string_view dir = path.substr(0, slash);
  while (dir.size() > 1 && dir.back() == '/') dir.remove_suffix(1);
  if (dir.empty()) return std::string("/");
  return std::string(dir);
}

}  // namespace qm::layout
