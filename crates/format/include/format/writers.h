// Writers of glosses.bin and inflections-multi.bin, for the data build and tests.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "format/glosses_bin.h"

namespace qm {

// A sense as it is stored: an index into the part-of-speech table.
struct StoredSense {
  std::uint8_t pos_idx = 0;
  std::vector<std::string> meanings;
};

// Appends one gloss record to body; gives the record's offset.
std::uint32_t append_gloss_record(std::vector<std::uint8_t>& body, std::span<const StoredSense> senses);

// The whole glosses.bin: header, part-of-speech table and the zstd-compressed body.
std::vector<std::uint8_t> write_glosses_bin(std::span<const std::string> pos_names,
                                            std::span<const std::uint8_t> body, int zstd_level = 19);

// The whole inflections-multi.bin with the given entries, each a list of base ids.
std::vector<std::uint8_t> write_multi_bin(std::span<const std::vector<std::uint32_t>> entries);

}  // namespace qm
