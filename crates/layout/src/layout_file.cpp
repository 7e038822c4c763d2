#include "layout/layout_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

#include "base/utf8.h"
#include "executable_path.h"

namespace qm::layout {

namespace {

// a and b with a "/" between them, unless a is empty or already ends in "/".
std::string join(std::string_view a, std::string_view b) {
  std::string out(a);
  if (!out.empty() && out.back() != '/') out += '/';
  out += b;
  return out;
}

// The path without its last component; absent for the root, an empty path,
// or nothing but slashes.
std::optional<std::string> parent(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  if (path.empty() || path == "/") return std::nullopt;
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return std::string();
  std::string_view dir = path.substr(0, slash);
  while (dir.size() > 1 && dir.back() == '/') dir.remove_suffix(1);
  if (dir.empty()) return std::string("/");
  return std::string(dir);
}

// The whole file as UTF-8 text; absent when it is missing, unreadable, a
// directory, not valid UTF-8 or too large to hold (a few GiB are more than
// a 32-bit process can address).
std::optional<std::string> read_text(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> text;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode)) {
    try {
      std::string bytes;
      char buf[4096];
      for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        if (n == 0) {
          if (utf8::is_valid(bytes)) text = std::move(bytes);
          break;
        }
        bytes.append(buf, static_cast<std::size_t>(n));
      }
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
  }
  ::close(fd);
  return text;
}

// Replaces the file's contents with text, creating it (0666 less the umask)
// when missing. True when every byte was written.
bool write_text(const std::string& path, std::string_view text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = true;
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  if (::close(fd) != 0) ok = false;
  return ok;
}

}  // namespace

std::optional<std::string> exe_layout_path_for(std::string_view exe) {
  const auto dir = parent(exe);
  if (!dir) return std::nullopt;
  return join(*dir, LAYOUT_FILE_NAME);
}

std::string home_layout_path_for(const char* home) {
  std::string_view base = ".";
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
    if (const auto text = read_text(*exe_path)) return LayoutConfig::parse(*text);
  }
  if (const auto text = read_text(home_path)) return LayoutConfig::parse(*text);
  return {};
}

void save_layout_to(const LayoutConfig& config, const std::optional<std::string>& exe_path,
                    const std::string& home_path) {
  const std::string text = config.to_toml();
  if (exe_path && write_text(*exe_path, text)) return;
  if (const auto dir = parent(home_path); dir && !dir->empty()) {
    std::error_code ec;
    std::filesystem::create_directories(*dir, ec);
  }
  write_text(home_path, text);
}

LayoutConfig load_layout() { return load_layout_from(exe_layout_path(), home_layout_path()); }

void save_layout(const LayoutConfig& config) {
  save_layout_to(config, exe_layout_path(), home_layout_path());
}

}  // namespace qm::layout
