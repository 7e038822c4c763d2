/*
 * Turns the two tab-separated tables into checked in-memory ones, refusing the input at the first
 * bad line with its number. Both parsers run their line handler through for_lines, and the helpers
 * split fields, read bounded numbers and check UTF-8. The glosses must be parsed first, because a
 * form's base id is the position of its headword in the finished GlossTable. That lookup is a
 * binary search, so it depends on the strict order enforced while the glosses are read.
 */
#include "databuild/data_tables.h"

#include <algorithm>
#include <charconv>
#include <tuple>

#include "base/utf8.h"

namespace qm::databuild {

namespace {

// Yields one field more than there are separators and keeps empty ones: "a", tab, tab, "b" gives
// three fields, and a trailing tab gives an empty last field. The result is never empty, so
// callers may read the first field unchecked.
std::vector<std::string_view> split(std::string_view line, char sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = line.find(sep, start);
    if (at == std::string_view::npos) {
      out.push_back(line.substr(start));
      return out;
    }
    out.push_back(line.substr(start, at - start));
    start = at + 1;
  }
}

// Calls f(line_number, line) for every non-empty line; stops at the first error.
template <typename F>
Result<void> for_lines(std::string_view text, F&& f) {
  std::size_t start = 0;
  std::size_t number = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // Empty lines are counted although f never sees them, so reported numbers match the file.
    ++number;
    const std::string_view line = text.substr(start, end - start);
    if (!line.empty()) QM_TRY(f(number, line));
    // For a last line without a newline, end is the text's size, so start passes it and the loop
    // ends.
    start = end + 1;
  }
  return {};
}

Result<unsigned> parse_count(std::string_view field, unsigned limit, std::size_t line, const char* what) {
  unsigned v = 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
  // The whole field must be a number: from_chars leaves end short on "12x" and sets ec for an
  // empty field, a sign, a leading space or a value too large for unsigned.
  if (ec != std::errc() || end != field.data() + field.size() || v > limit) {
    return fail("line " + std::to_string(line) + ": bad " + what + " \"" + std::string(field) + "\"");
  }
  return v;
}

Result<std::string_view> need_utf8(std::string_view text, std::size_t line) {
  QM_TRY(text, utf8::check(text), "line " + std::to_string(line) + ": not UTF-8");
  return text;
}

}  // namespace

Result<GlossTable> parse_glosses_tsv(std::string_view text) {
  GlossTable table;
  bool header = true;
  auto r = for_lines(text, [&](std::size_t n, std::string_view line) -> Result<void> {
    const auto fields = split(line, '\t');
    // The flag outlives each call of the lambda, so the first non-empty line is taken as the
    // header. If it is still set afterwards, there was no such line.
    if (header) {
      header = false;
      if (fields.front() != "pos") return fail("line 1: expected the part-of-speech line");
      if (fields.size() - 1 > 255) return fail("line 1: more than 255 parts of speech");
      for (std::size_t i = 1; i < fields.size(); ++i) {
        QM_TRY(need_utf8(fields[i], n));
        table.pos_names.emplace_back(fields[i]);
      }
      return {};
    }
    const std::string_view word = fields[0];
    if (word.empty()) return fail("line " + std::to_string(n) + ": empty headword");
    QM_TRY(need_utf8(word, n));
    // Strict order refuses repeated headwords as well. The comparison is by unsigned byte, so
    // "ääni" comes after all ASCII words.
    if (!table.headwords.empty() && !(table.headwords.back() < word)) {
      return fail("line " + std::to_string(n) + ": headword \"" + std::string(word) + "\" not after the one before");
    }
    if (fields.size() < 2) return fail("line " + std::to_string(n) + ": no sense count");
    QM_TRY(const unsigned senses, parse_count(fields[1], 255, n, "sense count"));
    std::vector<StoredSense> list;
    // The cursor i walks the fields and must end exactly at their number. For kuusi, 2, 0, 2,
    // spruce, six o'clock, 1, 1, six it goes from 2 to 6 after the first sense and to 9 after the
    // second, which is all 9 fields.
    std::size_t i = 2;
    for (unsigned s = 0; s < senses; ++s) {
      if (i + 2 > fields.size()) return fail("line " + std::to_string(n) + ": senses cut short");
      QM_TRY(const unsigned pos, parse_count(fields[i], 254, n, "part-of-speech index"));
      if (pos >= table.pos_names.size()) return fail("line " + std::to_string(n) + ": part-of-speech index out of range");
      QM_TRY(const unsigned count, parse_count(fields[i + 1], 255, n, "meaning count"));
      i += 2;
      // Checked before the loop so that fields[i] stays in range for every meaning.
      if (i + count > fields.size()) return fail("line " + std::to_string(n) + ": meanings cut short");
      StoredSense sense;
      sense.pos_idx = static_cast<std::uint8_t>(pos);
      for (unsigned m = 0; m < count; ++m, ++i) {
        QM_TRY(need_utf8(fields[i], n));
        if (fields[i].size() > 65535) return fail("line " + std::to_string(n) + ": meaning over 65535 bytes");
        sense.meanings.emplace_back(fields[i]);
      }
      list.push_back(std::move(sense));
    }
    if (i != fields.size()) return fail("line " + std::to_string(n) + ": fields left over");
    // Both lists grow together, and only after the whole line has passed, so senses[i] always
    // belongs to headwords[i].
    table.headwords.emplace_back(word);
    table.senses.push_back(std::move(list));
    return {};
  });
  QM_TRY(std::ignore, r, "reading glosses.tsv");
  if (header) return fail("glosses.tsv is empty");
  return table;
}

Result<std::vector<FormPair>> parse_forms_tsv(std::string_view text, const GlossTable& table) {
  std::vector<FormPair> pairs;
  auto r = for_lines(text, [&](std::size_t n, std::string_view line) -> Result<void> {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || line.find('\t', tab + 1) != std::string_view::npos) {
      return fail("line " + std::to_string(n) + ": expected form and headword");
    }
    const std::string_view form = line.substr(0, tab);
    const std::string_view word = line.substr(tab + 1);
    if (form.empty()) return fail("line " + std::to_string(n) + ": empty form");
    QM_TRY(need_utf8(form, n));
    const auto it = std::lower_bound(table.headwords.begin(), table.headwords.end(), word,
                                     [](const std::string& a, std::string_view b) { return a < b; });
    if (it == table.headwords.end() || *it != word) {
      return fail("line " + std::to_string(n) + ": \"" + std::string(word) + "\" is no headword");
    }
    // The iterator's distance from the start is the base id. Pairs keep the file's order and
    // repeats; merging them is left to the users of the list.
    pairs.push_back({form, static_cast<std::uint32_t>(it - table.headwords.begin())});
    return {};
  });
  QM_TRY(std::ignore, r, "reading forms.tsv");
  return pairs;
}

}  // namespace qm::databuild
