/*
 * Collects headwords and forms in maps ordered by key, writes them as the four data files in
 * memory and loads those. The bases given to form() are resolved only in files(), so forms may be
 * added before their headwords. Ids taken from base_id are ranks among the headwords present at
 * that moment, so take them after the last headword is added.
 */
#include "dictionary/testing/fixture.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "format/multi_bin.h"
#include "format/writers.h"
#include "fst/builder.h"

namespace qm::testing {

namespace {

// The pairs come from a std::map, so the keys arrive in byte order and without duplicates.
std::vector<std::uint8_t> build_fst(const std::vector<std::pair<std::string, std::uint64_t>>& pairs) {
  fst::FstBuilder builder;
  for (const auto& [key, value] : pairs) {
    if (auto ok = builder.insert(key, value); !ok) throw std::invalid_argument(ok.error().message());
  }
  return builder.finish();
}

template <typename T>
T or_throw(Result<T> r) {
  if (!r) throw std::invalid_argument(r.error().report());
  return std::move(*r);
}

}  // namespace

DatasetBuilder& DatasetBuilder::pos_table(std::vector<std::string> names) {
  pos_names_ = std::move(names);
  fixed_pos_ = true;
  return *this;
}

std::uint8_t DatasetBuilder::pos_index(const std::string& name) {
  auto it = std::find(pos_names_.begin(), pos_names_.end(), name);
  if (it != pos_names_.end()) return static_cast<std::uint8_t>(it - pos_names_.begin());
  // In an open table new names take the indexes 0 to 254 and a 256th distinct name throws; in a
  // fixed one, an unlisted name does.
  if (fixed_pos_ || pos_names_.size() == 255) throw std::invalid_argument("unknown part of speech " + name);
  pos_names_.push_back(name);
  return static_cast<std::uint8_t>(pos_names_.size() - 1);
}

DatasetBuilder& DatasetBuilder::headword(std::string word, std::vector<SenseDef> senses) {
  std::vector<StoredSense> stored;
  for (auto& s : senses) stored.push_back(StoredSense{pos_index(s.pos), std::move(s.meanings)});
  std::vector<std::uint8_t> record;
  or_throw(append_gloss_record(record, stored));
  return raw_headword(std::move(word), std::move(record));
}

DatasetBuilder& DatasetBuilder::raw_headword(std::string word, std::vector<std::uint8_t> record) {
  // A word given again replaces its earlier definition. Exactly one of record and value is set,
  // which files() relies on when it reads value unchecked.
  headwords_[std::move(word)] = Headword{std::move(record), std::nullopt};
  return *this;
}

DatasetBuilder& DatasetBuilder::headword_value(std::string word, std::uint64_t value) {
  headwords_[std::move(word)] = Headword{std::nullopt, value};
  return *this;
}

DatasetBuilder& DatasetBuilder::form(std::string form, std::vector<std::string> bases) {
  forms_[std::move(form)] = Form{std::move(bases), std::nullopt};
  return *this;
}

DatasetBuilder& DatasetBuilder::form_value(std::string form, std::uint64_t value) {
  forms_[std::move(form)] = Form{{}, value};
  return *this;
}

std::uint32_t DatasetBuilder::multi_entry(std::vector<std::uint32_t> ids) {
  multi_entries_.push_back(std::move(ids));
  return static_cast<std::uint32_t>(multi_entries_.size() - 1);
}

std::uint32_t DatasetBuilder::base_id(const std::string& word) const {
  auto it = headwords_.find(word);
  if (it == headwords_.end()) throw std::invalid_argument("not a headword: " + word);
  // With "koira" and "talo" the ids are 0 and 1; adding "auto" later shifts them to 1 and 2.
  return static_cast<std::uint32_t>(std::distance(headwords_.begin(), it));
}

DataFiles DatasetBuilder::files() const {
  DataFiles out;
  std::vector<std::uint8_t> body;
  std::vector<std::pair<std::string, std::uint64_t>> gloss_keys;
  for (const auto& [word, h] : headwords_) {
    std::uint64_t value = 0;
    if (h.record) {
      // The value is the record's byte offset in body, taken before the append: records of 10 and
      // 7 bytes get 0 and 10. A headword with a given value adds no bytes but still counts in the
      // ranks of base_id.
      value = body.size();
      body.insert(body.end(), h.record->begin(), h.record->end());
    } else {
      value = *h.value;
    }
    gloss_keys.emplace_back(word, value);
  }
  out.glosses_fst = build_fst(gloss_keys);
  out.glosses_bin = or_throw(write_glosses_bin(pos_names_, body, 3));

  // Working on a copy lets files() run repeatedly with the same result. Lists from forms go after
  // the raw ones, so the indexes multi_entry gave out still hold.
  auto multi = multi_entries_;
  std::vector<std::pair<std::string, std::uint64_t>> form_keys;
  for (const auto& [form, f] : forms_) {
    if (f.value) {
      form_keys.emplace_back(form, *f.value);
      continue;
    }
    std::vector<std::uint32_t> ids;
    for (const auto& base : f.bases) ids.push_back(base_id(base));
    // A single base is stored as its plain id. No base or several become a list, and MULTI_FLAG
    // marks the value as an index: after two raw entries, the first such form gets index 2.
    if (ids.size() == 1) {
      form_keys.emplace_back(form, ids[0]);
    } else {
      multi.push_back(std::move(ids));
      form_keys.emplace_back(form, MULTI_FLAG | static_cast<std::uint32_t>(multi.size() - 1));
    }
  }
  out.inflections_fst = build_fst(form_keys);
  out.multi_bin = or_throw(write_multi_bin(multi));
  return out;
}

Result<Dataset> load_dataset(DataFiles files) {
  auto owned = std::make_unique<DataFiles>(std::move(files));
  QM_TRY(auto glosses, Glosses::load(owned->glosses_fst, owned->glosses_bin));
  // Comes second because it takes the loaded glosses.
  QM_TRY(auto morphology, Morphology::load(owned->inflections_fst, owned->multi_bin, glosses));
  return Dataset{std::move(owned), std::move(glosses), std::move(morphology)};
}

// Input that files() refuses throws std::invalid_argument, so a std::runtime_error here means the
// files were written but did not load.
Dataset DatasetBuilder::build() const {
  auto ds = load_dataset(files());
  if (!ds) throw std::runtime_error(ds.error().report());
  return std::move(*ds);
}

}  // namespace qm::testing
