/*
 * Maps one key event to a quit, an action for the app or nothing, without changing any state. The
 * only context it needs is whether the legal view is open.
 */
#include "program/keys.h"

namespace qm::program {

KeyResult key_result(const term::KeyEvent& key, bool legal_open) {
  // Repeats and releases stop here, so holding a key down acts once where the terminal reports
  // them as such.
  if (key.kind != term::KeyKind::Press) return NoAction{};
  const bool control = key.modifiers.control;
  // Shared by Esc and ctrl+c: with the legal view open they yield Escape, and only without it do
  // they quit.
  const auto escape_or_quit = [&]() -> KeyResult {
    if (legal_open) return Action{Action::Escape{}};
    return Quit{};
  };
  switch (key.code) {
    case term::KeyCode::Char:
      // Shift and alt are ignored: alt+x types x.
      if (!control) return Action{Action::Char{key.ch}};
      // Matches lower case only, so control with U'C' yields nothing. Every branch returns, so
      // control never falls through into Backspace.
      switch (key.ch) {
        case U'c': return escape_or_quit();
        case U'f': return Action{Action::ToggleFullscreen{}};
        case U'l': return Action{Action::ToggleLegal{}};
        default: return NoAction{};
      }
    case term::KeyCode::Backspace: return Action{Action::Backspace{}};
    case term::KeyCode::Enter: return Action{Action::Enter{}};
    case term::KeyCode::Up:
      if (control) return Action{Action::Scroll{-1}};
      return Action{Action::Move{-1}};
    case term::KeyCode::Down:
      if (control) return Action{Action::Scroll{+1}};
      return Action{Action::Move{+1}};
    case term::KeyCode::Tab: return Action{Action::Tab{}};
    case term::KeyCode::Esc: return escape_or_quit();
    default: return NoAction{};
  }
}

}  // namespace qm::program
