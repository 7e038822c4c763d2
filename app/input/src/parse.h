// The decoder's one-event parsers, shared between its source files.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "input/event.h"

namespace qm::term::detail {

// One decoded unit of input: its length in bytes and its event, or no event
// when the bytes are dropped.
struct Step {
  std::size_t length = 0;
  std::optional<Event> event;
};

// Each parser reads one unit from the start of a non-empty byte string and
// returns nothing when the bytes are only the beginning of a longer unit.
std::optional<Step> parse_event(std::string_view s);
// s starts with ESC [.
std::optional<Step> parse_csi(std::string_view s);
// s starts with ESC O.
std::optional<Step> parse_ss3(std::string_view s);

inline bool is_parameter(unsigned char c) { return c >= 0x30 && c <= 0x3F; }
inline bool is_intermediate(unsigned char c) { return c >= 0x20 && c <= 0x2F; }
inline bool is_final(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

inline Event alt_char(char c) {
  return KeyEvent::character(static_cast<char32_t>(c), Modifiers{.alt = true});
}

}  // namespace qm::term::detail
