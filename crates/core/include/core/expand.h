// Phrases, word resolution, cross-reference links and nested expansions.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/glosses.h"
#include "core/morphology.h"

namespace qm {

// Read access to both datasets.
struct Dictionary {
  const Glosses& glosses;
  const Morphology& morphology;
};

struct Token {
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  std::string_view text;
};

struct Resolution {
  std::optional<std::string> base;
  Entry entry;
};

struct Link {
  std::string target;
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  bool operator==(const Link&) const = default;
};

struct Expansion {
  std::string phrase;
  Entry entry;
  std::vector<std::vector<Expansion>> nested;
  std::optional<std::string> base;
};

inline constexpr std::size_t MAX_WINDOW = 5;
inline constexpr std::size_t MIN_PHRASE_CHARS = 2;
inline constexpr std::size_t MAX_EXPANSIONS = 3;
inline constexpr std::size_t MAX_RESULTS_PER_PHRASE = 2;
inline constexpr std::uint8_t MAX_DEPTH = 2;

// (the seen set type is declared by the expand module; a hash set of strings
// with lookups by string_view)

std::vector<Token> tokens(std::string_view text);
std::string phrase_of(std::span<const std::string_view> words);
std::vector<Resolution> resolve(const Dictionary& dict, std::string_view word);
std::optional<Resolution> first_with_entry(std::vector<Resolution> results);

std::vector<std::vector<Link>> links_of_entry(std::string_view headword, std::span<const Sense> senses,
                                              const Dictionary& dict);
std::vector<std::vector<Expansion>> expand_entry(std::string_view headword,
                                                 std::span<const std::string> meanings,
                                                 const Dictionary& dict);

}  // namespace qm
