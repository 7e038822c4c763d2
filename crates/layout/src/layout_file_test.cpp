/*
 * Tests where the layout file is looked for, which of the two files a load uses, and what a save
 * does to existing files, links, devices and permissions. The LayoutFile fixture gives a test its
 * own temporary directory, and paths into it are passed to load_layout_from and save_layout_to, so
 * the user's real layout file is not touched. Work that could block, or that needs another user or
 * a resource limit, runs in a child process, which reports back through its exit status. The last
 * test runs a table of save cases through one loop.
 */
#include "layout/layout_file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace qm::layout {
namespace {

namespace fs = std::filesystem;

TEST(LayoutPaths, HomeSide) {
  EXPECT_EQ(home_layout_path_for(nullptr), "./.config/quillmoor/quillmoor.toml");
  // An empty HOME differs from an unset one: it adds no leading "./", though both paths are
  // relative to the working directory.
  EXPECT_EQ(home_layout_path_for(""), ".config/quillmoor/quillmoor.toml");
  EXPECT_EQ(home_layout_path_for("/"), "/.config/quillmoor/quillmoor.toml");
  EXPECT_EQ(home_layout_path_for("/home/anna"), "/home/anna/.config/quillmoor/quillmoor.toml");
  EXPECT_EQ(home_layout_path_for("/home/anna/"), "/home/anna/.config/quillmoor/quillmoor.toml");
  EXPECT_EQ(home_layout_path_for("rel/dir"), "rel/dir/.config/quillmoor/quillmoor.toml");
  EXPECT_EQ(home_layout_path_for("/home/\xc3\xa4iti"),
            "/home/\xc3\xa4iti/.config/quillmoor/quillmoor.toml");
  // The byte FF cannot occur in UTF-8, so this HOME is treated like an unset one.
  EXPECT_EQ(home_layout_path_for("/home/\xff"), "./.config/quillmoor/quillmoor.toml");
}

TEST(LayoutPaths, BesideTheExecutable) {
  EXPECT_EQ(exe_layout_path_for("/usr/local/bin/quillmoor"), "/usr/local/bin/quillmoor.toml");
  EXPECT_EQ(exe_layout_path_for("/quillmoor"), "/quillmoor.toml");
  // A bare name has an empty parent, which still counts as a directory; the root and the empty
  // path below have no parent at all.
  EXPECT_EQ(exe_layout_path_for("quillmoor"), "quillmoor.toml");
  EXPECT_EQ(exe_layout_path_for("/"), std::nullopt);
  EXPECT_EQ(exe_layout_path_for(""), std::nullopt);

  const auto own = exe_layout_path();
  ASSERT_TRUE(own.has_value());
  EXPECT_EQ(fs::path(*own).filename(), "quillmoor.toml");
  // The link names the test binary itself, so the expected directory is wherever the tests were
  // built.
  EXPECT_EQ(fs::path(*own).parent_path(), fs::read_symlink("/proc/self/exe").parent_path());
}

// A temporary directory with an "exe" directory standing for the one that
// holds the executable and a "home" directory standing for HOME.
class LayoutFile : public testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "quillmoor-layout-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters in tmpl, which is why it is given the
    // string's own buffer and root_ is set afterwards.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
    fs::create_directory(root_ / "exe");
    fs::create_directory(root_ / "home");
    // Reachable for the unprivileged saves below.
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // When the tests run as root, saves made as nobody must be able to create .config in here.
    fs::permissions(root_ / "home", fs::perms::all);
    exe_ = (root_ / "exe" / "quillmoor.toml").string();
    // Just the path is made here. The .config directory is left to the save, and some tests check
    // that it did not appear.
    home_ = home_layout_path_for((root_ / "home").c_str());
  }
  void TearDown() override {
    std::error_code ec;
    // A test may have taken write permission from this directory, and without it remove_all could
    // not delete the entries inside. The error code keeps a failure here from throwing out of the
    // teardown.
    fs::permissions(root_ / "exe", fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
  }

  static void write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the caller goes on.
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file also reads as an empty string, so tests that care about the difference ask
    // fs::exists.
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static std::string toml(std::uint16_t left, std::uint16_t matches) {
    // Expected file texts come from to_toml itself, so these tests do not depend on its exact
    // format.
    return LayoutConfig{left, matches}.to_toml();
  }

  fs::path root_;
  std::string exe_;
  std::string home_;
};

