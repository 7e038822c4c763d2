/*
 * Checks key_result against one table that pairs a key event and the legal flag with the expected
 * result written as text. The helpers build events, and the loop turns each result into the same
 * text form, so a row reads like a line of the key map.
 */
#include "program/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "action_text.h"

namespace qm::program {
namespace {

using term::KeyCode;
using term::KeyEvent;
using term::KeyKind;

// Builds an event from value-initialized fields, so ch stays zero for keys that carry no
// character. Modifiers default to none and the kind to a press, the only kind that key_result acts
// on.
KeyEvent key(KeyCode code, term::Modifiers mods = {}, KeyKind kind = KeyKind::Press) {
  KeyEvent k{};
  k.code = code;
  k.modifiers = mods;
  k.kind = kind;
  return k;
}
// A character key: key() fills in the rest and ch carries the code point, which may lie outside
// ASCII.
KeyEvent chr(char32_t c, term::Modifiers mods = {}, KeyKind kind = KeyKind::Press) {
  KeyEvent k = key(KeyCode::Char, mods, kind);
  k.ch = c;
  return k;
}

const term::Modifiers kCtrl{.control = true};
const term::Modifiers kAlt{.alt = true};
const term::Modifiers kShift{.shift = true};
const term::Modifiers kShiftAlt{.shift = true, .alt = true};

// The expected text is "quit", "nothing", or what action_text gives for an action, such as
// "Move(-1)".
struct Case {
  KeyEvent key;
  bool legal_open;
  std::string expected;
};

// Rows that differ in one field show what that field decides: Esc quits with the flag false and
// gives Escape with it true, while ctrl+l toggles in both states. Up becomes a scroll with control
// but stays a move with shift. The upper-case control rows pin down that letters are compared
// exactly.
TEST(KeyResult, FollowsTheKeyTable) {
  const Case cases[] = {
      {chr(U'a'), false, "Char(a)"},
      {chr(U'ä', kShift), false, "Char(ä)"},
      {chr(U'\U0001F600'), false, "Char(\U0001F600)"},  // four bytes in UTF-8
      {chr(U'x', kAlt), false, "Char(x)"},
      {chr(U'A', kShiftAlt), true, "Char(A)"},
      {chr(U'c', kCtrl), false, "quit"},
      {chr(U'c', kCtrl), true, "Escape"},
      {chr(U'f', kCtrl), false, "ToggleFullscreen"},
      {chr(U'l', kCtrl), false, "ToggleLegal"},
      {chr(U'l', kCtrl), true, "ToggleLegal"},
      {chr(U'C', kCtrl), false, "nothing"},
      {chr(U'F', kCtrl), false, "nothing"},
      {chr(U'L', kCtrl), false, "nothing"},
      {chr(U'z', kCtrl), false, "nothing"},
      {chr(U'\\', kCtrl), false, "nothing"},
      {key(KeyCode::Backspace, kCtrl), false, "Backspace"},
      {key(KeyCode::Enter), false, "Enter"},
      {key(KeyCode::Up), false, "Move(-1)"},
      {key(KeyCode::Up, kShift), false, "Move(-1)"},
      {key(KeyCode::Down, kAlt), false, "Move(1)"},
      {key(KeyCode::Up, kCtrl), false, "Scroll(-1)"},
      {key(KeyCode::Down, kCtrl), false, "Scroll(1)"},
      {key(KeyCode::Tab), false, "Tab"},
      {key(KeyCode::Tab, kAlt), false, "Tab"},
      {key(KeyCode::Esc), false, "quit"},
      {key(KeyCode::Esc), true, "Escape"},
      {key(KeyCode::Esc, kAlt), true, "Escape"},
      {key(KeyCode::Left), false, "nothing"},
      {key(KeyCode::Right), false, "nothing"},
      {key(KeyCode::Home), false, "nothing"},
      {key(KeyCode::End), false, "nothing"},
      {key(KeyCode::PageUp), false, "nothing"},
      {key(KeyCode::PageDown), false, "nothing"},
      {key(KeyCode::BackTab), false, "nothing"},
      {key(KeyCode::Delete), false, "nothing"},
      {key(KeyCode::Insert), false, "nothing"},
      {key(KeyCode::F), false, "nothing"},
      {key(KeyCode::Null), false, "nothing"},
      // Only presses count.
      {chr(U'a', {}, KeyKind::Repeat), false, "nothing"},
      {key(KeyCode::Esc, {}, KeyKind::Release), false, "nothing"},
  };
  for (const auto& c : cases) {
    const KeyResult r = key_result(c.key, c.legal_open);
    // std::get is reached only once Quit and NoAction are ruled out, so it can't throw for a
    // variant of these three alternatives. A new alternative in KeyResult would need its own
    // branch here.
    std::string got = std::holds_alternative<Quit>(r)       ? "quit"
                      : std::holds_alternative<NoAction>(r) ? "nothing"
                                                            : action_text(std::get<Action>(r));
    EXPECT_EQ(got, c.expected) << "expected " << c.expected;
  }
}

}  // namespace
}  // namespace qm::program
