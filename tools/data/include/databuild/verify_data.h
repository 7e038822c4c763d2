// Reads the four data files back and checks everything the program relies
// on: both maps open and stream their keys (valid UTF-8, ascending), every
// headword's record parses and the records lie back to back in key order,
// every value names a headword or a multi entry of at least two ascending
// ids, every multi entry is used, and every headword is a form of itself.
// Given the tables the files were built from, it also checks that the files
// hold exactly them.
#pragma once

#include <cstdint>
#include <span>

#include "base/error.h"
#include "databuild/data_tables.h"
#include "format/data_files.h"

namespace qm::databuild {

using FileBytes = DataFileViews;

struct VerifyReport {
  std::uint32_t headwords = 0;
  std::uint32_t forms = 0;
  std::uint32_t multi_entries = 0;
  std::uint32_t max_bases = 0;   // most base ids of one form
};

// expected_table and expected_pairs may be null; pairs need not include the
// headwords themselves.
Result<VerifyReport> verify_data_files(const FileBytes& files, const GlossTable* expected_table = nullptr,
                                       const std::vector<FormPair>* expected_pairs = nullptr);

}  // namespace qm::databuild
