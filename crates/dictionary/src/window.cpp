/*
 * Turns the words of a text into lower-cased pieces kept in one arena, and looks up runs of those
 * words in two key maps. The walk in keys is fed the same pieces that phrase joins with spaces, so
 * the bytes looked up are the bytes phrase would build. The two values it notes for each window
 * length then go to find_values, which makes the results without looking the phrase up again.
 * ScannedText holds the tokens and words together and, for a shared text, the walks already made.
 */
#include "window.h"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/stringpiece.h>

#include <algorithm>
#include <cstdint>

#include "base/utf8.h"

namespace qm::detail {

namespace {

// Appends the default full lower-case mapping of word (root locale).
void append_lower(std::string& out, std::string_view word) {
  if (utf8::append_lower_latin1(out, word)) return;
  // The root locale is named explicitly: the process locale never takes part,
  // so there is no language tailoring; Final_Sigma is decided within word.
  const std::size_t before = out.size();
  icu::StringByteSink<std::string> sink(&out);
  UErrorCode status = U_ZERO_ERROR;
  icu::CaseMap::utf8ToLower("", 0, icu::StringPiece(word.data(), static_cast<std::int32_t>(word.size())),
                            sink, nullptr, status);
  // Whatever was written before the failure is cut off and the word goes in as it stands, so the
  // piece is still one whole word.
  if (U_FAILURE(status)) {
    out.resize(before);
    out.append(word);
  }
}

}  // namespace

void find_values(std::vector<Found>& out, const Dictionary& dict, std::string_view word,
                 std::optional<std::uint64_t> headword_value, std::optional<std::uint64_t> form_value) {
  out.clear();
  auto add = [&](std::optional<std::string_view> base, std::uint64_t value) {
    // A value without a sense count is dropped silently; a count of zero is kept, with has_sense
    // false.
    if (const auto senses = dict.glosses.sense_count_at(value)) out.push_back({base, value, *senses > 0});
  };
  if (headword_value) add(std::nullopt, *headword_value);
  if (!form_value) return;
  const auto ids = dict.morphology.base_ids(static_cast<std::uint32_t>(*form_value));
  if (!ids) return;
  for (std::size_t i = 0; i < ids->size(); ++i) {
    const std::string_view base = dict.morphology.headword((*ids)[i]);
    // A form may list itself as a base; that entry belongs to headword_value, added above without
    // a base, and would otherwise appear twice.
    if (base == word) continue;
    if (const auto value = dict.glosses.fst().get(base)) add(base, *value);
  }
}

void WindowKeys::find(std::vector<Found>& out, const Dictionary& dict, std::string_view phrase,
                      std::size_t w) const {
  find_values(out, dict, phrase, headword_value[w], form_value[w]);
}

WindowWords::WindowWords(std::span<const std::string_view> words) {
  words_.reserve(words.size());
  for (const std::string_view word : words) add_word(word);
}

WindowWords::WindowWords(std::span<const Token> tokens) { assign(tokens); }

void WindowWords::assign(std::span<const Token> tokens) {
  words_.clear();
  arena_.clear();
  words_.reserve(tokens.size());
  // Each word's pieces: itself, and its trimmed forms when it has punctuation.
  arena_.reserve(tokens.empty() ? 0 : 2 * (tokens.back().end - tokens.front().start));
  for (const Token& token : tokens) add_word(token.text);
}

// With lead 1 and trail 2, "(talo)," is stored whole as kMiddle, as "talo)," for kFirst, "(talo"
// for kLast and "talo" for kAlone. Pieces hold offsets rather than views because arena_ may move
// as it grows, and the length is taken after the append because lower-casing can change the number
// of bytes.
void WindowWords::add_word(std::string_view word) {
  const std::size_t lead = leading_punctuation(word);
  const std::size_t trail = trailing_punctuation(word);
  Word w;
  auto& p = w.pieces;
  auto add = [&](std::string_view text) {
    const auto offset = static_cast<std::uint32_t>(arena_.size());
    append_lower(arena_, text);
    return Piece{offset, static_cast<std::uint32_t>(arena_.size() - offset)};
  };
  p[kMiddle] = add(word);
  p[kFirst] = lead == 0 ? p[kMiddle] : add(word.substr(lead));
  p[kLast] = trail == 0 ? p[kMiddle] : add(word.substr(0, word.size() - trail));
  // With one side bare, trimming both sides equals trimming the other, so that piece is reused.
  // When both are set, a 2-byte word with both counts at 2 takes substr(2, 0), an empty piece,
  // where a plain subtraction would wrap.
  if (lead == 0) {
    p[kAlone] = p[kLast];
  } else if (trail == 0) {
    p[kAlone] = p[kFirst];
  } else {
    // Both counts reach over the whole word when it is all punctuation.
    p[kAlone] = add(word.substr(lead, word.size() - std::min(word.size(), lead + trail)));
  }
  w.trims_end = trail != 0;
  words_.push_back(w);
}

std::string_view WindowWords::piece(std::size_t i, Place place) const {
  const Piece p = words_[i].pieces[place];
  return std::string_view(arena_).substr(p.offset, p.length);
}

// Needs a + w <= size(), as words_ is indexed without a check.
void WindowWords::phrase(std::string& out, std::size_t a, std::size_t w) const {
  out.clear();
  if (w == 1) {
    out.append(piece(a, kAlone));
    return;
  }
  for (std::size_t i = 0; i < w; ++i) {
    if (i > 0) out.push_back(' ');
    out.append(piece(a + i, i == 0 ? kFirst : i + 1 == w ? kLast : kMiddle));
  }
}

// Lengths are compared first: pieces of 2, 3 and 3 bytes with two spaces make 10, so only strings
// of 10 bytes cause a build. If none has that length, out keeps its old content.
bool WindowWords::phrase_is_one_of(std::string& out, std::size_t a, std::size_t w,
                                   std::span<const std::string_view> strings) const {
  std::size_t size = w - 1;  // the spaces
  for (std::size_t i = 0; i < w; ++i) {
    // Has to choose places as phrase does, or the size would not be that of the phrase built.
    const Place place = w == 1 ? kAlone : i == 0 ? kFirst : i + 1 == w ? kLast : kMiddle;
    size += words_[a + i].pieces[place].length;
  }
  bool built = false;
  for (const std::string_view s : strings) {
    if (s.size() != size) continue;
    if (!built) {
      phrase(out, a, w);
      built = true;
    }
    if (out == s) return true;
  }
  return false;
}

WindowKeys WindowWords::keys(const Dictionary& dict, std::size_t a) const {
  WindowKeys keys;
  const std::size_t limit = std::min(MAX_WINDOW, size() - a);
  fst::KeyWalk headwords(dict.glosses.fst());
  fst::KeyWalk forms(dict.morphology.fst());
  for (std::size_t k = 0; k < limit; ++k) {
    // Fed so far: the start that every window longer than k words shares.
    const std::string_view word = piece(a + k, k == 0 ? kFirst : kMiddle);
    if (words_[a + k].trims_end) {
      // The window of k + 1 words ends in this word trimmed at its end.
      fst::KeyWalk headword_end = headwords;
      fst::KeyWalk form_end = forms;
      // A window of one word is trimmed at its start as well.
      const std::string_view end = piece(a + k, k == 0 ? kAlone : kLast);
      headword_end.feed(end);
      form_end.feed(end);
      keys.headword_value[k + 1] = headword_end.value();
      keys.form_value[k + 1] = form_end.value();
    }
    headwords.feed(word);
    forms.feed(word);
    // The values are read before the space is fed, since after it the walks stand past the phrase.
    if (!words_[a + k].trims_end) {
      // The bytes fed are exactly the phrase of the window of k + 1 words.
      keys.headword_value[k + 1] = headwords.value();
      keys.form_value[k + 1] = forms.value();
    }
    // At the last word there is no longer window, so possible stays at limit. Otherwise it grows
    // while at least one map still has a key with this start; stopping here at k leaves possible
    // at k + 1, the last length whose values were noted.
    if (k + 1 == limit) break;
    headwords.feed(" ");
    forms.feed(" ");
    if (!headwords.alive() && !forms.alive()) break;
    keys.possible = k + 2;
  }
  return keys;
}

ScannedText::ScannedText(std::string_view text, bool shared)
    : tokens_(qm::tokens(text)), words_(tokens_), kept_(shared ? tokens_.size() : 0) {}

void ScannedText::assign(std::string_view text) {
  tokens_into(tokens_, text);
  words_.assign(tokens_);
  // Drops the walks of the former text and marks this one as not shared.
  kept_.clear();
}

const WindowKeys& ScannedText::keys(const Dictionary& dict, std::size_t a) {
  // An empty kept_ means not shared; a shared text without words is empty too, but has no valid
  // start to ask for.
  if (kept_.empty()) {
    last_ = words_.keys(dict, a);
    return last_;
  }
  // The walk is kept by start alone, so a shared text must be asked with the same dictionary each
  // time. kept_ is not resized here, so references given out earlier stay valid.
  if (!kept_[a]) kept_[a] = words_.keys(dict, a);
  return *kept_[a];
}

}  // namespace qm::detail
