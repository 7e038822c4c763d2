#include "layout/layout_file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace qm::layout {
namespace {

namespace fs = std::filesystem;

TEST(LayoutPaths, HomeSide) {
  EXPECT_EQ(home_layout_path_for(nullptr), "./.config/quillmoor/quillmoor.toml");
  EXPECT_EQ(home_layout_path_for(""), ".config/quillmoor/quillmoor.toml");
  EXPECT_EQ(home_layout_path_for("/"), "/.config/quillmoor/quillmoor.toml");
  EXPECT_EQ(home_layout_path_for("/home/anna"), "/home/anna/.config/quillmoor/quillmoor.toml");
  EXPECT_EQ(home_layout_path_for("/home/anna/"), "/home/anna/.config/quillmoor/quillmoor.toml");
  EXPECT_EQ(home_layout_path_for("rel/dir"), "rel/dir/.config/quillmoor/quillmoor.toml");
  EXPECT_EQ(home_layout_path_for("/home/\xc3\xa4iti"),
            "/home/\xc3\xa4iti/.config/quillmoor/quillmoor.toml");
  EXPECT_EQ(home_layout_path_for("/home/\xff"), "./.config/quillmoor/quillmoor.toml");
}

TEST(LayoutPaths, BesideTheExecutable) {
  EXPECT_EQ(exe_layout_path_for("/usr/local/bin/quillmoor"), "/usr/local/bin/quillmoor.toml");
  EXPECT_EQ(exe_layout_path_for("/quillmoor"), "/quillmoor.toml");
  EXPECT_EQ(exe_layout_path_for("quillmoor"), "quillmoor.toml");
  EXPECT_EQ(exe_layout_path_for("/"), std::nullopt);
  EXPECT_EQ(exe_layout_path_for(""), std::nullopt);

  const auto own = exe_layout_path();
  ASSERT_TRUE(own.has_value());
  EXPECT_EQ(fs::path(*own).filename(), "quillmoor.toml");
  EXPECT_EQ(fs::path(*own).parent_path(), fs::read_symlink("/proc/self/exe").parent_path());
}

// A temporary directory with an "exe" directory standing for the one that
// holds the executable and a "home" directory standing for HOME.
class LayoutFile : public testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "quillmoor-layout-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
    fs::create_directory(root_ / "exe");
    fs::create_directory(root_ / "home");
    // Reachable for the unprivileged saves below.
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(root_ / "home", fs::perms::all);
    exe_ = (root_ / "exe" / "quillmoor.toml").string();
    home_ = home_layout_path_for((root_ / "home").c_str());
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(root_ / "exe", fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
  }

  static void write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static std::string toml(std::uint16_t left, std::uint16_t matches) {
    return LayoutConfig{left, matches}.to_toml();
  }

  fs::path root_;
  std::string exe_;
  std::string home_;
};

TEST_F(LayoutFile, LoadPrefersTheFileBesideTheExecutable) {
  write(exe_, "left_pct = 70\n");
  write(home_, "left_pct = 20\n");
  EXPECT_EQ(load_layout_from(exe_, home_), (LayoutConfig{70, 60}));
}

TEST_F(LayoutFile, ARejectedFileBesideTheExecutableGivesTheDefaults) {
  write(home_, "left_pct = 20\nmatches_pct = 30\n");
  for (const char* text :
       {"left_pct = = 5\n", "left_pct = 50.0\n", "left_pct = 1\nleft_pct = 2\n"}) {
    SCOPED_TRACE(text);
    write(exe_, text);
    EXPECT_EQ(load_layout_from(exe_, home_), (LayoutConfig{40, 60}));
  }
}

TEST_F(LayoutFile, HomeSideIsReadWhenTheExecutableSideCannotBe) {
  write(home_, "left_pct = 20\nmatches_pct = 30\n");
  const LayoutConfig home_cfg{20, 30};
  EXPECT_EQ(load_layout_from(std::nullopt, home_), home_cfg);
  EXPECT_EQ(load_layout_from(exe_, home_), home_cfg);  // missing
  write(exe_, "left_pct = 70\n# \xff\xfe\n");
  EXPECT_EQ(load_layout_from(exe_, home_), home_cfg);  // not UTF-8
  fs::remove(exe_);
  fs::create_directory(exe_);
  EXPECT_EQ(load_layout_from(exe_, home_), home_cfg);  // a directory
  EXPECT_EQ(load_layout_from((root_ / "exe" / "quillmoor.toml" / "x").string(), home_), home_cfg);
}

#if !defined(__SANITIZE_ADDRESS__)
// Loads under a 512 MiB address-space limit; exits 0 when the home side was read.
[[noreturn]] void load_with_little_memory(const std::string& exe, const std::string& home) {
  const rlimit limit{1u << 29, 1u << 29};
  if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(2);
  std::_Exit(load_layout_from(exe, home) == LayoutConfig{20, 30} ? 0 : 1);
}
#endif

