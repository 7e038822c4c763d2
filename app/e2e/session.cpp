/*
 * Starts the program for the tests, feeds it input and waits for the frame that answers. A frame
 * has arrived when the output has grown past a remembered length and ends with kFrameEnd.
 */
#include "session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace qm::e2e {

namespace fs = std::filesystem;

std::string mouse(int b, int column, int row, char final) {
  // Reports count cells from 1, so column 4, row 2 is sent as 5;3.
  return "\x1b[<" + std::to_string(b) + ";" + std::to_string(column + 1) + ";" + std::to_string(row + 1) + final;
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::unique_ptr<PtyProgram> Session::start(PtyProgram::Options options) {
  auto p = std::make_unique<PtyProgram>(exe, dir.path(), options);
  EXPECT_TRUE(p->read_until_suffix(kFrameEnd, 5s)) << "no first frame";
  return p;
}

bool Session::frame_since(PtyProgram& p, std::size_t before, Millis timeout) {
  return p.read_until([&](const std::string& out) { return out.size() > before && out.ends_with(kFrameEnd); },
                      timeout);
}

void Session::frame_after(PtyProgram& p, std::string_view bytes) {
  // Taken before sending, or a quick answer would already be counted as old output.
  const std::size_t before = p.output().size();
  p.send(bytes);
  EXPECT_TRUE(frame_since(p, before, 3s)) << "no frame after input";
}

term::ScreenModel Session::screen_of(const PtyProgram& p, std::uint16_t cols, std::uint16_t rows) {
  term::ScreenModel s(cols, rows);
  s.feed(p.output());
  return s;
}

}  // namespace qm::e2e
