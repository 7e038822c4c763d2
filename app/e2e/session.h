// What the whole-session tests share: the terminal sequences the program
// writes, SGR mouse reports, and a fresh copy of the program to start with
// the fixture dataset compiled in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "pty_program.h"
#include "terminal/testing/screen_model.h"

namespace qm::e2e {

// The set-up sequences: the alternate screen, then mouse reporting.
inline const std::string kEnter = "\x1b[?1049h\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1015h\x1b[?1006h";
// The tear-down sequences: mouse reporting off, the alternate screen left,
// the cursor shown.
inline const std::string kLeave = "\x1b[?1006l\x1b[?1015l\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[?1049l\x1b[?25h";
// Every frame ends so.
inline const std::string kFrameEnd = "\x1b[0m\x1b[?25l";
inline const std::string kEsc = "\x1b";

// An SGR mouse report at a 0-based cell.
std::string mouse(int b, int column, int row, char final = 'M');

std::string read_file(const std::filesystem::path& p);

// A fresh copy of the program in a directory of its own, which is also HOME.
struct Session {
  TempDir dir;
  std::filesystem::path exe = copy_program(QM_PROGRAM_good, dir.path());

  // Starts the program and waits for its first frame.
  std::unique_ptr<PtyProgram> start(PtyProgram::Options options = {});
  // Sends bytes and waits for the frame they cause.
  static void frame_after(PtyProgram& p, std::string_view bytes);
  // Waits for output beyond the first `before` bytes that ends a frame.
  static bool frame_since(PtyProgram& p, std::size_t before, Millis timeout = 5s);
  static term::ScreenModel screen_of(const PtyProgram& p, std::uint16_t cols = 80, std::uint16_t rows = 24);
};

}  // namespace qm::e2e
