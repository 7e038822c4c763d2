// Tiny datasets for tests: the four data files written with the real writers
// and loaded with the real loaders.
//
//   qm::testing::DatasetBuilder b;
//   b.headword("talo", {{"noun", {"house"}}});
//   b.form("koiran", {"koira"});
//   auto ds = b.build();
//   ds.glosses.entry("talo"); ds.dict();
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "dictionary/dictionary.h"
#include "dictionary/glosses.h"
#include "dictionary/morphology.h"
#include "format/data_files.h"

namespace qm::testing {

struct SenseDef {
  std::string pos;
  std::vector<std::string> meanings;
};

using DataFiles = DataFileBytes;

// Owns the files and the datasets loaded from them. The datasets borrow the
// files' heap buffers, which stay put when a Dataset is moved; dict() must be
// taken again after a move.
struct Dataset {
  std::unique_ptr<DataFiles> files;
  Glosses glosses;
  Morphology morphology;

  Dictionary dict() const { return {glosses, morphology}; }
};

class DatasetBuilder {
 public:
  // Fixes the part-of-speech table; otherwise names are numbered in order of
  // first use.
  DatasetBuilder& pos_table(std::vector<std::string> names);
  // A headword and its senses (none makes an empty entry).
  DatasetBuilder& headword(std::string word, std::vector<SenseDef> senses);
  // A headword with a raw gloss record (appended to the body as given).
  DatasetBuilder& raw_headword(std::string word, std::vector<std::uint8_t> record);
  // A headword whose glosses.fst value is given outright; no record is written.
  DatasetBuilder& headword_value(std::string word, std::uint64_t value);
  // An inflected form and its base words, named by headword; one base is
  // stored as a single base id, several (or none) as a multi entry.
  DatasetBuilder& form(std::string form, std::vector<std::string> bases);
  // An inflected form with its inflections.fst value given outright.
  DatasetBuilder& form_value(std::string form, std::uint64_t value);
  // Appends a raw multi entry of base ids; gives its index.
  std::uint32_t multi_entry(std::vector<std::uint32_t> ids);

  // The base id of a headword: its rank in byte order among all headwords.
  std::uint32_t base_id(const std::string& word) const;

  // Writes the four files; throws std::invalid_argument on a base word that
  // is not a headword.
  DataFiles files() const;
  // Writes and loads; throws std::runtime_error with the error report when
  // a load fails.
  Dataset build() const;

 private:
  struct Headword {
    std::optional<std::vector<std::uint8_t>> record;
    std::optional<std::uint64_t> value;
  };
  struct Form {
    std::vector<std::string> bases;
    std::optional<std::uint64_t> value;
  };
  std::uint8_t pos_index(const std::string& name);

  std::vector<std::string> pos_names_;
  bool fixed_pos_ = false;
  std::map<std::string, Headword> headwords_;  // byte order of the keys
  std::map<std::string, Form> forms_;
  std::vector<std::vector<std::uint32_t>> multi_entries_;
};

// Loads prepared files into a Dataset (taking them over), or gives the error.
Result<Dataset> load_dataset(DataFiles files);

}  // namespace qm::testing
