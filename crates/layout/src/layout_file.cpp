/*
 * Works out the two places for the layout file and moves a LayoutConfig to and from them. The
 * functions that take paths hold the rules of precedence, and load_layout and save_layout call
 * them with the paths of the running process. Loading stops at the first file that can be read,
 * saving at the first that can be written.
 */
#include "layout/layout_file.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/utf8.h"
#include "executable_path.h"
#include "paths.h"
#include "text_file.h"

namespace qm::layout {

std::optional<std::string> exe_layout_path_for(std::string_view exe) {
  const auto dir = parent(exe);
  if (!dir) return std::nullopt;
  return join(*dir, LAYOUT_FILE_NAME);
}

std::string home_layout_path_for(const char* home) {
  std::string_view base = ".";
  // An empty HOME is valid and stays an empty base, which gives a path relative to the working
  // directory.
  if (home != nullptr && utf8::is_valid(home)) base = home;
  return join(join(base, LAYOUT_DIR), LAYOUT_FILE_NAME);
}

std::optional<std::string> exe_layout_path() {
  const auto exe = executable_path();
  if (!exe) return std::nullopt;
  return exe_layout_path_for(*exe);
}

std::string home_layout_path() { return home_layout_path_for(std::getenv("HOME")); }

LayoutConfig load_layout_from(const std::optional<std::string>& exe_path,
                              const std::string& home_path) {
  if (exe_path) {
    if (const auto text = read_text(*exe_path, MAX_LAYOUT_FILE_SIZE)) return LayoutConfig::parse(*text);
  }
  if (const auto text = read_text(home_path, MAX_LAYOUT_FILE_SIZE)) return LayoutConfig::parse(*text);
  return {};
}

void save_layout_to(const LayoutConfig& config, const std::optional<std::string>& exe_path,
                    const std::string& home_path) {
  const std::string text = config.to_toml();
  if (exe_path && replace_text(*exe_path, text)) return;
  if (const auto dir = parent(home_path); dir && !dir->empty()) {
    std::error_code ec;
    // The error is dropped because the write below then fails too, and a failed save is silent.
    std::filesystem::create_directories(*dir, ec);
  }
  replace_text(home_path, text);
}

LayoutConfig load_layout() { return load_layout_from(exe_layout_path(), home_layout_path()); }

void save_layout(const LayoutConfig& config) {
  save_layout_to(config, exe_layout_path(), home_layout_path());
}

}  // namespace qm::layout
