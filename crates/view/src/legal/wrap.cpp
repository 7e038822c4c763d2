/*
 * Breaks document text into lines of at most a given number of columns and works out the matching
 * width and scroll limit for a bordered area. Columns are counted as Unicode scalar values, not
 * bytes or display cells. Areas under two cells in either direction have no inside, and both
 * layout helpers treat them as a special case.
 */
#include <string>
#include <string_view>
#include <vector>

#include "base/unicode.h"
#include "base/utf8.h"
#include "view/legal.h"

namespace qm::legal {

namespace {

// Wraps one source line (no "\n" in it) and appends its output lines.
void wrap_line(std::string_view line, std::size_t w, std::vector<std::string>& out) {
  const std::size_t indent_size = unicode::white_space_prefix(line);
  std::string_view rest = line.substr(indent_size);
  if (rest.empty()) {
    out.emplace_back();
    return;
  }
  std::string_view indent = line.substr(0, indent_size);
  std::size_t iw = utf8::count_scalars(indent);
  // An indent stays only if it leaves two columns or more: at w = 10 an indent of 8 is kept and
  // one of 9 is dropped.
  if (iw + 1 >= w) {
    indent = {};
    iw = 0;
  }

  std::string current(indent);
  std::size_t col = iw;
  auto emit = [&] {
    out.push_back(std::move(current));
    current.assign(indent);
    col = iw;
  };

  std::size_t at = 0;
  while (true) {
    at += unicode::white_space_prefix(rest.substr(at));
    if (at >= rest.size()) break;
    std::size_t end = at;
    while (end < rest.size()) {
      const utf8::Scalar s = utf8::decode_or_replace(rest, end);
      if (unicode::is_white_space(s.value)) break;
      end += s.size;
    }
    std::string_view word = rest.substr(at, end - at);
    at = end;
    std::size_t r = utf8::count_scalars(word);

    // A column past the indent means the line already holds a word, so the next one needs a space
    // before it.
    if (col > iw) {
      if (col + 1 + r <= w) {
        current += ' ';
        current += word;
        col += 1 + r;
        continue;
      }
      emit();
    } else if (col + r <= w) {
      current += word;
      col += r;
      continue;
    }
    // The word starts a line and is longer than it: cut it at w - iw.
    while (r + iw > w) {
      // Here w - iw is at least 1, so each cut shortens the word, and the loop condition leaves at
      // least one scalar for the last line.
      const std::size_t piece = utf8::prefix_size(word, w - iw);
      current += word.substr(0, piece);
      emit();
      word.remove_prefix(piece);
      r -= w - iw;
    }
    current += word;
    col = iw + r;
  }
  out.push_back(std::move(current));
}

}  // namespace

std::vector<std::string> wrap(std::string_view text, std::uint16_t width) {
  const std::size_t w = width == 0 ? 1 : width;
  std::vector<std::string> out;
  // A final newline leaves the text empty and ends the loop, so "a\n" gives one line and "a\n\n"
  // gives two.
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    if (nl != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    wrap_line(line, w, out);
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return out;
}

std::uint16_t wrap_width(ui::Rect area) {
  if (area.width < 2 || area.height < 2) return 0;
  return static_cast<std::uint16_t>(area.width - 2);
}

std::uint16_t clamp_scroll(std::uint16_t scroll, std::size_t line_count, ui::Rect area) {
  std::size_t limit = line_count;
  if (area.width >= 2 && area.height >= 2) {
    const std::size_t inner = area.height - 2u;
    limit = line_count > inner ? line_count - inner : 0;
  }
  // The cast loses nothing: it happens only when the limit is below a 16-bit scroll value.
  return scroll > limit ? static_cast<std::uint16_t>(limit) : scroll;
}

}  // namespace qm::legal
