// Actions as short texts, for test expectations.
#pragma once

#include <string>
#include <type_traits>
#include <variant>

#include "core/app.h"

namespace qm::program {

// Renders an action as one line of text, so that a failed comparison shows readable words instead
// of a variant. The visitor picks its branch at compile time from the alternative held, and
// alternatives with a payload put it in parentheses, so a Move with delta -1 reads "Move(-1)".
inline std::string action_text(const Action& action) {
  return std::visit(
      [](const auto& a) -> std::string {
        using A = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<A, Action::Char>) {
          std::string s;
          const char32_t c = a.c;
          if (c < 0x80) {
            s += static_cast<char>(c);
          } else if (c < 0x800) {
            // Two-byte UTF-8 for 0x80 to 0x7ff, with the high bits in the lead byte and the low
            // six in the second: U+00E9 becomes c3 a9.
            s += static_cast<char>(0xc0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3f));
          } else {
            // Three bytes here, with four, six and six bits: U+20AC becomes e2 82 ac.
            s += static_cast<char>(0xe0 | (c >> 12));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            s += static_cast<char>(0x80 | (c & 0x3f));
          }
          return "Char(" + s + ")";
        } else if constexpr (std::is_same_v<A, Action::Backspace>) {
          return "Backspace";
        } else if constexpr (std::is_same_v<A, Action::Move>) {
          return "Move(" + std::to_string(a.delta) + ")";
        } else if constexpr (std::is_same_v<A, Action::Scroll>) {
          return "Scroll(" + std::to_string(a.delta) + ")";
        } else if constexpr (std::is_same_v<A, Action::Enter>) {
          return "Enter";
        } else if constexpr (std::is_same_v<A, Action::Tab>) {
          return "Tab";
        } else if constexpr (std::is_same_v<A, Action::Focus>) {
          // Every value other than Matches reads as Inflections.
          return a.focus == Focus::Matches ? "Focus(Matches)" : "Focus(Inflections)";
        } else if constexpr (std::is_same_v<A, Action::ToggleFullscreen>) {
          return "ToggleFullscreen";
        } else if constexpr (std::is_same_v<A, Action::SelectMatch>) {
          return "SelectMatch(" + std::to_string(a.index) + ")";
        } else if constexpr (std::is_same_v<A, Action::SelectInflection>) {
          return "SelectInflection(" + std::to_string(a.index) + ")";
        } else if constexpr (std::is_same_v<A, Action::SetQuery>) {
          return "SetQuery(" + a.query + ")";
        } else if constexpr (std::is_same_v<A, Action::ToggleLegal>) {
          return "ToggleLegal";
        } else {
          // Catches whatever no branch above names, so an alternative added to Action needs its
          // own branch or it is printed as Escape.
          return "Escape";
        }
      },
      action.value);
}

}  // namespace qm::program
