// What the window scans of links and expansions share: the words of a text
// cut once, with their phrase pieces, and the lookups of the windows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary.h"
#include "dictionary/phrase.h"
#include "fst/key_walk.h"

namespace qm::detail {

// One result of resolve() before its entry is decoded: its record has been
// checked to decode, so dict.glosses.entry_at(value) gives the entry.
struct Found {
  std::optional<std::string_view> base;  // a view of the morphology's headword list
  std::uint64_t value = 0;               // the entry's glosses.fst value
  bool has_sense = false;
};

// The results of resolve(), in its order, given the two exact lookups of the
// word: its glosses.fst and inflections.fst values, none when it is not a key.
// out is cleared first.
void find_values(std::vector<Found>& out, const Dictionary& dict, std::string_view word,
                 std::optional<std::uint64_t> headword_value, std::optional<std::uint64_t> form_value);

// What one walk through both maps tells about the windows that start at one
// word. Every phrase of two or more words begins with its first word trimmed
// at the start and its middle words untrimmed, each lower-cased and followed
// by a space; once no key of either map begins with that, no longer window
// can resolve to anything. On the way the walk makes the two exact lookups of
// every window's phrase: a window's last word is fed as the phrase ends it,
// on a copy of the walk when it has something to trim at its end.
struct WindowKeys {
  std::size_t possible = 1;  // the longest window that can resolve
  // By window length, for the lengths up to possible.
  std::array<std::optional<std::uint64_t>, MAX_WINDOW + 1> headword_value{};
  std::array<std::optional<std::uint64_t>, MAX_WINDOW + 1> form_value{};

  // find_values for the window of w words (w <= possible) whose phrase it is.
  void find(std::vector<Found>& out, const Dictionary& dict, std::string_view phrase, std::size_t w) const;
};

// The words of one text with their lower-cased phrase pieces computed once
// (each word as it stands, and trimmed at its start, its end or both): a
// window's phrase, as phrase_of has it, is then put together from pieces
// without lower-casing any word again.
class WindowWords {
 public:
  explicit WindowWords(std::span<const std::string_view> words);
  explicit WindowWords(std::span<const Token> tokens);
  WindowWords() = default;
  // The words of other tokens, in the room the last ones took.
  void assign(std::span<const Token> tokens);

  std::size_t size() const { return words_.size(); }
  // The phrase of the w words from a; out is cleared first.
  void phrase(std::string& out, std::size_t a, std::size_t w) const;
  // Whether that phrase is one of the strings; builds it in out only when
  // one of them has its length.
  bool phrase_is_one_of(std::string& out, std::size_t a, std::size_t w,
                        std::span<const std::string_view> strings) const;
  // Walks the windows from a (a < size()) through both maps.
  WindowKeys keys(const Dictionary& dict, std::size_t a) const;

 private:
  // A word's place in its window decides where it is trimmed.
  enum Place : std::uint8_t { kAlone, kFirst, kMiddle, kLast };
  struct Piece {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
  };
  struct Word {
    std::array<Piece, 4> pieces;
    bool trims_end = false;  // has punctuation at its end
  };
  std::string_view piece(std::size_t i, Place place) const;
  void add_word(std::string_view word);

  std::string arena_;
  std::vector<Word> words_;
};

// A text cut into words. One that both scans of an entry read (a meaning of
// EntryMeanings) is shared: the walks of the windows from each of its
// starts are made once and kept.
class ScannedText {
 public:
  explicit ScannedText(std::string_view text, bool shared = false);
  ScannedText() = default;
  // Another text, not shared, cut in the room the last one took.
  void assign(std::string_view text);

  const std::vector<Token>& tokens() const { return tokens_; }
  const WindowWords& words() const { return words_; }
  // words().keys(dict, a); on a text that is not shared, valid until the
  // next call.
  const WindowKeys& keys(const Dictionary& dict, std::size_t a);

 private:
  std::vector<Token> tokens_;
  WindowWords words_;
  std::vector<std::optional<WindowKeys>> kept_;  // by start, when shared
  WindowKeys last_;
};

}  // namespace qm::detail