// A file larger than the memory that can hold it (on 32-bit x86, any file of
// a few GiB) cannot be read, and the home side is tried as for any other.
TEST_F(LayoutFile, AFileTooLargeToHoldCannotBeRead) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address-space limit does not work with AddressSanitizer";
#else
  write(home_, "left_pct = 20\nmatches_pct = 30\n");
  write(exe_, "");
  fs::resize_file(exe_, std::uintmax_t{1} << 30);  // sparse: zero bytes, valid UTF-8
  EXPECT_EXIT(load_with_little_memory(exe_, home_), testing::ExitedWithCode(0), "");
#endif
}

TEST_F(LayoutFile, NothingReadableGivesTheDefaults) {
  EXPECT_EQ(load_layout_from(exe_, home_), (LayoutConfig{40, 60}));
  write(home_, "left_pct = \"50\"\n");
  EXPECT_EQ(load_layout_from(exe_, home_), (LayoutConfig{40, 60}));
  write(home_, std::string("left_pct = 50\n\x80", 15));
  EXPECT_EQ(load_layout_from(std::nullopt, home_), (LayoutConfig{40, 60}));
}

TEST_F(LayoutFile, SaveReplacesTheFileBesideTheExecutable) {
  write(exe_, std::string(500, '#') + "\n");
  save_layout_to(LayoutConfig{73, 18}, exe_, home_);
  EXPECT_EQ(read(exe_), toml(73, 18));
  EXPECT_FALSE(fs::exists(root_ / "home" / ".config"));
  save_layout_to(LayoutConfig{5, 200}, exe_, home_);
  EXPECT_EQ(read(exe_), toml(10, 90));
  EXPECT_EQ(load_layout_from(exe_, home_), (LayoutConfig{10, 90}));
}

TEST_F(LayoutFile, NewFilesAndDirectoriesFollowTheUmask) {
  const mode_t old = ::umask(027);
  save_layout_to(LayoutConfig{}, exe_, home_);
  save_layout_to(LayoutConfig{}, std::nullopt, home_);
  ::umask(old);
  struct stat st {};
  ASSERT_EQ(::stat(exe_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  ASSERT_EQ(::stat(home_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  ASSERT_EQ(::stat((root_ / "home" / ".config").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0750u);
  ASSERT_EQ(::stat((root_ / "home" / ".config" / "quillmoor").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0750u);
}

TEST_F(LayoutFile, FailedWriteBesideTheExecutableFallsBackToHome) {
  // The executable's directory cannot take the file: it does not exist.
  const std::string gone = (root_ / "gone" / "quillmoor.toml").string();
  save_layout_to(LayoutConfig{73, 18}, gone, home_);
  EXPECT_FALSE(fs::exists(gone));
  EXPECT_EQ(read(home_), toml(73, 18));
  EXPECT_EQ(load_layout_from(gone, home_), (LayoutConfig{73, 18}));

  // A directory stands where the file would be; the home-side file exists.
  fs::create_directory(exe_);
  save_layout_to(LayoutConfig{22, 33}, exe_, home_);
  EXPECT_EQ(read(home_), toml(22, 33));

  // No executable path at all.
  save_layout_to(LayoutConfig{44, 55}, std::nullopt, home_);
  EXPECT_EQ(read(home_), toml(44, 55));
}

// Runs the save as a user that file permissions apply to: in a child process
// as the user nobody when this process is root, else right here. False when
// that could not be done.
bool save_unprivileged(const LayoutConfig& cfg, const std::string& exe, const std::string& home) {
  if (::geteuid() != 0) {
    save_layout_to(cfg, exe, home);
    return true;
  }
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    save_layout_to(cfg, exe, home);
    ::_exit(0);
  }
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(LayoutFile, ReadOnlyFileBesideTheExecutable) {
  write(exe_, "left_pct = 70\nmatches_pct = 20\n");
  fs::permissions(exe_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  for (const std::uint16_t left : {30, 35}) {
    if (!save_unprivileged(LayoutConfig{left, 40}, exe_, home_)) GTEST_SKIP() << "cannot drop root";
    EXPECT_EQ(read(exe_), "left_pct = 70\nmatches_pct = 20\n");
    EXPECT_EQ(read(home_), toml(left, 40));
    EXPECT_EQ(load_layout_from(exe_, home_), (LayoutConfig{70, 20}));
  }
}

TEST_F(LayoutFile, UnwritableExecutableDirectory) {
  const auto no_write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  fs::permissions(root_ / "exe", fs::perms::all & ~no_write);
  if (!save_unprivileged(LayoutConfig{30, 40}, exe_, home_)) GTEST_SKIP() << "cannot drop root";
  EXPECT_FALSE(fs::exists(exe_));
  EXPECT_EQ(read(home_), toml(30, 40));
  EXPECT_EQ(load_layout_from(exe_, home_), (LayoutConfig{30, 40}));
}

TEST_F(LayoutFile, HomeSideFailuresAreIgnored) {
  // HOME is a regular file: neither the directory nor the file can be made.
  write((root_ / "homefile").string(), "x");
  const std::string blocked = home_layout_path_for((root_ / "homefile").c_str());
  save_layout_to(LayoutConfig{30, 40}, std::nullopt, blocked);
  EXPECT_EQ(read((root_ / "homefile").string()), "x");
  EXPECT_EQ(load_layout_from(std::nullopt, blocked), (LayoutConfig{40, 60}));
}

}  // namespace
}  // namespace qm::layout