TEST_F(LayoutFile, LoadPrefersTheFileBesideTheExecutable) {
  write(exe_, "left_pct = 70\n");
  write(home_, "left_pct = 20\n");
  // The 60 is the default: a field the first file leaves out is not filled in from the home side.
  EXPECT_EQ(load_layout_from(exe_, home_), (LayoutConfig{70, 60}));
}

TEST_F(LayoutFile, ARejectedFileBesideTheExecutableGivesTheDefaults) {
  write(home_, "left_pct = 20\nmatches_pct = 30\n");
  // A doubled equals sign, a value that is not an integer and a repeated key. The file can be read
  // in these cases, so the home side's 20 and 30 must not show up.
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
  // The first line would be accepted by itself. Getting 20 rather than 70 shows that bad bytes in
  // a comment make the whole file unreadable.
  write(exe_, "left_pct = 70\n# \xff\xfe\n");
  EXPECT_EQ(load_layout_from(exe_, home_), home_cfg);  // not UTF-8
  fs::remove(exe_);
  fs::create_directory(exe_);
  EXPECT_EQ(load_layout_from(exe_, home_), home_cfg);  // a directory
  // By now exe_ is an empty directory, so this path names a missing file inside it.
  EXPECT_EQ(load_layout_from((root_ / "exe" / "quillmoor.toml" / "x").string(), home_), home_cfg);
}

#if !defined(__SANITIZE_ADDRESS__)
// Loads under a 512 MiB address-space limit; exits 0 when the home side was read.
[[noreturn]] void load_with_little_memory(const std::string& exe, const std::string& home) {
  const rlimit limit{1u << 29, 1u << 29};
  // Status 2 tells a limit that could not be set from a wrong result, which gives 1.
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
  // 1 GiB is twice the address space the child is allowed, so an attempt to hold the whole file
  // could not succeed.
  fs::resize_file(exe_, std::uintmax_t{1} << 30);  // sparse: zero bytes, valid UTF-8
  // The limit is set in the child that EXPECT_EXIT starts, and the test process keeps its memory.
  EXPECT_EXIT(load_with_little_memory(exe_, home_), testing::ExitedWithCode(0), "");
#endif
}

TEST_F(LayoutFile, NothingReadableGivesTheDefaults) {
  EXPECT_EQ(load_layout_from(exe_, home_), (LayoutConfig{40, 60}));
  write(home_, "left_pct = \"50\"\n");
  EXPECT_EQ(load_layout_from(exe_, home_), (LayoutConfig{40, 60}));
  // The length 15 covers the 14 bytes of the first line and the stray byte 80, which makes the
  // text invalid UTF-8.
  write(home_, std::string("left_pct = 50\n\x80", 15));
  EXPECT_EQ(load_layout_from(std::nullopt, home_), (LayoutConfig{40, 60}));
}

TEST_F(LayoutFile, SaveReplacesTheFileBesideTheExecutable) {
  // The old file has 501 bytes, more than the new text, so any remains of it would show in the
  // comparison.
  write(exe_, std::string(500, '#') + "\n");
  save_layout_to(LayoutConfig{73, 18}, exe_, home_);
  EXPECT_EQ(read(exe_), toml(73, 18));
  EXPECT_FALSE(fs::exists(root_ / "home" / ".config"));
  // Both values are out of range and are written clamped: 5 becomes 10 and 200 becomes 90.
  save_layout_to(LayoutConfig{5, 200}, exe_, home_);
  EXPECT_EQ(read(exe_), toml(10, 90));
  EXPECT_EQ(load_layout_from(exe_, home_), (LayoutConfig{10, 90}));
}

TEST_F(LayoutFile, NewFilesAndDirectoriesFollowTheUmask) {
  // With this mask a new file gets 0666 less 027, which is 0640, and a new directory 0777 less
  // 027, which is 0750. The mask belongs to the whole process, so it is put back before the
  // checks, where an ASSERT could leave the test early.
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
  // With nothing to read beside the executable, a load finds what the save put on the home side.
  EXPECT_EQ(load_layout_from(gone, home_), (LayoutConfig{73, 18}));

  // A directory stands where the file would be; the home-side file exists.
  fs::create_directory(exe_);
  save_layout_to(LayoutConfig{22, 33}, exe_, home_);
  // The home file already exists from the save above, so this also covers replacing it.
  EXPECT_EQ(read(home_), toml(22, 33));

  // No executable path at all.
  save_layout_to(LayoutConfig{44, 55}, std::nullopt, home_);
  EXPECT_EQ(read(home_), toml(44, 55));
}

