// Words, lookup phrases and the resolution of a phrase into entries.
#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/stringpiece.h>

#include <algorithm>
#include <utility>

#include "core/expand.h"
#include "core/text.h"
#include "fst/node.h"

namespace qm {

namespace {

// The step through unsigned char keeps a byte from 0x80 up at 0x80..0xFF; a signed char would
// widen to a huge char32_t.
bool is_punctuation(char c) {
  return std::find(std::begin(PUNCTUATION), std::end(PUNCTUATION),
                   static_cast<char32_t>(static_cast<unsigned char>(c))) != std::end(PUNCTUATION);
}

bool is_ascii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Unicode's default full lower-case mapping, with Final_Sigma and no language
// tailoring: the root locale is named explicitly, so the process locale never
// takes part.
// Text of ASCII and U+00C0 to U+00FF (Finnish and most Western European
// letters) is lower-cased here: those characters map one to one, A-Z and
// U+00C0-U+00DE but U+00D7 up by 0x20, the rest to themselves. Anything else
// goes through ICU.
bool lower_latin1(std::string& out, std::string_view word) {
  const std::size_t before = out.size();
  for (std::size_t i = 0; i < word.size(); ++i) {
    const auto c = static_cast<unsigned char>(word[i]);
    if (c < 0x80) {
      out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : static_cast<char>(c));
      continue;
    }
    const auto next = i + 1 < word.size() ? static_cast<unsigned char>(word[i + 1]) : 0u;
    if (c != 0xC3 || next < 0x80 || next > 0xBF) {
      out.resize(before);
      return false;
    }
    out.push_back(static_cast<char>(c));
    out.push_back(static_cast<char>(next <= 0x9E && next != 0x97 ? next + 0x20 : next));
    ++i;
  }
  return true;
}

void append_lower(std::string& out, std::string_view word) {
  if (is_ascii(word)) {
    for (char c : word) out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c);
    return;
  }
  if (lower_latin1(out, word)) return;
  const std::size_t before = out.size();
  icu::StringByteSink<std::string> sink(&out);
  UErrorCode status = U_ZERO_ERROR;
  icu::CaseMap::utf8ToLower("", 0, icu::StringPiece(word.data(), static_cast<std::int32_t>(word.size())),
                            sink, nullptr, status);
  if (U_FAILURE(status)) {
    out.resize(before);
    out.append(word);
  }
}

}  // namespace

std::vector<Token> tokens(std::string_view text) {
  std::vector<Token> out;
  bool open = false;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    bool white = false;
    std::size_t length = 1;
    if (b < 0x80) {
      white = is_white_space(b);
    } else {
      const Decoded d = decode_utf8(text, i);
      white = is_white_space(d.scalar);
      length = d.length;
    }
    if (white && open) {
      out.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(i), text.substr(start, i - start)});
      open = false;
    } else if (!white && !open) {
      start = i;
      open = true;
    }
    i += length;
  }
  if (open) {
    out.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(text.size()), text.substr(start)});
  }
  return out;
}

std::size_t leading_punctuation(std::string_view word) {
  std::size_t n = 0;
  while (n < word.size() && is_punctuation(word[n])) ++n;
  return n;
}

std::size_t trailing_punctuation(std::string_view word) {
  std::size_t n = 0;
  while (n < word.size() && is_punctuation(word[word.size() - 1 - n])) ++n;
  return n;
}

void phrase_into(std::string& out, std::span<const std::string_view> words) {
  out.clear();
  const std::size_t n = words.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::string_view word = words[i];
    if (i == 0) word.remove_prefix(leading_punctuation(word));
    if (i == n - 1) word.remove_suffix(trailing_punctuation(word));
    if (i > 0) out.push_back(' ');
    append_lower(out, word);
  }
}

std::string phrase_of(std::span<const std::string_view> words) {
  std::string out;
  phrase_into(out, words);
  return out;
}

std::size_t longest_possible_window(std::span<const std::string_view> words, const Dictionary& dict) {
  const std::size_t n = std::min(MAX_WINDOW, words.size());
  const fst::FstView glosses = dict.glosses.fst().view();
  const fst::FstView forms = dict.morphology.fst().view();
  std::string start;
  for (std::size_t k = 1; k < n; ++k) {
    // The phrase of any window longer than k begins with its first k words
    // (the first trimmed at its start only) and a space.
    std::string_view word = words[k - 1];
    if (k == 1) word.remove_prefix(leading_punctuation(word));
    append_lower(start, word);
    start.push_back(' ');
    if (!glosses.has_prefix(start) && !forms.has_prefix(start)) return k;
  }
  return n;
}

std::vector<Resolution> resolve(const Dictionary& dict, std::string_view word) {
  std::vector<Resolution> results;
  if (auto direct = dict.glosses.entry(word)) results.push_back({std::nullopt, std::move(*direct)});
  for (const std::string_view base : dict.morphology.bases_of(word)) {
    if (base == word) continue;
    if (auto entry = dict.glosses.entry(base)) results.push_back({std::string(base), std::move(*entry)});
  }
  return results;
}

// Takes the list by value so that the chosen result can be moved out. Earlier results win, and a
// list without senses gives nullopt.
std::optional<Resolution> first_with_entry(std::vector<Resolution> results) {
  for (auto& r : results) {
    if (!r.entry.senses.empty()) return std::move(r);
  }
  return std::nullopt;
}

}  // namespace qm
