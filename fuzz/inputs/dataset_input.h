// The input of the dataset target: the four data files of a dataset and
// queries in one byte string. Four 16-bit little-endian lengths come first,
// then the files back to back in the order of DataFileViews (each cut short
// where the input ends), then the queries, one a line.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "format/data_files.h"

namespace qm::fuzz {

struct DatasetInput {
  DataFileViews files;
  std::string_view queries;
};

DatasetInput split_dataset_input(std::span<const std::uint8_t> input);
// The input that split_dataset_input reads back as these files and queries;
// a file must be shorter than 64 KiB.
std::vector<std::uint8_t> join_dataset_input(const DataFileBytes& files, std::string_view queries);

}  // namespace qm::fuzz
