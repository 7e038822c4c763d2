// The terminal events the program reads: keys, mouse reports, size changes
// and the signals of the session (focus and paste events exist for
// completeness; they are never requested from the terminal, so the decoder
// never makes them).
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace qm::term {

struct Modifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;

  bool none() const { return !shift && !control && !alt; }
  bool operator==(const Modifiers&) const = default;
};

enum class KeyCode : std::uint8_t {
  Backspace,
  Enter,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  PageUp,
  PageDown,
  Tab,
  BackTab,  // shift+Tab, which terminals send as a key of its own
  Delete,
  Insert,
  F,     // a function key; its number is KeyEvent::number
  Char,  // a character; its scalar value is KeyEvent::ch
  Null,  // the byte 0x00 (ctrl+space or ctrl+@ on most keyboards)
  Esc,
};

// Only Press is ever produced: key repeat and release reports are never
// requested from the terminal.
enum class KeyKind : std::uint8_t { Press, Repeat, Release };

struct KeyEvent {
  KeyCode code = KeyCode::Null;
  char32_t ch = 0;          // KeyCode::Char only
  std::uint8_t number = 0;  // KeyCode::F only, 1 to 20
  Modifiers modifiers{};
  KeyKind kind = KeyKind::Press;

  static KeyEvent key(KeyCode code, Modifiers modifiers = {}) { return {code, 0, 0, modifiers}; }
  static KeyEvent character(char32_t ch, Modifiers modifiers = {}) {
    return {KeyCode::Char, ch, 0, modifiers};
  }
  static KeyEvent function(std::uint8_t number, Modifiers modifiers = {}) {
    return {KeyCode::F, 0, number, modifiers};
  }

  bool operator==(const KeyEvent&) const = default;
};

enum class MouseKind : std::uint8_t {
  Down,
  Up,
  Drag,
  Moved,  // motion with no button held
  ScrollDown,
  ScrollUp,
  ScrollLeft,
  ScrollRight,
};

enum class MouseButton : std::uint8_t { Left, Right, Middle };

struct MouseEvent {
  MouseKind kind = MouseKind::Moved;
  MouseButton button = MouseButton::Left;  // meaningful for Down, Up and Drag
  std::uint16_t column = 0;                // 0-based cell coordinates
  std::uint16_t row = 0;
  Modifiers modifiers{};

  bool operator==(const MouseEvent&) const = default;
};

// The terminal size in cells after the change, or 0 by 0 when it could not
// be read.
struct ResizeEvent {
  std::uint16_t columns = 0;
  std::uint16_t rows = 0;
  bool operator==(const ResizeEvent&) const = default;
};

struct FocusGained {
  bool operator==(const FocusGained&) const = default;
};
struct FocusLost {
  bool operator==(const FocusLost&) const = default;
};
struct PasteEvent {
  std::string text;
  bool operator==(const PasteEvent&) const = default;
};

// A signal caught by the handlers of catch_session_signals (signals.h):
// SIGTERM, SIGHUP, SIGINT or SIGQUIT (end the session), SIGTSTP (stop) or
// SIGCONT (the process was continued).
struct SignalEvent {
  int number = 0;
  bool operator==(const SignalEvent&) const = default;
};

using Event = std::variant<KeyEvent, MouseEvent, ResizeEvent, FocusGained, FocusLost, PasteEvent, SignalEvent>;

// A short readable form for logs and test output, e.g. "ctrl+alt+Up",
// "'a'", "F5", "mouse Down Left 3,4 shift", "resize 80x24", "signal 15".
std::string describe(const Event& event);

}  // namespace qm::term
