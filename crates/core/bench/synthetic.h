// Synthetic datasets of the compiled-in data's shape and size: Finnish-like
// headwords in byte order, gloss records whose meanings mention other
// headwords and forms, and inflected forms with single and multi base ids.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/testing/fixture.h"

namespace qm::synthetic {

struct Options {
  std::size_t headwords = 242'109;
  // Inflected forms made per single-word headword, besides the headword itself.
  std::size_t forms_per_headword = 10;
  // Share of forms given a second base word (multi entries).
  double multi_share = 0.09;
  // Headwords whose entry has 5 senses of 5 meanings of 10-40 words each.
  std::size_t rich_entries = 400;
  int zstd_level = 3;
  std::uint64_t seed = 0x5eed;
};

struct Data {
  testing::DataFiles files;
  std::vector<std::string> headwords;  // ascending byte order; index = base id
  std::vector<std::string> rich;       // headwords with large entries
  std::size_t body_size = 0;           // decompressed glosses.bin body
  std::size_t form_count = 0;
  std::size_t multi_count = 0;
};

Data generate(const Options& options = {});

}  // namespace qm::synthetic
