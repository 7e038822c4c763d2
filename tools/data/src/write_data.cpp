/*
 * Builds the bytes of the four data files in memory from a gloss table and a list of form and base
 * id pairs. A headword's index in the table is its base id. The gloss index maps each headword to
 * the offset of its record in one shared body, and the form index maps each form to a base id or
 * to a list of them.
 */
#include "databuild/write_data.h"

#include <algorithm>
#include <string>

#include "format/multi_bin.h"
#include "format/writers.h"
#include "fst/builder.h"

namespace qm::databuild {

Result<DataFiles> build_data_files(const GlossTable& table, std::vector<FormPair> pairs, int zstd_level) {
  DataFiles out;
  // Base ids must stay below MULTI_FLAG, because a form's value at or above it is read as a list
  // number.
  if (table.headwords.size() >= MULTI_FLAG) return fail("too many headwords for a base id");
  out.headwords = static_cast<std::uint32_t>(table.headwords.size());

  std::vector<std::uint8_t> body;
  fst::FstBuilder glosses;
  for (std::size_t i = 0; i < table.headwords.size(); ++i) {
    QM_TRY(const std::uint32_t offset, append_gloss_record(body, table.senses[i]),
           "headword \"" + table.headwords[i] + "\"");
    if (auto r = glosses.insert(table.headwords[i], offset); !r) return fail("glosses.fst: " + r.error().message());
  }
  out.plain_size = static_cast<std::uint32_t>(body.size());
  out.glosses_fst = glosses.finish();
  QM_TRY(out.glosses_bin, write_glosses_bin(table.pos_names, body, zstd_level), "writing glosses.bin");

  // Headwords join as forms of themselves before the sort, which brings equal forms together for
  // the loop below.
  for (std::uint32_t i = 0; i < out.headwords; ++i) pairs.push_back({table.headwords[i], i});
  std::sort(pairs.begin(), pairs.end(), [](const FormPair& a, const FormPair& b) {
    return a.form != b.form ? a.form < b.form : a.base < b.base;
  });
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());

  fst::FstBuilder forms;
  std::vector<std::vector<std::uint32_t>> entries;
  std::vector<std::uint32_t> ids;
  for (std::size_t i = 0; i < pairs.size();) {
    std::size_t j = i;
    ids.clear();
    while (j < pairs.size() && pairs[j].form == pairs[i].form) ids.push_back(pairs[j++].base);
    std::uint64_t value = ids.front();
    if (ids.size() > 1) {
      if (entries.size() >= MULTI_FLAG) return fail("too many multi entries");
      // If a form with bases 3 and 7 is the second such form, its value is MULTI_FLAG | 1 and
      // entries[1] is {3, 7}; a form with base 3 alone has the value 3.
      value = MULTI_FLAG | static_cast<std::uint32_t>(entries.size());
      entries.push_back(ids);
    }
    if (auto r = forms.insert(pairs[i].form, value); !r) return fail("inflections.fst: " + r.error().message());
    ++out.forms;
    i = j;
  }
  out.inflections_fst = forms.finish();
  out.multi_entries = static_cast<std::uint32_t>(entries.size());
  QM_TRY(out.multi_bin, write_multi_bin(entries), "writing inflections-multi.bin");
  return out;
}

}  // namespace qm::databuild
