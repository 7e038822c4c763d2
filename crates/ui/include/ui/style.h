// Cell styles: an optional foreground colour from the terminal's palette and a
// set of text modifiers. No background colour is ever set.
#pragma once

#include <cstdint>
#include <optional>

namespace qm::ui {

// A palette index of the terminal (0..255). The named values are the ones
// the program uses; any other index may be cast in.
enum class Color : std::uint8_t {
  Red = 1,
  Yellow = 3,
  Cyan = 6,
  DarkGray = 8,
};

// Text modifiers, one bit each.
enum class Modifier : std::uint8_t {
  Bold = 1,
  Dim = 2,
  Underlined = 4,
  Reversed = 8,
};

struct Style {
  std::optional<Color> fg;     // none: the terminal's default colour
  std::uint8_t modifiers = 0;  // Modifier bits

  bool operator==(const Style&) const = default;

  constexpr Style with_fg(Color color) const {
    Style s = *this;
    s.fg = color;
    return s;
  }
  constexpr Style add(Modifier m) const {
    Style s = *this;
    s.modifiers = static_cast<std::uint8_t>(s.modifiers | static_cast<std::uint8_t>(m));
    return s;
  }
  constexpr bool has(Modifier m) const { return (modifiers & static_cast<std::uint8_t>(m)) != 0; }

  // This style with `over` laid on top: over's colour when it has one, and
  // the modifiers of both.
  constexpr Style patch(const Style& over) const {
    Style s = *this;
    if (over.fg) s.fg = over.fg;
    s.modifiers = static_cast<std::uint8_t>(s.modifiers | over.modifiers);
    return s;
  }
};

// Shorthands: a style with just this colour, or just this modifier.
constexpr Style fg(Color color) { return Style{}.with_fg(color); }
constexpr Style modifier(Modifier m) { return Style{}.add(m); }

}  // namespace qm::ui
