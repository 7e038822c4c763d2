// Test helper: one letter per styled character, so that screens and lines
// can be compared as text together with their styles.
//   .  no style          c  cyan            C  cyan, bold
//   y  yellow            g  dark grey       d  dark grey, dim
//   r  red               u  underlined      R  reversed
//   B  cyan, reversed    G  dark grey, reversed
//   ?  any other style
#pragma once

#include <string>
#include <vector>

#include "base/utf8.h"
#include "ui/buffer.h"
#include "ui/style.h"
#include "ui/text.h"

namespace qm::view::testing {

inline char style_code(ui::Style s) {
  using ui::Color;
  using ui::Modifier;
  struct Entry {
    ui::Style style;
    char code;
  };
  const Entry table[] = {
      {ui::Style{}, '.'},
      {ui::fg(Color::Cyan), 'c'},
      {ui::fg(Color::Cyan).add(Modifier::Bold), 'C'},
      {ui::fg(Color::Yellow), 'y'},
      {ui::fg(Color::DarkGray), 'g'},
      {ui::fg(Color::DarkGray).add(Modifier::Dim), 'd'},
      {ui::fg(Color::Red), 'r'},
      {ui::modifier(Modifier::Underlined), 'u'},
      {ui::modifier(Modifier::Reversed), 'R'},
      {ui::fg(Color::Cyan).add(Modifier::Reversed), 'B'},
      {ui::fg(Color::DarkGray).add(Modifier::Reversed), 'G'},
  };
  for (const Entry& e : table) {
    if (e.style == s) return e.code;
  }
  return '?';
}

// The style letters of a line, one per character.
inline std::string style_codes(const ui::Line& line) {
  std::string out;
  for (const auto& span : line.spans) out.append(utf8::count_scalars(span.text), style_code(span.style));
  return out;
}

// The style letters of every cell of the buffer, row by row.
inline std::vector<std::string> style_codes(const ui::Buffer& buffer) {
  std::vector<std::string> rows;
  const ui::Rect a = buffer.area();
  for (unsigned y = a.y; y < a.bottom(); ++y) {
    std::string row;
    for (unsigned x = a.x; x < a.right(); ++x) {
      row += style_code(buffer.style_at(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace qm::view::testing
