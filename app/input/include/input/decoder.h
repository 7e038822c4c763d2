// Turns the bytes a terminal sends into events, for the encodings of
// xterm-compatible terminals: UTF-8 characters, control bytes, ESC-prefixed
// alt keys, CSI and SS3 key sequences with modifiers, and the SGR, urxvt and
// X10 mouse reports. No I/O: bytes go in, events come out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "input/event.h"

namespace qm::term {

// The longest escape sequence accepted. A longer one is dropped whole, up to
// and including its final byte.
inline constexpr std::size_t MAX_SEQUENCE = 64;

class Decoder {
 public:
  // Decodes what the bytes complete. A sequence that they leave unfinished
  // (an ESC, part of an escape sequence or of a UTF-8 character) is kept and
  // completed by the next call.
  std::vector<Event> feed(std::string_view bytes);

  // No further byte is coming soon: a kept lone ESC becomes the Esc key,
  // ESC [ and ESC O become alt+'[' and alt+'O', anything else unfinished is
  // dropped. The decoder is then empty.
  std::vector<Event> flush();

  // Whether an unfinished sequence is kept (then flush may be due).
  bool has_pending() const { return !pending_.empty() || skip_ != Skip::None; }

 private:
  // Where an over-long sequence being dropped has got to.
  enum class Skip : unsigned char { None, CsiParameters, CsiIntermediates, Ss3Parameters };

  bool skip(unsigned char c);

  std::string pending_;
  Skip skip_ = Skip::None;
};

// feed then flush: all the events of a complete piece of input.
std::vector<Event> decode(std::string_view bytes);

}  // namespace qm::term
