#include "text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/utf8.h"
#include "paths.h"

namespace qm::layout {

namespace {

// Symbolic links followed before a path counts as a loop, as the system's
// own limit on Linux.
constexpr int MAX_LINK_HOPS = 40;

// An open descriptor, closed when it goes out of scope unless close() was
// called first.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  bool is_open() const { return fd_ >= 0; }
  // False when the close reports an error (a write that did not make it).
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Where following the symbolic links from path ends, whether or not a file
// is there; absent for a loop of links.
std::optional<std::string> link_target(std::string path) {
  for (int hop = 0; hop <= MAX_LINK_HOPS; ++hop) {
    std::error_code ec;
    const std::filesystem::path to = std::filesystem::read_symlink(path, ec);
    if (ec) return path;  // not a link
    path = to.is_absolute() ? to.native() : join(parent(path).value_or(""), to.native());
  }
  return std::nullopt;
}

// The permission bits a new file gets: 0666 less the file-mode mask.
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Writes text over the start of the open file and cuts the file to its
// length. The old contents are not cut away first, so where the disk is
// full the bytes that already had room still take the new text.
bool overwrite(Descriptor& file, std::string_view text) {
  const bool ok = ::lseek(file.get(), 0, SEEK_SET) == 0 && write_all(file.get(), text) &&
                  ::ftruncate(file.get(), static_cast<off_t>(text.size())) == 0 &&
                  ::fsync(file.get()) == 0;
  return file.close() && ok;
}

}  // namespace

std::optional<std::string> read_text(const std::string& path, std::size_t max_size) {
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.is_open()) return std::nullopt;
  struct stat st {};
  if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  // One byte more than the limit tells a file at the limit from a longer one.
  std::string bytes(max_size + 1, '\0');
  std::size_t have = 0;
  while (have < bytes.size()) {
    const ssize_t n = ::read(file.get(), bytes.data() + have, bytes.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  if (have > max_size) return std::nullopt;
  bytes.resize(have);
  if (!utf8::is_valid(bytes)) return std::nullopt;
  return bytes;
}

bool replace_text(const std::string& path, std::string_view text) {
  const auto target = link_target(path);
  if (!target) return false;

  // The file to replace, when there is one. Opening it for writing asks
  // whether it may be written; O_NONBLOCK keeps a FIFO from waiting for a
  // reader.
  Descriptor old(::open(target->c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat st {};
  if (old.is_open()) {
    if (::fstat(old.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  } else if (errno != ENOENT) {
    return false;
  }

  // A hidden name beside the target, made unique by mkostemp, so that two
  // copies of the program saving at once do not meet.
  const auto slash = target->rfind('/');
  const std::string name = slash == std::string::npos ? *target : target->substr(slash + 1);
  std::string tmp = join(parent(*target).value_or(""), "." + name + ".XXXXXX");
  Descriptor fresh(::mkostemp(tmp.data(), O_CLOEXEC));
  if (!fresh.is_open()) return old.is_open() && overwrite(old, text);

  if (old.is_open()) {
    // The owner goes first, as a change of owner clears set-id bits. Where
    // it cannot be kept, the file is this process's like any it creates.
    [[maybe_unused]] const int owner_kept = ::fchown(fresh.get(), st.st_uid, st.st_gid);
  }
  const mode_t mode = old.is_open() ? st.st_mode & 07777 : new_file_mode();
  bool ok = ::fchmod(fresh.get(), mode) == 0 && write_all(fresh.get(), text) &&
            ::fsync(fresh.get()) == 0;
  ok = fresh.close() && ok;
  ok = ok && ::rename(tmp.c_str(), target->c_str()) == 0;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

}  // namespace qm::layout
