#include "input/decoder.h"

#include <cstdint>

#include "base/utf8.h"
#include "parse.h"

namespace qm::term {
namespace detail {
namespace {

constexpr unsigned char ESC = 0x1B;

Event control_key(unsigned char b) {
  switch (b) {
    case 0x00: return KeyEvent::key(KeyCode::Null);
    case 0x09: return KeyEvent::key(KeyCode::Tab);
    case 0x0D: return KeyEvent::key(KeyCode::Enter);
    case 0x7F: return KeyEvent::key(KeyCode::Backspace);
    default: break;
  }
  // 0x01..0x1A are ctrl with a letter (0x03 ctrl+c); 0x1C..0x1F are ctrl
  // with \ ] ^ _.
  const char32_t c = b <= 0x1A ? b + 0x60 : b + 0x40;
  return KeyEvent::character(c, Modifiers{.control = true});
}

// One UTF-8 character. Invalid bytes are dropped: a bad lead byte alone, or
// a lead byte with the continuation bytes before the first bad one; a
// character cut short waits for the rest.
std::optional<Step> parse_utf8(std::string_view s) {
  const utf8::Sequence c = utf8::read(s, 0);
  switch (c.fault) {
    case utf8::Fault::None: return Step{c.size, KeyEvent::character(c.value)};
    case utf8::Fault::Invalid: return Step{c.size, std::nullopt};
    case utf8::Fault::Incomplete: break;
  }
  return std::nullopt;
}

std::optional<Step> parse_escape(std::string_view s);

// The step after an ESC, taken with that ESC: a key gets alt added; anything
// else drops the ESC alone. Nothing while the step is incomplete.
std::optional<Step> with_alt(std::optional<Step> inner) {
  if (!inner) return std::nullopt;
  if (inner->event) {
    if (auto* key = std::get_if<KeyEvent>(&*inner->event)) {
      key->modifiers.alt = true;
      return Step{1 + inner->length, *key};
    }
  }
  return Step{1, std::nullopt};
}

// ESC ESC is the Esc key, except before [ or O: then the second ESC starts
// a sequence and the first adds alt to its key (ESC ESC [ A is alt+Up).
std::optional<Step> parse_double_escape(std::string_view s) {
  if (s.size() < 3) return std::nullopt;
  if (s[2] != '[' && s[2] != 'O') return Step{2, KeyEvent::key(KeyCode::Esc)};
  // Before a mouse report or a dropped sequence the first ESC is dropped.
  return with_alt(parse_escape(s.substr(1)));
}

// ESC and what follows it.
std::optional<Step> parse_escape(std::string_view s) {
  if (s.size() < 2) return std::nullopt;
  switch (static_cast<unsigned char>(s[1])) {
    case '[': return parse_csi(s);
    case 'O': return parse_ss3(s);
    case ESC: return parse_double_escape(s);
    default: break;
  }
  // ESC before a key is that key with alt held.
  // ESC before a byte that is no character: both are dropped (the byte
  // next), as neither is a key.
  return with_alt(parse_event(s.substr(1)));
}

}  // namespace

std::optional<Step> parse_event(std::string_view s) {
  const auto b = static_cast<unsigned char>(s[0]);
  if (b == ESC) return parse_escape(s);
  if (b < 0x20 || b == 0x7F) return Step{1, control_key(b)};
  if (b < 0x80) return Step{1, KeyEvent::character(b)};
  return parse_utf8(s);
}

}  // namespace detail

// Takes one byte of an over-long sequence, as parse_csi and parse_ss3 would
// read it: true when the byte belongs to the sequence. The sequence ends
// with its final byte or with the first byte that cannot be part of it,
// which is then read afresh.
bool Decoder::skip(unsigned char c) {
  const bool parameter = detail::is_parameter(c);
  const bool intermediate = detail::is_intermediate(c);
  switch (skip_) {
    case Skip::CsiParameters:
      if (parameter) return true;
      if (intermediate) {
        skip_ = Skip::CsiIntermediates;
        return true;
      }
      break;
    case Skip::CsiIntermediates:
      if (intermediate) return true;
      break;
    case Skip::Ss3Parameters:
      if (parameter) return true;
      break;
    case Skip::None:
      return false;
  }
  skip_ = Skip::None;
  return detail::is_final(c);
}

std::vector<Event> Decoder::feed(std::string_view bytes) {
  pending_.append(bytes);
  const std::string_view input = pending_;
  std::vector<Event> out;
  std::size_t pos = 0;
  while (pos < input.size()) {
    if (skip_ != Skip::None) {
      if (skip(static_cast<unsigned char>(input[pos]))) ++pos;
      continue;
    }
    auto step = detail::parse_event(input.substr(pos));
    if (!step) {
      // Only an escape sequence can stay unfinished this long.
      if (input.size() - pos > MAX_SEQUENCE) {
        const std::size_t intro = input[pos + 1] == '\x1b' ? pos + 2 : pos + 1;
        if (input[intro] == 'O') {
          skip_ = Skip::Ss3Parameters;
        } else {
          const bool in_intermediates = detail::is_intermediate(static_cast<unsigned char>(input.back()));
          skip_ = in_intermediates ? Skip::CsiIntermediates : Skip::CsiParameters;
        }
        pos = input.size();
      }
      break;
    }
    pos += step->length;
    if (step->event) out.push_back(std::move(*step->event));
  }
  pending_.erase(0, pos);
  return out;
}

namespace {

// What an unfinished sequence stands for when nothing more comes.
std::optional<Event> unfinished(std::string_view s) {
  if (s == "\x1b" || s == "\x1b\x1b") return KeyEvent::key(KeyCode::Esc);
  if (s == "\x1b[" || s == "\x1bO") return detail::alt_char(s[1]);
  if (s.starts_with("\x1b\x1b")) {
    auto inner = unfinished(s.substr(1));
    if (inner) std::get<KeyEvent>(*inner).modifiers.alt = true;
    return inner;
  }
  return std::nullopt;
}

}  // namespace

std::vector<Event> Decoder::flush() {
  std::vector<Event> out;
  if (skip_ == Skip::None) {
    if (auto e = unfinished(pending_)) out.push_back(std::move(*e));
  }
  pending_.clear();
  skip_ = Skip::None;
  return out;
}

std::vector<Event> decode(std::string_view bytes) {
  Decoder decoder;
  std::vector<Event> events = decoder.feed(bytes);
  for (auto& e : decoder.flush()) events.push_back(std::move(e));
  return events;
}

}  // namespace qm::term
