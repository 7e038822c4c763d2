// Loads four data files from a directory the way the program does at start-up
// and prints what they hold; exits 1 with the error report when they don't load.
//   load_data DIR
//   load_data DIR --notes [WORD...]   also counts what the program links and
//                                     expands inside the notes of meanings,
//                                     and shows the entries of the words
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "dictionary/glosses.h"
#include "dictionary/morphology.h"
#include "note_links.h"

namespace {

// Ends the process with code 1 when the file cannot be opened, so main can use the result without
// testing it.
std::vector<std::uint8_t> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "cannot read " << path << "\n";
    std::exit(1);
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  const bool notes = argc >= 3 && std::string(argv[2]) == "--notes";
  if (argc != 2 && !notes) {
    std::cerr << "usage: load_data DIR [--notes [WORD...]]\n";
    return 2;
  }
  const std::string dir = argv[1];
  const auto glosses_fst = read_file(dir + "/glosses.fst");
  const auto glosses_bin = read_file(dir + "/glosses.bin");
  const auto inflections_fst = read_file(dir + "/inflections.fst");
  const auto multi_bin = read_file(dir + "/inflections-multi.bin");

  auto glosses = qm::Glosses::load(glosses_fst, glosses_bin);
  if (!glosses) {
    std::cerr << glosses.error().report();
    return 1;
  }
  auto morphology = qm::Morphology::load(inflections_fst, multi_bin, *glosses);
  if (!morphology) {
    std::cerr << morphology.error().report();
    return 1;
  }
  if (morphology->headword_count() != glosses->fst().key_count) {
    std::cerr << "headword list holds " << morphology->headword_count() << " words, glosses.fst "
              << glosses->fst().key_count << " keys\n";
    return 1;
  }
  std::printf("loaded: %zu headwords, %u inflected forms, body of %zu bytes\n", morphology->headword_count(),
              morphology->fst().key_count, glosses->body().size());
  if (notes) {
    const std::vector<std::string> words(argv + 3, argv + argc);
    databuild::report_note_links(qm::Dictionary{*glosses, *morphology}, words, std::cout);
  }
  return 0;
}
