// Actions as short texts, for test expectations.
#pragma once

#include <string>
#include <type_traits>
#include <variant>

#include "base/utf8.h"
#include "state/app.h"

namespace qm::program {

// Picks the text at compile time for each alternative of the variant, with the payload in
// parentheses where there is one. Expectations compare these exact strings, so a changed spelling
// here breaks them.
inline std::string action_text(const Action& action) {
  return std::visit(
      [](const auto& a) -> std::string {
        using A = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<A, Action::Char>) {
          // The code point is written as UTF-8, so U+00E4 gives "Char(ä)".
          return "Char(" + utf8::encode(a.c) + ")";
        } else if constexpr (std::is_same_v<A, Action::Backspace>) {
          return "Backspace";
        } else if constexpr (std::is_same_v<A, Action::Move>) {
          return "Move(" + std::to_string(a.delta) + ")";
        } else if constexpr (std::is_same_v<A, Action::Scroll>) {
          // The sign shows only when negative: 1 gives "Scroll(1)" and -1 gives "Scroll(-1)".
          return "Scroll(" + std::to_string(a.delta) + ")";
        } else if constexpr (std::is_same_v<A, Action::Enter>) {
          return "Enter";
        } else if constexpr (std::is_same_v<A, Action::Tab>) {
          return "Tab";
        } else if constexpr (std::is_same_v<A, Action::Focus>) {
          // Any focus other than Matches prints as Inflections.
          return a.focus == Focus::Matches ? "Focus(Matches)" : "Focus(Inflections)";
        } else if constexpr (std::is_same_v<A, Action::ToggleFullscreen>) {
          return "ToggleFullscreen";
        } else if constexpr (std::is_same_v<A, Action::SelectMatch>) {
          return "SelectMatch(" + std::to_string(a.index) + ")";
        } else if constexpr (std::is_same_v<A, Action::SelectInflection>) {
          return "SelectInflection(" + std::to_string(a.index) + ")";
        } else if constexpr (std::is_same_v<A, Action::SetQuery>) {
          // The query goes in as it is, without quotes or escapes; an empty one gives
          // "SetQuery()".
          return "SetQuery(" + a.query + ")";
        } else if constexpr (std::is_same_v<A, Action::ToggleLegal>) {
          return "ToggleLegal";
        } else {
          // Takes every alternative not named above, so a new one needs its own branch or it reads
          // as Escape.
          return "Escape";
        }
      },
      action.value);
}

}  // namespace qm::program
