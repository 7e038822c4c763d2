// Writers of glosses.bin and inflections-multi.bin, for the data build and tests.
// They refuse input that the formats cannot hold; they do not check that the
// texts are UTF-8, so tests can write records that the parsers reject.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/error.h"
#include "format/glosses_bin.h"

namespace qm {

// A sense as it is stored: an index into the part-of-speech table.
struct StoredSense {
  std::uint8_t pos_idx = 0;
  std::vector<std::string> meanings;
};

// Appends one gloss record to body; gives the record's offset. Fails, leaving
// body unchanged, on more than 255 senses, more than 255 meanings in a sense,
// a meaning longer than 65535 bytes, or a record that would start or end past
// offset 2^32 - 1.
Result<std::uint32_t> append_gloss_record(std::vector<std::uint8_t>& body,
                                          std::span<const StoredSense> senses);

// The whole glosses.bin: header, part-of-speech table and the body as one zstd
// frame that declares its content size. Fails on more than 255 names, a name
// longer than 255 bytes, a body or compressed body over 2^32 - 1 bytes, or a
// compression error ("zstd: " and the library's text).
Result<std::vector<std::uint8_t>> write_glosses_bin(std::span<const std::string> pos_names,
                                                    std::span<const std::uint8_t> body,
                                                    int zstd_level = 19);

// The whole inflections-multi.bin with the given entries, each a list of base
// ids. Fails on an entry of more than 255 ids or more than 2^32 - 1 entries.
Result<std::vector<std::uint8_t>> write_multi_bin(std::span<const std::vector<std::uint32_t>> entries);

}  // namespace qm
