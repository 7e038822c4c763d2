// startup_floor: the least that a start-up over a dataset has to do, as a
// yardstick for the program's first frame. It maps the four data files,
// decompresses the glosses.bin body and walks every key of glosses.fst with
// the key list's walk, then writes the sequence that ends the program's
// frames and waits until it is killed (the benchmark driver times it as it
// times the program).
//
//   startup_floor DATA_DIR
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zstd.h>

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "base/pages.h"
#include "format/glosses_bin.h"
#include "fst/fst.h"
#include "fst/key_list.h"

namespace {

// The whole file, mapped read-only; empty when it cannot be.
std::span<const std::uint8_t> map_file(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat st{};
  void* p = MAP_FAILED;
  if (fstat(fd, &st) == 0 && st.st_size > 0) {
    p = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  }
  close(fd);
  if (p == MAP_FAILED) return {};
  return {static_cast<const std::uint8_t*>(p), static_cast<std::size_t>(st.st_size)};
}

int fail(const char* what) {
  std::fprintf(stderr, "startup_floor: %s\n", what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return fail("usage: startup_floor DATA_DIR");
  const std::string dir = argv[1];
  const auto glosses_fst = map_file(dir + "/glosses.fst");
  const auto glosses_bin = map_file(dir + "/glosses.bin");
  const auto inflections_fst = map_file(dir + "/inflections.fst");
  const auto multi_bin = map_file(dir + "/inflections-multi.bin");
  if (glosses_fst.empty() || glosses_bin.empty() || inflections_fst.empty() || multi_bin.empty()) {
    return fail("cannot map the four data files");
  }

  const auto header = qm::parse_glosses_header(glosses_bin);
  if (!header) return fail("bad glosses.bin header");
  std::size_t room = header->plain_size;
  const qm::Pages<std::uint8_t> body = qm::allocate_pages<std::uint8_t>(room, room);
  if (!body) return fail("cannot allocate the body");
  const std::size_t got =
      ZSTD_decompress(body.get(), header->plain_size, header->compressed.data(), header->compressed.size());
  if (got != header->plain_size) return fail("cannot decompress the body");

  const auto fst = qm::fst::Fst::open(glosses_fst);
  if (!fst) return fail("bad glosses.fst");
  const qm::fst::KeyList keys = qm::fst::KeyList::of(*fst);
  if (keys.end() != qm::fst::KeyList::End::Complete) return fail("the keys of glosses.fst did not all come");

  const char frame_end[] = "\x1b[?25l";
  if (write(STDOUT_FILENO, frame_end, sizeof frame_end - 1) != sizeof frame_end - 1) return fail("cannot write");
  char byte;
  while (read(STDIN_FILENO, &byte, 1) > 0) {
  }
  return 0;
}
