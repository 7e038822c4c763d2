// The input of the session target: a small dictionary, the layout, the
// terminal's size and a session of terminal input and size changes.
//
//   dictionary lines, then a 0 byte
//   left_pct and matches_pct, one byte each
//   the terminal's width and height, one byte each
//   the session: bytes as a terminal sends them (keys, mouse reports), in
//   which three bytes that UTF-8 never holds start steps of their own:
//     0xFD          a pause: what the decoder holds is flushed (a lone ESC
//                   becomes the Esc key)
//     0xFE w h      the terminal takes the size w x h (a byte each)
//     0xFF w w h h  the same with 16-bit little-endian numbers
//   (size changes one right after another reach the program together, after
//   the last of them)
//
// A dictionary line is one of
//   word=pos:meaning;meaning|pos:meaning   a headword and its senses
//   form>base,base                         an inflected form of headwords
// Other lines are ignored, and so are base words that are no headword.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/testing/fixture.h"
#include "input/size.h"
#include "layout/layout.h"

namespace qm::fuzz {

struct SessionStep {
  enum class Kind : std::uint8_t { Input, Pause, Resize };
  Kind kind = Kind::Input;
  std::string_view bytes;  // Input: a view of the input
  term::Size size;         // Resize
};

struct SessionInput {
  testing::DatasetBuilder dictionary;
  LayoutConfig layout;
  term::Size size;
  std::vector<SessionStep> steps;
};

inline constexpr char PAUSE_STEP = '\xFD';

// Throws what DatasetBuilder throws for what the data files cannot hold.
SessionInput parse_session_input(std::string_view input);

// An input of these parts, for the seeds; resize_step writes the short
// form when both numbers fit in a byte.
std::string session_input(std::string_view dictionary, LayoutConfig layout, term::Size size,
                          std::string_view session);
std::string resize_step(term::Size size);

}  // namespace qm::fuzz