// Runs body in a child process, which an alarm ends after 10 s so that a
// read or write that waits fails the test instead of hanging it. Gives the
// child's exit status: body's, or -1 when it did not exit.
int in_child(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    ::alarm(10);
    ::_exit(body());
  }
  int status = 0;
  // A child ended by the alarm was killed by a signal and did not exit, so it gives -1 like a
  // failed fork.
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Who runs a save: this process's user, a user that file permissions apply
// to (nobody, when this process is root), or this user with a 16-byte limit
// on file size, which stands for a full disk.
enum class Saver { Owner, Unprivileged, FullDisk };

// Saves config in a child process as saver; 0 when it ran to the end, 2
// when root could not be dropped.
int save_as(Saver saver, const std::string& exe, const std::string& home, const LayoutConfig& config) {
  return in_child([&] {
    // The group has to go first, because after setuid the process no longer has the right to
    // change it. When the tests do not run as root, the child simply stays the current user.
    if (saver == Saver::Unprivileged && ::geteuid() == 0 &&
        (::setgid(65534) != 0 || ::setuid(65534) != 0))
      return 2;
    if (saver == Saver::FullDisk) {
      // As the program has it: a write past the limit fails, and does not
      // end the process.
      std::signal(SIGXFSZ, SIG_IGN);
      // Sixteen bytes are too few for the layout text, so a write starts and then fails partway,
      // as on a disk that fills up. The limit ends with the child.
      const rlimit limit{16, 16};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 1;
    }
    save_layout_to(config, exe, home);
    return 0;
  });
}

TEST_F(LayoutFile, ReadOnlyFileBesideTheExecutable) {
  write(exe_, "left_pct = 70\nmatches_pct = 20\n");
  // Renaming a new file over this one needs write permission on the directory alone, not on the
  // file. The test demands that a read-only file is left as it is even so.
  fs::permissions(exe_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The first round creates the home file and the second replaces it.
  for (const std::uint16_t left : {30, 35}) {
    const int status = save_as(Saver::Unprivileged, exe_, home_, LayoutConfig{left, 40});
    if (status == 2) GTEST_SKIP() << "cannot drop root";
    ASSERT_EQ(status, 0) << "the save did not end";
    EXPECT_EQ(read(exe_), "left_pct = 70\nmatches_pct = 20\n");
    EXPECT_EQ(read(home_), toml(left, 40));
    // A load still takes the read-only file first, so the values just saved on the home side are
    // not the ones that come back.
    EXPECT_EQ(load_layout_from(exe_, home_), (LayoutConfig{70, 20}));
  }
}

TEST_F(LayoutFile, UnwritableExecutableDirectory) {
  // These are the three write bits. Taking them out of 0777 leaves 0555, a directory that can be
  // entered and listed but takes no new file.
  const auto no_write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  fs::permissions(root_ / "exe", fs::perms::all & ~no_write);
  const int status = save_as(Saver::Unprivileged, exe_, home_, LayoutConfig{30, 40});
  if (status == 2) GTEST_SKIP() << "cannot drop root";
  ASSERT_EQ(status, 0) << "the save did not end";
  EXPECT_FALSE(fs::exists(exe_));
  EXPECT_EQ(read(home_), toml(30, 40));
  // The failed attempt left no file beside the executable, so the load goes on to the home side.
  EXPECT_EQ(load_layout_from(exe_, home_), (LayoutConfig{30, 40}));
}

TEST_F(LayoutFile, HomeSideFailuresAreIgnored) {
  // HOME is a regular file: neither the directory nor the file can be made.
  write((root_ / "homefile").string(), "x");
  const std::string blocked = home_layout_path_for((root_ / "homefile").c_str());
  // The path runs through a regular file, so creating the directories fails. The save must return
  // normally and leave that file's text alone.
  save_layout_to(LayoutConfig{30, 40}, std::nullopt, blocked);
  EXPECT_EQ(read((root_ / "homefile").string()), "x");
  EXPECT_EQ(load_layout_from(std::nullopt, blocked), (LayoutConfig{40, 60}));
}

TEST_F(LayoutFile, OnlyARegularFileUpToTheSizeLimitIsRead) {
  write(home_, toml(20, 30));
  const LayoutConfig home_cfg{20, 30};
  const fs::path dir = root_ / "exe";
  // A plain blocking open of a FIFO for reading waits until a writer comes, and there is none
  // here.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  fs::create_symlink(dir / "fifo", dir / "link-to-fifo");
  std::string at_limit = "left_pct = 70\n#";
  // The text so far has 15 bytes, so 65520 dashes and the newline bring it to exactly 65536. The
  // next file adds one more newline and is over the limit.
  at_limit += std::string(MAX_LAYOUT_FILE_SIZE - at_limit.size() - 1, '-') + "\n";
  write((dir / "at-limit").string(), at_limit);
  write((dir / "over-limit").string(), at_limit + "\n");

  const struct {
    const char* what;
    std::string path;
    LayoutConfig expected;
  } cases[] = {
      {"a FIFO with no writer", (dir / "fifo").string(), home_cfg},
      {"a link to a FIFO", (dir / "link-to-fifo").string(), home_cfg},
      {"an endless device", "/dev/zero", home_cfg},
      {"an empty device", "/dev/null", home_cfg},
      {"a file one byte over the limit", (dir / "over-limit").string(), home_cfg},
      {"a file at the limit", (dir / "at-limit").string(), LayoutConfig{70, 60}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A load that waits is ended by the alarm and gives -1, so it fails this check in the same way
    // as a wrong result.
    EXPECT_EQ(in_child([&] { return load_layout_from(c.path, home_) == c.expected ? 0 : 1; }), 0);
  }
}

// Names under dir that start with "." other than the home side's ".config":
// what a save left behind.
std::vector<std::string> hidden_files(const fs::path& dir) {
  // The search goes through subdirectories too, so it covers the exe, other and home directories
  // of a case together.
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".") && name != ".config") found.push_back(entry.path().string());
  }
  return found;
}

