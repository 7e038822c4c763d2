/*
 * Checks the four data files against each other, and optionally against their source tables,
 * stopping at the first mismatch. The glosses come first: streaming their keys parses every record
 * and collects the headwords, whose positions are the base ids. The inflections are then streamed,
 * with each value resolved to ids by ids_of and checked against that list. Lookups through
 * has_base finally confirm the headwords and the expected pairs, and the totals from the streaming
 * pass show that nothing extra is stored.
 */
#include "databuild/verify_data.h"

#include <algorithm>
#include <string>
#include <vector>
#include <tuple>

#include <zstd.h>

#include "base/utf8.h"
#include "format/glosses_bin.h"
#include "format/multi_bin.h"
#include "fst/fst.h"
#include "fst/stream.h"

namespace qm::databuild {

namespace {

// Recomputes the stored length from the parsed entry: one byte, two more per sense, and two plus
// the text per meaning. An entry with one sense and the single meaning "Kuusi" takes 1 + 2 + 2 + 5
// = 10 bytes.
std::size_t record_size(const Entry& e) {
  std::size_t n = 1;
  for (const Sense& s : e.senses) {
    n += 2;
    for (const std::string& m : s.meanings) n += 2 + m.size();
  }
  return n;
}

std::string quoted(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out.push_back('"');
  out.append(s);
  out.push_back('"');
  return out;
}

// Resolves a value from inflections.fst to its base ids. Without MULTI_FLAG the value is itself
// the only id, so 1 gives {1}; with it, the remaining bits are the index of a multi entry, whose
// list is returned.
Result<std::vector<std::uint32_t>> ids_of(std::uint64_t value, const MultiIndex& multi) {
  const auto low = static_cast<std::uint32_t>(value);
  if (value >> 32) return fail("value with high bits set");
  if (!(low & MULTI_FLAG)) return std::vector<std::uint32_t>{low};
  return multi_entry_ids(multi.body, multi.offsets, low & ~MULTI_FLAG);
}

}  // namespace

Result<VerifyReport> verify_data_files(const FileBytes& files, const GlossTable* expected_table,
                                       const std::vector<FormPair>* expected_pairs) {
  VerifyReport report;

  // glosses.fst and glosses.bin
  auto gfst = fst::Fst::open(files.glosses_fst);
  if (!gfst) return fail("glosses.fst does not open");
  QM_TRY(const auto header, parse_glosses_header(files.glosses_bin), "parsing glosses.bin header");
  std::vector<std::uint8_t> body(header.plain_size);
  const std::size_t got = ZSTD_decompress(body.data(), body.size(), header.compressed.data(), header.compressed.size());
  if (ZSTD_isError(got)) return fail(std::string("decompressing glosses.bin: ") + ZSTD_getErrorName(got));
  // The buffer has the size the header promises, so a body that decompresses to fewer bytes is
  // caught only here.
  if (got != header.plain_size) return fail("glosses.bin: plain size mismatch");
  const std::vector<std::string> pos_names(header.pos_names.begin(), header.pos_names.end());
  if (expected_table && pos_names != expected_table->pos_names) return fail("glosses.bin: part-of-speech table differs");

  std::vector<std::string> headwords;
  headwords.reserve(gfst->key_count);
  // Where the next record must begin. It starts at 0 and grows by each record's size, so a gap or
  // an overlap shows up at the next key: after a first record of 10 bytes, the second key must map
  // to 10.
  std::size_t next_offset = 0;
  auto gs = fst::FstStream::all(gfst->view());
  while (auto item = gs.next()) {
    const auto [key, value] = *item;
    QM_TRY(std::ignore, utf8::check(key), "non-utf8 word in glosses.fst");
    if (!headwords.empty() && !(headwords.back() < key)) return fail("glosses.fst keys out of order at " + quoted(key));
    if (value != next_offset) return fail("record of " + quoted(key) + " is not where the one before ends");
    QM_TRY(const Entry entry, parse_gloss_record(std::span(body).subspan(value), pos_names), "record of " + quoted(key));
    next_offset = value + record_size(entry);
    const std::size_t i = headwords.size();
    if (expected_table) {
      if (i >= expected_table->headwords.size() || expected_table->headwords[i] != key) {
        return fail("glosses.fst: headword " + std::to_string(i) + " differs");
      }
      const auto& want = expected_table->senses[i];
      // The sizes are compared first and the loop stops once same is false, so s is a valid index
      // into both lists.
      bool same = want.size() == entry.senses.size();
      for (std::size_t s = 0; same && s < want.size(); ++s) {
        same = entry.senses[s].pos == pos_names[want[s].pos_idx] && entry.senses[s].meanings == want[s].meanings;
      }
      if (!same) return fail("record of " + quoted(key) + " differs from its table row");
    }
    // Streaming has shown that the key is present; this checks that a direct lookup reaches the
    // same value.
    if (gfst->get(key) != value) return fail("glosses.fst lookup of " + quoted(key) + " fails");
    headwords.emplace_back(key);
  }
  // Bytes left after the last record have no following key to reveal them, so they are checked
  // here.
  if (next_offset != body.size()) return fail("glosses.bin: records do not fill the body");
  if (headwords.size() != gfst->key_count) return fail("glosses.fst: key count differs from the keys streamed");
  // A surplus or different headword has already failed inside the loop; what remains is a file
  // that ends before the table does.
  if (expected_table && headwords.size() != expected_table->headwords.size()) return fail("glosses.fst: headwords missing");
  report.headwords = static_cast<std::uint32_t>(headwords.size());

  // inflections.fst and inflections-multi.bin
  auto ifst = fst::Fst::open(files.inflections_fst);
  if (!ifst) return fail("inflections.fst does not open");
  QM_TRY(const MultiIndex multi, parse_multi_header(files.multi_bin), "parsing inflections-multi.bin");
  // One mark per multi entry, set when a form names it. Marks still 0 after the stream belong to
  // entries that no form uses.
  std::vector<std::uint8_t> used(multi.offsets.size(), 0);
  std::string previous;
  bool first = true;
  std::uint64_t total_ids = 0;
  auto is = fst::FstStream::all(ifst->view());
  while (auto item = is.next()) {
    const auto [key, value] = *item;
    QM_TRY(std::ignore, utf8::check(key), "non-utf8 form in inflections.fst");
    // The flag, not an empty previous, tells that there is no earlier key, since an empty string
    // is not less than an empty first key.
    if (!first && !(previous < key)) return fail("inflections.fst keys out of order at " + quoted(key));
    first = false;
    previous.assign(key);
    QM_TRY(const auto ids, ids_of(value, multi), "form " + quoted(key));
    if (static_cast<std::uint32_t>(value) & MULTI_FLAG) {
      const std::uint32_t index = static_cast<std::uint32_t>(value) & ~MULTI_FLAG;
      // The post-increment gives 0 on first use and nonzero on a second, so two forms cannot share
      // an entry even if their ids are equal.
      if (used[index]++) return fail("multi entry " + std::to_string(index) + " named twice");
      if (ids.size() < 2) return fail("multi entry of " + quoted(key) + " has fewer than two ids");
    }
    for (std::size_t k = 0; k < ids.size(); ++k) {
      if (ids[k] >= headwords.size()) return fail("base id out of range for " + quoted(key));
      // Strictly ascending also means no repeats, which the pair count in total_ids needs, and
      // has_base relies on the order for its binary search.
      if (k > 0 && ids[k - 1] >= ids[k]) return fail("base ids of " + quoted(key) + " not ascending");
    }
    report.max_bases = std::max(report.max_bases, static_cast<std::uint32_t>(ids.size()));
    total_ids += ids.size();
    ++report.forms;
  }
  if (report.forms != ifst->key_count) return fail("inflections.fst: key count differs from the keys streamed");
  if (std::count(used.begin(), used.end(), 0) != 0) return fail("inflections-multi.bin: an entry no form names");
  report.multi_entries = static_cast<std::uint32_t>(multi.offsets.size());

  // An absent form is an ordinary false, so that each caller can report it in its own words; an
  // error is kept for a value that cannot be resolved.
  auto has_base = [&](std::string_view form, std::uint32_t id) -> Result<bool> {
    const auto value = ifst->get(form);
    if (!value) return false;
    QM_TRY(const auto ids, ids_of(*value, multi));
    return std::binary_search(ids.begin(), ids.end(), id);
  };
  for (std::uint32_t i = 0; i < headwords.size(); ++i) {
    QM_TRY(const bool ok, has_base(headwords[i], i));
    if (!ok) return fail("headword " + quoted(headwords[i]) + " is not a form of itself");
  }
  if (expected_pairs) {
    std::vector<FormPair> all(*expected_pairs);
    // The headwords are added because the files hold each one as a form of itself, while the
    // expected pairs may leave them out. The views point into headwords, which no longer changes.
    for (std::uint32_t i = 0; i < headwords.size(); ++i) all.push_back({headwords[i], i});
    // Sorting by form, then base, brings equal pairs together for unique and equal forms together
    // for the distinct count.
    std::sort(all.begin(), all.end(), [](const FormPair& a, const FormPair& b) {
      return a.form != b.form ? a.form < b.form : a.base < b.base;
    });
    all.erase(std::unique(all.begin(), all.end()), all.end());
    std::size_t distinct = 0;
    for (std::size_t k = 0; k < all.size(); ++k) {
      if (k == 0 || all[k].form != all[k - 1].form) ++distinct;
      QM_TRY(const bool ok, has_base(all[k].form, all[k].base));
      if (!ok) return fail("form " + quoted(all[k].form) + " lost its base " + quoted(headwords[all[k].base]));
    }
    // Nothing beyond the table's pairs and the headwords themselves.
    if (distinct != report.forms || all.size() != total_ids) {
      return fail("inflections.fst holds pairs the tables do not");
    }
  }
  return report;
}

}  // namespace qm::databuild
