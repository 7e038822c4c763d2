/*
 * Reads a byte string into a dictionary builder, a layout, a terminal size and a list of steps,
 * and writes such strings. The parser cuts at the first 0 byte, hands the text before it to
 * read_dictionary, takes four bytes of settings and splits the rest at the step markers. Settings
 * and sizes that are cut short read as 0. Input steps point into the parsed string, which must
 * outlive them.
 */
#include "session_input.h"

#include <cstddef>
#include <set>
#include <utility>

namespace qm::fuzz {

namespace {

constexpr char SMALL_RESIZE = '\xFE';
constexpr char LARGE_RESIZE = '\xFF';

// Gives at least one part, even for empty text, and keeps empty ones: "a;;b" gives a, an empty
// part and b.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

std::uint8_t byte(std::string_view s, std::size_t i) { return i < s.size() ? static_cast<std::uint8_t>(s[i]) : 0; }

// Headword lines first, so that forms can name headwords of later lines.
void read_dictionary(std::string_view text, testing::DatasetBuilder& builder) {
  std::set<std::string, std::less<>> headwords;
  const std::vector<std::string_view> lines = split(text, '\n');
  for (const std::string_view line : lines) {
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::vector<testing::SenseDef> senses;
    for (const std::string_view sense : split(line.substr(eq + 1), '|')) {
      const std::size_t colon = sense.find(':');
      testing::SenseDef def;
      // Without a colon the whole sense is the pos and there are no meanings, while "verb:" gets
      // one empty meaning.
      def.pos = std::string(sense.substr(0, colon));
      if (colon != std::string_view::npos) {
        for (const std::string_view meaning : split(sense.substr(colon + 1), ';')) def.meanings.emplace_back(meaning);
      }
      senses.push_back(std::move(def));
    }
    const std::string word(line.substr(0, eq));
    builder.headword(word, std::move(senses));
    headwords.insert(word);
  }
  for (const std::string_view line : lines) {
    const std::size_t gt = line.find('>');
    // A line with '=' was taken as a headword above, so "a>b=noun:x" adds no form.
    if (gt == std::string_view::npos || line.find('=') != std::string_view::npos) continue;
    std::vector<std::string> bases;
    for (const std::string_view base : split(line.substr(gt + 1), ',')) {
      if (headwords.contains(base)) bases.emplace_back(base);
    }
    builder.form(std::string(line.substr(0, gt)), std::move(bases));
  }
}

}  // namespace

SessionInput parse_session_input(std::string_view input) {
  SessionInput in;
  const std::size_t end = input.find('\0');
  read_dictionary(input.substr(0, end), in.dictionary);
  // Without a 0 byte, end + 1 would wrap to 0 and the dictionary text would be read again as
  // settings and steps.
  std::string_view rest = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  in.layout = LayoutConfig{byte(rest, 0), byte(rest, 1)};
  in.size = term::Size{byte(rest, 2), byte(rest, 3)};
  rest.remove_prefix(std::min<std::size_t>(4, rest.size()));

  while (!rest.empty()) {
    const std::size_t at = rest.find_first_of("\xFD\xFE\xFF");
    if (at != 0) {
      in.steps.push_back(SessionStep{.kind = SessionStep::Kind::Input, .bytes = rest.substr(0, at), .size = {}});
      // With no marker left, the step above already took all of rest.
      if (at == std::string_view::npos) break;
      rest.remove_prefix(at);
    }
    const char step = rest[0];
    if (step == PAUSE_STEP) {
      in.steps.push_back(SessionStep{.kind = SessionStep::Kind::Pause, .bytes = {}, .size = {}});
      rest.remove_prefix(1);
      continue;
    }
    term::Size size;
    std::size_t len = 3;
    if (step == SMALL_RESIZE) {
      size = {byte(rest, 1), byte(rest, 2)};
    } else {
      // Low byte first: 0x2C 0x01 gives 44 + 256 = 300.
      size = {static_cast<std::uint16_t>(byte(rest, 1) | byte(rest, 2) << 8),
              static_cast<std::uint16_t>(byte(rest, 3) | byte(rest, 4) << 8)};
      len = 5;
    }
    in.steps.push_back(SessionStep{.kind = SessionStep::Kind::Resize, .bytes = {}, .size = size});
    // A resize cut off by the end still counts, with 0 for its missing bytes.
    rest.remove_prefix(std::min(len, rest.size()));
  }
  return in;
}

// The dictionary must hold no 0 byte, or parsing ends it there. Each number keeps only its low
// byte, so a width of 300 reads back as 44.
std::string session_input(std::string_view dictionary, LayoutConfig layout, term::Size size,
                          std::string_view session) {
  std::string out(dictionary);
  out += '\0';
  for (const unsigned n : {unsigned{layout.left_pct}, unsigned{layout.matches_pct}, unsigned{size.width},
                           unsigned{size.height}}) {
    out += static_cast<char>(n);
  }
  out += session;
  return out;
}

std::string resize_step(term::Size size) {
  std::string out;
  // One large number forces the long form for both: 300 x 5 becomes 0xFF 0x2C 0x01 0x05 0x00.
  if (size.width < 256 && size.height < 256) {
    out += SMALL_RESIZE;
    out += static_cast<char>(size.width);
    out += static_cast<char>(size.height);
    return out;
  }
  out += LARGE_RESIZE;
  for (const unsigned n : {unsigned{size.width}, unsigned{size.height}}) {
    out += static_cast<char>(n & 0xFF);
    out += static_cast<char>(n >> 8);
  }
  return out;
}

}  // namespace qm::fuzz
