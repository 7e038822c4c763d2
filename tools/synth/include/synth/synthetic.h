// Synthetic datasets of the compiled-in data's shape and size: Finnish-like
// headwords in byte order (roots, derivations, compounds, names and phrases
// that share prefixes and endings as Finnish words do), gloss records in a
// reused English vocabulary whose meanings mention other headwords, phrases
// and inflected forms (so that links and expansions occur), and the forms of
// a few Finnish-like paradigms with single and multi base ids. Deterministic
// from the seed; written with the project's own writers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "format/data_files.h"

namespace qm::synthetic {

struct Options {
  std::size_t headwords = 242'109;
  std::size_t body_bytes = 11'057'562;   // decompressed glosses.bin body, hit exactly when it can be
  std::size_t multi_sense_records = 7'838;
  std::size_t forms = 24'527'395;        // inflections.fst keys, approximately
  std::size_t multi_entries = 235'203;   // approximately
  std::size_t self_in_multi = 81'916;    // headwords whose own form sits in a multi entry
  std::size_t rich_entries = 200;        // entries with 5 senses of meanings full of mentions
  int zstd_level = 19;
  std::uint64_t seed = 0x5eed;
  // The sizes of the compiled-in files, which the files made should come
  // near; reported beside them, not enforced.
  std::size_t glosses_fst_bytes = 2'069'451;
  std::size_t glosses_bin_bytes = 2'555'044;
  std::size_t inflections_fst_bytes = 7'460'289;

  // The defaults scaled down by the given factor (0 < factor <= 1).
  static Options scaled(double factor);
};

// The bytes of the four data files.
using Files = DataFileBytes;

struct Stats {
  std::size_t body_size = 0;
  std::size_t records_one_sense = 0;
  std::size_t max_meaning = 0;
  std::size_t form_count = 0;
  std::size_t multi_count = 0;
  std::size_t max_multi_ids = 0;
  std::size_t self_forms = 0;        // headwords that are forms of themselves
  std::size_t self_in_multi = 0;
  std::size_t longest_form = 0;
  std::size_t longest_headword = 0;
};

struct Data {
  Files files;
  std::vector<std::string> headwords;  // ascending byte order; index = base id
  std::vector<std::string> rich;       // headwords with large, mention-heavy entries
  Stats stats;
};

// Throws std::invalid_argument for fewer than two headwords, and
// std::runtime_error when a writer refuses the data (a fault here).
Data generate(const Options& options = {});

}  // namespace qm::synthetic
