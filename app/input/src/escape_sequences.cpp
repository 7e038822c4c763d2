// CSI and SS3 sequences: cursor, editing and function keys with their
// modifier parameter, and the three mouse report encodings.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "input/decoder.h"
#include "parse.h"

namespace qm::term::detail {
namespace {

using Numbers = std::vector<std::uint32_t>;

// Digits separated by ';'; an empty field reads as 0. Values saturate.
std::optional<Numbers> parse_numbers(std::string_view params) {
  Numbers out;
  if (params.empty()) return out;
  out.push_back(0);
  for (char c : params) {
    if (c == ';') {
      out.push_back(0);
    } else if (c >= '0' && c <= '9') {
      auto& n = out.back();
      n = std::min<std::uint32_t>(n * 10 + static_cast<std::uint32_t>(c - '0'), 1'000'000);
    } else {
      return std::nullopt;
    }
  }
  return out;
}

// The modifier parameter m: m - 1 holds 1 shift, 2 alt, 4 control.
Modifiers modifier_parameter(std::uint32_t m) {
  if (m == 0) return {};
  const std::uint32_t bits = m - 1;
  return Modifiers{.shift = (bits & 1) != 0, .control = (bits & 4) != 0, .alt = (bits & 2) != 0};
}

// The key named by the final byte of ESC [ 1 ; m X or ESC O X.
std::optional<KeyEvent> letter_key(unsigned char final_byte, Modifiers m) {
  switch (final_byte) {
    case 'A': return KeyEvent::key(KeyCode::Up, m);
    case 'B': return KeyEvent::key(KeyCode::Down, m);
    case 'C': return KeyEvent::key(KeyCode::Right, m);
    case 'D': return KeyEvent::key(KeyCode::Left, m);
    case 'H': return KeyEvent::key(KeyCode::Home, m);
    case 'F': return KeyEvent::key(KeyCode::End, m);
    case 'P': return KeyEvent::function(1, m);
    case 'Q': return KeyEvent::function(2, m);
    case 'R': return KeyEvent::function(3, m);
    case 'S': return KeyEvent::function(4, m);
    default: return std::nullopt;
  }
}

// The key of ESC [ n ~.
std::optional<KeyEvent> tilde_key(std::uint32_t n, Modifiers m) {
  switch (n) {
    case 1:
    case 7: return KeyEvent::key(KeyCode::Home, m);
    case 2: return KeyEvent::key(KeyCode::Insert, m);
    case 3: return KeyEvent::key(KeyCode::Delete, m);
    case 4:
    case 8: return KeyEvent::key(KeyCode::End, m);
    case 5: return KeyEvent::key(KeyCode::PageUp, m);
    case 6: return KeyEvent::key(KeyCode::PageDown, m);
    default: break;
  }
  // 11..15 F1..F5, 17..21 F6..F10, 23..26 F11..F14, 28..29 F15..F16,
  // 31..34 F17..F20: the gaps are the terminal's own.
  static constexpr struct {
    std::uint32_t first, last;
    std::uint8_t f;
  } ranges[] = {{11, 15, 1}, {17, 21, 6}, {23, 26, 11}, {28, 29, 15}, {31, 34, 17}};
  for (const auto& r : ranges) {
    if (n >= r.first && n <= r.last) {
      return KeyEvent::function(static_cast<std::uint8_t>(r.f + (n - r.first)), m);
    }
  }
  return std::nullopt;
}

std::uint16_t coordinate(std::uint32_t one_based) {
  if (one_based == 0) return 0;
  return static_cast<std::uint16_t>(std::min<std::uint32_t>(one_based - 1, 65535));
}

enum class Report { SgrPress, SgrRelease, Legacy };

// A mouse report with button code cb and 1-based x, y. In the legacy
// encodings a release has the low bits 3 and does not name its button; it
// is reported as the left button's.
std::optional<Event> mouse(std::uint32_t cb, std::uint32_t x, std::uint32_t y, Report report) {
  if (cb & 128) return std::nullopt;  // buttons 8 to 11
  MouseEvent e;
  e.column = coordinate(x);
  e.row = coordinate(y);
  e.modifiers = Modifiers{.shift = (cb & 4) != 0, .control = (cb & 16) != 0, .alt = (cb & 8) != 0};
  const std::uint32_t low = cb & 3;
  if (cb & 64) {
    if (report == Report::SgrRelease) return std::nullopt;
    static constexpr MouseKind wheel[] = {MouseKind::ScrollUp, MouseKind::ScrollDown,
                                          MouseKind::ScrollLeft, MouseKind::ScrollRight};
    e.kind = wheel[low];
    return e;
  }
  static constexpr MouseButton buttons[] = {MouseButton::Left, MouseButton::Middle,
                                            MouseButton::Right};
  if (report == Report::SgrRelease) {
    if (low == 3) return std::nullopt;
    e.kind = MouseKind::Up;
    e.button = buttons[low];
    return e;
  }
  if (cb & 32) {
    if (low == 3) {
      e.kind = MouseKind::Moved;
    } else {
      e.kind = MouseKind::Drag;
      e.button = buttons[low];
    }
    return e;
  }
  if (low == 3) {
    if (report == Report::SgrPress) return std::nullopt;
    e.kind = MouseKind::Up;
    return e;
  }
  e.kind = MouseKind::Down;
  e.button = buttons[low];
  return e;
}

std::optional<Event> interpret_csi(std::string_view params, std::string_view intermediates,
                                   unsigned char final_byte) {
  if (!intermediates.empty()) return std::nullopt;
  if (!params.empty() && params[0] == '<') {
    // SGR mouse: ESC [ < b ; x ; y M (press, drag, motion, wheel) or m (release).
    if (final_byte != 'M' && final_byte != 'm') return std::nullopt;
    const auto n = parse_numbers(params.substr(1));
    if (!n || n->size() != 3) return std::nullopt;
    return mouse((*n)[0], (*n)[1], (*n)[2],
                 final_byte == 'M' ? Report::SgrPress : Report::SgrRelease);
  }
  const auto n = parse_numbers(params);
  if (!n) return std::nullopt;  // private parameters (? > =) are not keys
  const std::uint32_t first = n->empty() ? 0 : (*n)[0];
  const Modifiers m = n->size() >= 2 ? modifier_parameter((*n)[1]) : Modifiers{};
  switch (final_byte) {
    case '~': {
      if (n->empty() || n->size() > 2) return std::nullopt;
      if (auto key = tilde_key(first, m)) return *key;
      return std::nullopt;
    }
    case 'Z': {
      if (n->size() > 2 || (n->size() == 2 && first != 1)) return std::nullopt;
      Modifiers shifted = m;
      shifted.shift = true;
      return KeyEvent::key(KeyCode::BackTab, shifted);
    }
    case 'M': {
      // urxvt mouse: ESC [ b ; x ; y M with b offset by 32.
      if (n->size() != 3 || first < 32) return std::nullopt;
      return mouse(first - 32, (*n)[1], (*n)[2], Report::Legacy);
    }
    default: break;
  }
  // ESC [ X, ESC [ 1 ; m X. A first parameter other than 1 is not a key
  // (ESC [ row ; column R is a cursor position report).
  if (n->size() > 2 || (n->size() == 2 && first > 1)) return std::nullopt;
  if (auto key = letter_key(final_byte, m)) return *key;
  return std::nullopt;
}

}  // namespace

std::optional<Step> parse_csi(std::string_view s) {
  if (s.size() < 3) return std::nullopt;
  if (s[2] == 'M') {
    // X10 mouse: ESC [ M and three bytes, each offset by 32.
    if (s.size() < 6) return std::nullopt;
    const auto b = static_cast<unsigned char>(s[3]);
    const auto x = static_cast<unsigned char>(s[4]);
    const auto y = static_cast<unsigned char>(s[5]);
    if (b < 32 || x < 32 || y < 32) return Step{6, std::nullopt};
    return Step{6, mouse(b - 32u, x - 32u, y - 32u, Report::Legacy)};
  }
  std::size_t i = 2;
  while (i < s.size() && is_parameter(static_cast<unsigned char>(s[i]))) ++i;
  const std::size_t params_end = i;
  while (i < s.size() && is_intermediate(static_cast<unsigned char>(s[i]))) ++i;
  if (i == s.size()) return std::nullopt;
  const auto final_byte = static_cast<unsigned char>(s[i]);
  if (!is_final(final_byte)) {
    // Not a sequence: ESC [ alone is alt+'['; a broken one is dropped and
    // the byte that broke it is read afresh.
    if (i == 2) return Step{2, alt_char('[')};
    return Step{i, std::nullopt};
  }
  const std::size_t length = i + 1;
  if (length > MAX_SEQUENCE) return Step{length, std::nullopt};
  return Step{length, interpret_csi(s.substr(2, params_end - 2), s.substr(params_end, i - params_end),
                                    final_byte)};
}

std::optional<Step> parse_ss3(std::string_view s) {
  if (s.size() < 3) return std::nullopt;
  std::size_t i = 2;
  while (i < s.size() && is_parameter(static_cast<unsigned char>(s[i]))) ++i;
  if (i == s.size()) return std::nullopt;
  const auto final_byte = static_cast<unsigned char>(s[i]);
  if (!is_final(final_byte)) {
    if (i == 2) return Step{2, alt_char('O')};
    return Step{i, std::nullopt};
  }
  const std::size_t length = i + 1;
  if (length > MAX_SEQUENCE) return Step{length, std::nullopt};
  // ESC O X, or ESC O m X as some terminals send modified keys.
  const auto n = parse_numbers(s.substr(2, i - 2));
  if (!n || n->size() > 1) return Step{length, std::nullopt};
  const Modifiers m = n->empty() ? Modifiers{} : modifier_parameter((*n)[0]);
  if (auto key = letter_key(final_byte, m)) return Step{length, *key};
  return Step{length, std::nullopt};
}

}  // namespace qm::term::detail