// The loop at the end gives a case fresh directories, runs set_up here, saves in a child as the
// given saver, and then runs check here. The limits and the changed user therefore apply to the
// save alone.
TEST_F(LayoutFile, ASaveReplacesTheFileWholeOrLeavesItAsItWas) {
  const std::string old_text = "left_pct = 70\nmatches_pct = 20\n";
  const std::string saved = toml(73, 18);
  // Each case has a directory of its own: exe/quillmoor.toml is the file
  // beside the executable, home/ is HOME, other/ holds what links point to.
  struct Place {
    fs::path exe_dir, other;
    std::string exe, home;
  };
  const struct {
    const char* what;
    Saver saver;
    std::function<bool(const Place&)> set_up;  // false: the case cannot be made here
    std::function<void(const Place&)> check;
  } cases[] = {
      {"a FIFO is left alone, the home side written", Saver::Owner,
       [](const Place& p) { return ::mkfifo(p.exe.c_str(), 0644) == 0; },
       [&](const Place& p) {
         // symlink_status looks at the entry itself, so a regular file or a link put in the FIFO's
         // place would be noticed.
         EXPECT_TRUE(fs::is_fifo(fs::symlink_status(p.exe)));
         EXPECT_EQ(read(p.home), saved);
       }},
      {"a device is left alone, the home side written", Saver::Owner,
       [](const Place& p) { return ::mknod(p.exe.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
       [&](const Place& p) {
         // Making a device node usually needs root. Where mknod fails, set_up gives false and the
         // case is listed as not run.
         EXPECT_TRUE(fs::is_character_file(fs::symlink_status(p.exe)));
         EXPECT_EQ(read(p.home), saved);
       }},
      {"a full disk keeps both old files", Saver::FullDisk,
       [&](const Place& p) {
         // This runs in the parent, outside the file size limit, so the old files are written in
         // full.
         write(p.exe, old_text);
         write(p.home, toml(20, 30));
         return true;
       },
       [&](const Place& p) {
         EXPECT_EQ(read(p.exe), old_text);
         EXPECT_EQ(read(p.home), toml(20, 30));
       }},
      {"a full disk makes no empty file", Saver::FullDisk, [](const Place&) { return true; },
       [&](const Place& p) {
         EXPECT_FALSE(fs::exists(p.exe));
         EXPECT_FALSE(fs::exists(p.home));
         EXPECT_EQ(load_layout_from(p.exe, p.home), LayoutConfig{});
       }},
      {"permission bits are kept", Saver::Owner,
       [&](const Place& p) {
         write(p.exe, old_text);
         // A new file would hardly get these bits from an ordinary umask, so finding them
         // afterwards shows that they were carried over from the old file.
         fs::permissions(p.exe, static_cast<fs::perms>(0604));
         return true;
       },
       [&](const Place& p) {
         EXPECT_EQ(read(p.exe), saved);
         EXPECT_EQ(fs::status(p.exe).permissions(), static_cast<fs::perms>(0604));
       }},
      {"links are kept and the file they end at replaced", Saver::Owner,
       [&](const Place& p) {
         // An absolute link to a relative one, which counts from its own directory.
         write((p.other / "layout.toml").string(), old_text);
         fs::permissions(p.other / "layout.toml", static_cast<fs::perms>(0640));
         fs::create_symlink("layout.toml", p.other / "alias.toml");
         fs::create_symlink(p.other / "alias.toml", p.exe);
         return true;
       },
       [&](const Place& p) {
         // Both links must still be links with their old targets; a rename over p.exe itself would
         // have put a regular file there.
         EXPECT_EQ(fs::read_symlink(p.exe), p.other / "alias.toml");
         EXPECT_EQ(fs::read_symlink(p.other / "alias.toml"), "layout.toml");
         EXPECT_EQ(read((p.other / "layout.toml").string()), saved);
         EXPECT_EQ(fs::status(p.other / "layout.toml").permissions(), static_cast<fs::perms>(0640));
         EXPECT_FALSE(fs::exists(p.home));
       }},
      {"a dangling link gets the file it points to", Saver::Owner,
       [](const Place& p) {
         fs::create_symlink("../other/new.toml", p.exe);
         return true;
       },
       [&](const Place& p) {
         EXPECT_EQ(fs::read_symlink(p.exe), "../other/new.toml");
         // The target is taken from the link's own directory, so the file appears in other/.
         EXPECT_EQ(read((p.other / "new.toml").string()), saved);
         EXPECT_FALSE(fs::exists(p.home));
       }},
      {"a loop of links is left alone, the home side written", Saver::Owner,
       [](const Place& p) {
         // The link has the same name as its target in the same directory, so it points to itself
         // and following it never reaches a file.
         fs::create_symlink("quillmoor.toml", p.exe);
         return true;
       },
       [&](const Place& p) {
         EXPECT_EQ(fs::read_symlink(p.exe), "quillmoor.toml");
         EXPECT_EQ(read(p.home), saved);
       }},
      {"a read-only directory with a writable file is written in place", Saver::Unprivileged,
       [&](const Place& p) {
         // The old text is longer than the new one, so writing in place must also cut the file to
         // its new length.
         write(p.exe, std::string(500, '#') + "\n");
         fs::permissions(p.exe, fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec &
                                    ~fs::perms::others_exec);
         // The file is left at 0666 and its directory at 0555: a new file cannot be created beside
         // it, but the existing one can be opened for writing.
         fs::permissions(p.exe_dir, fs::perms::all & ~fs::perms::owner_write &
                                        ~fs::perms::group_write & ~fs::perms::others_write);
         return true;
       },
       [&](const Place& p) {
         EXPECT_EQ(read(p.exe), saved);
         EXPECT_FALSE(fs::exists(p.home));
       }},
  };
  int number = 0;
  std::vector<std::string> not_run;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = root_ / std::to_string(++number);
    const Place place{dir / "exe", dir / "other", (dir / "exe" / "quillmoor.toml").string(),
                      home_layout_path_for((dir / "home").c_str())};
    for (const fs::path& d : {dir / "exe", dir / "other", dir / "home"}) {
      fs::create_directories(d);
      // create_directories is subject to the umask, so the bits are set explicitly to let an
      // unprivileged child write here.
      fs::permissions(d, fs::perms::all);
    }
    if (!c.set_up(place)) {
      // The case is noted and the loop goes on, so one that cannot be made here does not stop the
      // others.
      not_run.push_back(c.what);
      continue;
    }
    const int status = save_as(c.saver, place.exe, place.home, LayoutConfig{73, 18});
    // Write permission comes back before the result is looked at, because TearDown restores it for
    // the fixture's own exe directory but not for these numbered ones.
    fs::permissions(place.exe_dir, fs::perms::all);
    if (status == 2) {
      not_run.push_back(c.what);
      continue;
    }
    EXPECT_EQ(status, 0) << "the save did not end";
    if (status == 0) c.check(place);
    // This holds for failed saves as well as successful ones: the new file that was to be renamed
    // must not stay behind.
    EXPECT_EQ(hidden_files(dir), std::vector<std::string>{});
  }
  // Skipping waits until the loop is over, so the cases that can run here have been checked by
  // then.
  if (!not_run.empty()) GTEST_SKIP() << "cases not run here: " << testing::PrintToString(not_run);
}

}  // namespace
}  // namespace qm::layout
