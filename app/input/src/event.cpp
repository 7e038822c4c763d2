/*
 * Renders an event as text by visiting the Event variant with Describer, which has one overload
 * for each alternative; an alternative added without one stops the build. The overload for keys
 * puts modifier_prefix before key_name, while the one for mouse reports appends its modifiers as
 * separate words. Nothing here holds state, so the text depends on the event alone.
 */
#include "input/event.h"

#include <string_view>

#include "base/utf8.h"

namespace qm::term {
namespace {

// The order is fixed: ctrl, alt, shift. Each part brings its own '+', so no modifiers give an
// empty string, and control and alt with Up give "ctrl+alt+Up".
std::string modifier_prefix(Modifiers m) {
  std::string out;
  if (m.control) out += "ctrl+";
  if (m.alt) out += "alt+";
  if (m.shift) out += "shift+";
  return out;
}

std::string key_name(const KeyEvent& k) {
  switch (k.code) {
    case KeyCode::Backspace: return "Backspace";
    case KeyCode::Enter: return "Enter";
    case KeyCode::Left: return "Left";
    case KeyCode::Right: return "Right";
    case KeyCode::Up: return "Up";
    case KeyCode::Down: return "Down";
    case KeyCode::Home: return "Home";
    case KeyCode::End: return "End";
    case KeyCode::PageUp: return "PageUp";
    case KeyCode::PageDown: return "PageDown";
    case KeyCode::Tab: return "Tab";
    case KeyCode::BackTab: return "BackTab";
    case KeyCode::Delete: return "Delete";
    case KeyCode::Insert: return "Insert";
    case KeyCode::F: {
      std::string out = "F";
      // to_string widens the 8-bit number to int and gives its digits; appending number itself
      // would add the character with that code.
      out += std::to_string(k.number);
      return out;
    }
    case KeyCode::Char: {
      std::string out = "'";
      utf8::append(out, k.ch);
      out += '\'';
      return out;
    }
    case KeyCode::Null: return "Null";
    case KeyCode::Esc: return "Esc";
  }
  // Reached only by a value outside the enumerators. With no default label above, compilers can
  // warn when a new KeyCode has no case.
  return "?";
}

std::string_view mouse_kind_name(MouseKind kind) {
  switch (kind) {
    case MouseKind::Down: return "Down";
    case MouseKind::Up: return "Up";
    case MouseKind::Drag: return "Drag";
    case MouseKind::Moved: return "Moved";
    case MouseKind::ScrollDown: return "ScrollDown";
    case MouseKind::ScrollUp: return "ScrollUp";
    case MouseKind::ScrollLeft: return "ScrollLeft";
    case MouseKind::ScrollRight: return "ScrollRight";
  }
  return "?";
}

std::string_view button_name(MouseButton button) {
  switch (button) {
    case MouseButton::Left: return "Left";
    case MouseButton::Right: return "Right";
    case MouseButton::Middle: return "Middle";
  }
  return "?";
}

struct Describer {
  std::string operator()(const KeyEvent& k) const {
    std::string out = modifier_prefix(k.modifiers);
    out += key_name(k);
    if (k.kind == KeyKind::Repeat) out += " (repeat)";
    if (k.kind == KeyKind::Release) out += " (release)";
    return out;
  }
  std::string operator()(const MouseEvent& m) const {
    std::string out = "mouse ";
    out += mouse_kind_name(m.kind);
    // For the other kinds button keeps its default and means nothing, so it is left out: a wheel
    // turn reads "mouse ScrollUp 3,4", without a misleading Left.
    if (m.kind == MouseKind::Down || m.kind == MouseKind::Up || m.kind == MouseKind::Drag) {
      out += ' ';
      out += button_name(m.button);
    }
    out += ' ';
    out += std::to_string(m.column);
    out += ',';
    out += std::to_string(m.row);
    if (m.modifiers.control) out += " ctrl";
    if (m.modifiers.alt) out += " alt";
    if (m.modifiers.shift) out += " shift";
    return out;
  }
  std::string operator()(const ResizeEvent& r) const {
    std::string out = "resize ";
    out += std::to_string(r.columns);
    out += 'x';
    out += std::to_string(r.rows);
    return out;
  }
  std::string operator()(const FocusGained&) const { return "focus gained"; }
  std::string operator()(const FocusLost&) const { return "focus lost"; }
  std::string operator()(const PasteEvent& p) const {
    std::string out = "paste ";
    // The text goes in as it is, line breaks included.
    out += p.text;
    return out;
  }
  std::string operator()(const SignalEvent& s) const { return "signal " + std::to_string(s.number); }
};

}  // namespace

std::string describe(const Event& event) { return std::visit(Describer{}, event); }

}  // namespace qm::term
