// The layout file "quillmoor.toml": looked for beside the executable first and
// under the home directory second. Every failure here is silent and gives the
// defaults or leaves the file unwritten.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "layout/layout.h"

namespace qm::layout {

inline constexpr std::string_view LAYOUT_FILE_NAME = "quillmoor.toml";
inline constexpr std::string_view LAYOUT_DIR = ".config/quillmoor";
// The longest layout file that is read; a longer one counts as unreadable.
// The program writes fewer than 100 bytes, so this leaves room for any
// comments a user adds.
inline constexpr std::size_t MAX_LAYOUT_FILE_SIZE = 64 * 1024;

// The layout file in the directory holding the executable at exe; absent when
// that path has no parent directory.
std::optional<std::string> exe_layout_path_for(std::string_view exe);

// The home-side layout file for the given value of HOME; null (unset) or not
// valid UTF-8 stands for ".".
std::string home_layout_path_for(const char* home);

// The two paths of the running process.
std::optional<std::string> exe_layout_path();
std::string home_layout_path();

// Reads the file at exe_path when it can be read as UTF-8 text (even when its
// text is rejected), else the one at home_path, else gives the defaults. Only
// a regular file of at most MAX_LAYOUT_FILE_SIZE bytes can be read; nothing
// here waits on a FIFO or device.
LayoutConfig load_layout_from(const std::optional<std::string>& exe_path,
                              const std::string& home_path);

// Writes the file at exe_path; when there is none or the write fails, creates
// the parent directory of home_path and writes there. Each write goes to a new
// file that is renamed over the old one (symbolic links are followed and
// kept, permission bits kept), so a failed write leaves the old file as it
// was; only where a directory takes no new file is an existing file
// overwritten in place.
void save_layout_to(const LayoutConfig& config, const std::optional<std::string>& exe_path,
                    const std::string& home_path);

LayoutConfig load_layout();
void save_layout(const LayoutConfig& config);

}  // namespace qm::layout
