// Words, lookup phrases and the resolution of a phrase into entries: what
// the scans of links and expansions rest on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary.h"

namespace qm {

// One word of a text: bytes start to end (exclusive), never empty.
struct Token {
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  std::string_view text;
  bool operator==(const Token&) const = default;
};

// One entry a word can stand for; base is none for the word's own entry.
struct Resolution {
  std::optional<std::string> base;
  Entry entry;
  bool operator==(const Resolution&) const = default;
};

// The windows that the scans of links and expansions look up: at most this
// many words, and phrases of at least this many scalar values.
inline constexpr std::size_t MAX_WINDOW = 5;
inline constexpr std::size_t MIN_PHRASE_CHARS = 2;

// Trimmed from the edges of a lookup phrase.
inline constexpr char32_t PUNCTUATION[12] = {U'.', U',', U';', U':', U'!', U'?',
                                             U'"', U'\'', U'(', U')', U'[', U']'};

std::vector<Token> tokens(std::string_view text);
// As tokens, into out (cleared first), so that a caller can reuse one list.
void tokens_into(std::vector<Token>& out, std::string_view text);
std::string phrase_of(std::span<const std::string_view> words);
std::vector<Resolution> resolve(const Dictionary& dict, std::string_view word);
std::optional<Resolution> first_with_entry(std::vector<Resolution> results);

// Byte counts that trimming PUNCTUATION removes from the start / the end of word.
std::size_t leading_punctuation(std::string_view word);
std::size_t trailing_punctuation(std::string_view word);

}  // namespace qm
