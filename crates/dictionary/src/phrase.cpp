/*
 * Cuts text into words at white space, measures the punctuation at their edges, and resolves a
 * word to its entries, direct or through base words. Tokens are views with byte offsets into the
 * text they were cut from, so that text must outlive them. The caller makes the phrase first,
 * since resolve() looks up exactly the word it is given.
 */
#include "dictionary/phrase.h"

#include <algorithm>
#include <utility>

#include "base/unicode.h"
#include "base/utf8.h"
#include "window.h"

namespace qm {

namespace {

bool is_punctuation(char c) {
  // The test is made byte by byte, which holds only while PUNCTUATION is all ASCII: an entry such
  // as U+00AB would also match the 0xAB byte inside other characters.
  return std::find(std::begin(PUNCTUATION), std::end(PUNCTUATION),
                   static_cast<char32_t>(static_cast<unsigned char>(c))) != std::end(PUNCTUATION);
}

}  // namespace

std::vector<Token> tokens(std::string_view text) {
  std::vector<Token> out;
  tokens_into(out, text);
  return out;
}

// Replaces what out held but keeps its capacity, so one vector can serve many texts. Offsets are
// 32 bits wide, so the text must be shorter than 4 GiB.
void tokens_into(std::vector<Token>& out, std::string_view text) {
  out.clear();
  out.reserve(text.size() / 4 + 1);  // words of a few letters, most often
  bool open = false;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    // One unsigned comparison accepts 0x21 to 0x7F: a space gives 0x20 - 0x21, which wraps to a
    // huge number and fails.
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
  // The loop closes a word only at white space, so one that runs to the end of the text is closed
  // here.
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

std::string phrase_of(std::span<const std::string_view> words) {
  // Put together as the window scans do, from each word's pieces.
  std::string out;
  detail::WindowWords(words).phrase(out, 0, words.size());
  return out;
}

std::vector<Resolution> resolve(const Dictionary& dict, std::string_view word) {
  std::vector<detail::Found> found;
  detail::find_values(found, dict, word, dict.glosses.fst().get(word), dict.morphology.fst().get(word));
  std::vector<Resolution> results;
  results.reserve(found.size());
  for (const detail::Found& f : found) {
    auto base = f.base ? std::optional<std::string>(*f.base) : std::nullopt;
    // An entry that cannot be read becomes one without senses, which first_with_entry() passes
    // over.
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
