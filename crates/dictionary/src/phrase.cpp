// Words, lookup phrases and the resolution of a phrase into entries.
#include <algorithm>
#include <utility>

#include "base/unicode.h"
#include "base/utf8.h"
#include "dictionary/expand.h"
#include "window.h"

namespace qm {

namespace {

bool is_punctuation(char c) {
  return std::find(std::begin(PUNCTUATION), std::end(PUNCTUATION),
                   static_cast<char32_t>(static_cast<unsigned char>(c))) != std::end(PUNCTUATION);
}

}  // namespace

std::vector<Token> tokens(std::string_view text) {
  std::vector<Token> out;
  tokens_into(out, text);
  return out;
}

void tokens_into(std::vector<Token>& out, std::string_view text) {
  out.clear();
  out.reserve(text.size() / 4 + 1);  // words of a few letters, most often
  bool open = false;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b - 0x21u < 0x5Fu) {
      // A run of printable ASCII, none of it white space.
      if (!open) {
        start = i;
        open = true;
      }
      ++i;
      while (i < text.size() && static_cast<unsigned char>(text[i]) - 0x21u < 0x5Fu) ++i;
      continue;
    }
    const utf8::Scalar d = utf8::decode_or_replace(text, i);
    const bool white = unicode::is_white_space(d.value);
    const std::size_t length = d.size;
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
    detail::append_lower(out, word);
  }
}

std::string phrase_of(std::span<const std::string_view> words) {
  std::string out;
  phrase_into(out, words);
  return out;
}

std::vector<Resolution> resolve(const Dictionary& dict, std::string_view word) {
  std::vector<detail::Found> found;
  detail::find_values(found, dict, word, dict.glosses.fst().get(word), dict.morphology.fst().get(word));
  std::vector<Resolution> results;
  results.reserve(found.size());
  for (const detail::Found& f : found) {
    auto base = f.base ? std::optional<std::string>(*f.base) : std::nullopt;
    results.push_back({std::move(base), dict.glosses.entry_at(f.value).value_or(Entry{})});
  }
  return results;
}

std::optional<Resolution> first_with_entry(std::vector<Resolution> results) {
  for (auto& r : results) {
    if (!r.entry.senses.empty()) return std::move(r);
  }
  return std::nullopt;
}

}  // namespace qm
