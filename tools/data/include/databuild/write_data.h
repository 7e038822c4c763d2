// Builds the four data files from the intermediate tables with the project's
// own writers.
#pragma once

#include <cstdint>
#include <vector>

#include "base/error.h"
#include "databuild/data_tables.h"
#include "format/data_files.h"

namespace qm::databuild {

// The files, and what they hold.
struct DataFiles : DataFileBytes {
  std::uint32_t headwords = 0;
  std::uint32_t forms = 0;          // keys of inflections.fst
  std::uint32_t multi_entries = 0;
  std::uint32_t plain_size = 0;     // decompressed glosses body
};

// Every headword is added as a form of itself; repeated pairs count once. A
// form of one headword maps to its base id, a form of several to a multi
// entry listing their ids in ascending order.
Result<DataFiles> build_data_files(const GlossTable& table, std::vector<FormPair> pairs, int zstd_level = 19);

}  // namespace qm::databuild
