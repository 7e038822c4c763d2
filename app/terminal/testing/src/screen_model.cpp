/*
 * Replays the program's output on a grid of cells. Feeding splits the bytes into escape sequences,
 * which move the cursor, clear the screen or set the style, and characters, which are printed at
 * the cursor in that style. Rows are stored only as far as they were written, and reads beyond
 * them give one shared fill cell, so a clear or a resize just drops the rows and changes the fill.
 */
#include "terminal/testing/screen_model.h"

#include <algorithm>
#include <charconv>

#include "base/utf8.h"
#include "ui/text.h"

namespace qm::term {

namespace {

const ScreenModel::Cell kBlank{};
const ScreenModel::Cell kUnknown{.symbol = " ", .style = {}, .unknown = true};

// The numbers of a CSI sequence's parameters; an empty one reads as 0.
std::vector<unsigned> numbers(std::string_view params, bool& ok) {
  std::vector<unsigned> out;
  std::size_t at = 0;
  // The <= gives an empty string and a trailing semicolon their number: "" reads as {0} and "5;"
  // as {5, 0}.
  while (at <= params.size()) {
    const std::size_t semi = std::min(params.find(';', at), params.size());
    unsigned n = 0;
    if (semi > at) {
      const auto [end, ec] = std::from_chars(params.data() + at, params.data() + semi, n);
      // A stray character or an overflow only clears ok; the number is still added, so the list is
      // never empty.
      if (ec != std::errc() || end != params.data() + semi) ok = false;
    }
    out.push_back(n);
    at = semi + 1;
  }
  return out;
}

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

}  // namespace

ScreenModel::ScreenModel(std::uint16_t cols, std::uint16_t rows) : cols_(cols), rows_(rows) {}

// The cursor and the current style stay as they were. Resetting the fill also ends the unknown
// state that a resize leaves.
void ScreenModel::clear() {
  lines_.clear();
  fill_ = Cell{};
  has_last_ = false;
}

void ScreenModel::resize(std::uint16_t cols, std::uint16_t rows) {
  cols_ = cols;
  rows_ = rows;
  lines_.clear();
  fill_ = kUnknown;
  has_last_ = false;
  // Going from 80 to 40 columns moves a cursor at 79 to 39. The zero case is kept apart because 0
  // - 1u would wrap to a huge value.
  x_ = std::min<std::uint32_t>(x_, cols == 0 ? 0 : cols - 1u);
  y_ = std::min<std::uint16_t>(y_, rows == 0 ? 0 : static_cast<std::uint16_t>(rows - 1));
}

// The reference may point into the stored rows, so it must not be kept across a later feed or
// resize.
const ScreenModel::Cell& ScreenModel::at(std::uint16_t col, std::uint16_t row) const {
  if (col >= cols_ || row >= rows_) return kBlank;
  if (row < lines_.size() && col < lines_[row].size()) return lines_[row][col];
  return fill_;
}

ScreenModel::Cell& ScreenModel::cell_mut(std::uint16_t col, std::uint16_t row) {
  if (lines_.size() <= row) lines_.resize(std::size_t{row} + 1);
  auto& line = lines_[row];
  // Cells skipped on the way to col take the fill, so after a resize they stay unknown rather than
  // turning blank.
  if (line.size() <= col) line.resize(std::size_t{col} + 1, fill_);
  return line[col];
}

void ScreenModel::mark_unknown(std::uint16_t col, std::uint16_t row) {
  if (col < cols_ && row < rows_) cell_mut(col, row) = kUnknown;
}

bool ScreenModel::blank_outside(ui::Rect area) const {
  const ui::Rect screen{0, 0, cols_, rows_};
  const bool covered = area.intersection(screen) == screen;
  // Cells that were never written are not in the rows, so the fill has to answer for them whenever
  // part of the screen lies outside area.
  if (!covered && fill_ != kBlank) return false;
  for (std::size_t r = 0; r < lines_.size(); ++r) {
    for (std::size_t c = 0; c < lines_[r].size(); ++c) {
      const auto col = static_cast<std::uint16_t>(c);
      const auto row = static_cast<std::uint16_t>(r);
      if (!area.contains(col, row) && lines_[r][c] != kBlank) return false;
    }
  }
  return true;
}

void ScreenModel::scroll_up() {
  // The rows not stored yet hold fill_; the row that comes in is blank.
  if (lines_.size() < rows_) lines_.resize(rows_);
  // There is always a row to erase, because print turns away a screen without rows before it
  // scrolls.
  lines_.erase(lines_.begin());
  // Stored at full width, since the fill may be unknown while the new row is known to be blank.
  lines_.emplace_back(cols_, Cell{});
}

void ScreenModel::print(std::string_view symbol, int width) {
  if (width == 0) {
    if (!has_last_) {
      ++unexpected_;
      return;
    }
    cell_mut(last_x_, last_y_).symbol += symbol;
    return;
  }
  // Checked before wrapping, as a new row would give a wide character no more room on a one-column
  // screen.
  if (cols_ < width || rows_ == 0) {
    ++unexpected_;
    return;
  }
  // The wrap waits for the next character: filling the last of 80 columns leaves x_ at 80 and the
  // row unchanged. A wide character at x_ 79 wraps at once, since 81 > 80.
  if (x_ + static_cast<unsigned>(width) > cols_) {
    x_ = 0;
    if (y_ + 1u == rows_) {
      scroll_up();
    } else {
      ++y_;
    }
  }
  const auto x = static_cast<std::uint16_t>(x_);
  // A wide character that loses one half loses both.
  if (at(x, y_).symbol.empty() && x > 0) mark_unknown(static_cast<std::uint16_t>(x - 1), y_);
  const unsigned after = x_ + static_cast<unsigned>(width);
  // With "中" at columns 0 and 1, an "a" printed at 0 leaves an empty symbol at 1, which becomes
  // unknown until something is written there. Both neighbour checks must come before the new cells
  // are stored, as they read the old symbols.
  if (after < cols_ && at(static_cast<std::uint16_t>(after), y_).symbol.empty()) {
    mark_unknown(static_cast<std::uint16_t>(after), y_);
  }
  cell_mut(x, y_) = Cell{.symbol = std::string(symbol), .style = style_};
  if (width == 2) cell_mut(static_cast<std::uint16_t>(x + 1), y_) = Cell{.symbol = "", .style = style_};
  has_last_ = true;
  last_x_ = x;
  last_y_ = y_;
  x_ = after;
}

void ScreenModel::select_graphic_rendition(std::string_view params) {
  bool ok = true;
  const std::vector<unsigned> n = numbers(params, ok);
  // Works on a copy, so a sequence with one bad parameter changes nothing, even if those before it
  // were good.
  ui::Style s = style_;
  for (std::size_t i = 0; ok && i < n.size(); ++i) {
    const unsigned p = n[i];
    if (p == 0) {
      s = ui::Style{};
    } else if (p == 1) {
      s = s.add(ui::Modifier::Bold);
    } else if (p == 2) {
      s = s.add(ui::Modifier::Dim);
    } else if (p == 4) {
      s = s.add(ui::Modifier::Underlined);
    } else if (p == 7) {
      s = s.add(ui::Modifier::Reversed);
    } else if (p >= 30 && p <= 37) {
      s.fg = static_cast<ui::Color>(p - 30);
    } else if (p >= 90 && p <= 97) {
      // The reverse of the encoder's sum: 97 gives 97 - 90 + 8 = 15.
      s.fg = static_cast<ui::Color>(p - 90 + 8);
    } else if (p == 38 && i + 2 < n.size() && n[i + 1] == 5 && n[i + 2] < 256) {
      s.fg = static_cast<ui::Color>(n[i + 2]);
      // Steps over the 5 and the index, which would otherwise be read as parameters of their own.
      i += 2;
    } else {
      ok = false;
    }
  }
  if (!ok) {
    ++unexpected_;
    return;
  }
  style_ = s;
}

std::size_t ScreenModel::escape(std::string_view s, std::size_t i) {
  if (i + 1 >= s.size() || s[i + 1] != '[') {
    // Another escape sequence: intermediate bytes, then a final byte.
    ++unexpected_;
    std::size_t j = i + 1;
    while (j < s.size() && s[j] >= 0x20 && s[j] <= 0x2F) ++j;
    if (j < s.size() && s[j] >= 0x30 && s[j] <= 0x7E) ++j;
    return j;
  }
  std::size_t j = i + 2;
  while (j < s.size() && s[j] >= 0x30 && s[j] <= 0x3F) ++j;
  const std::string_view params = s.substr(i + 2, j - i - 2);
  const std::size_t intermediates = j;
  while (j < s.size() && s[j] >= 0x20 && s[j] <= 0x2F) ++j;
  // The sequence is cut short or broken. The byte that broke it is not consumed, so feed reads it
  // next as text or as a new escape.
  if (j >= s.size() || s[j] < 0x40 || s[j] > 0x7E) {
    ++unexpected_;
    return j;
  }
  const char final = s[j];
  // Intermediate bytes give a final byte another meaning, so such sequences match none of the
  // cases below.
  const bool plain = j == intermediates;
  bool ok = false;
  if (plain && final == 'H') {
    ok = true;
    const std::vector<unsigned> n = numbers(params, ok);
    if (n.size() > 2) ok = false;
    if (ok) {
      // Parameters of 0 count as 1; the cursor stays on the screen.
      const unsigned r = std::max(1u, n[0]);
      const unsigned c = std::max(1u, n.size() > 1 ? n[1] : 1u);
      // Row 30 on a 24-row screen gives y_ 23. The inner max keeps the subtraction from going
      // below zero on an empty screen.
      y_ = static_cast<std::uint16_t>(std::min<unsigned>(r, std::max<unsigned>(rows_, 1)) - 1);
      x_ = std::min<unsigned>(c, std::max<unsigned>(cols_, 1)) - 1;
      // A zero-width character right after a move has no cell to join.
      has_last_ = false;
    }
  } else if (plain && final == 'J') {
    ok = params == "2";
    if (ok) clear();
  } else if (plain && final == 'm') {
    ok = true;  // counted there
    select_graphic_rendition(params);
  } else if (plain && (final == 'h' || final == 'l')) {
    ok = params.starts_with('?');
  }
  if (!ok) ++unexpected_;
  return j + 1;
}

void ScreenModel::feed(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '\x1b') {
      i = escape(s, i);
      continue;
    }
    const utf8::Sequence seq = utf8::read(s, i);
    if (seq.fault != utf8::Fault::None || is_control(seq.value)) {
      ++unexpected_;
      // Advances at least one byte, so bad input cannot stall the loop.
      i += std::max<std::size_t>(1, seq.size);
      continue;
    }
    const std::string_view symbol = s.substr(i, seq.size);
    print(symbol, static_cast<int>(ui::display_width(symbol)));
    i += seq.size;
  }
}

std::string ScreenModel::row(std::uint16_t r) const {
  std::string out;
  // Unknown cells hold a space too, so the text alone does not tell them from blanks.
  for (std::uint16_t c = 0; c < cols_; ++c) out += at(c, r).symbol;
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::vector<std::string> ScreenModel::rows() const {
  std::vector<std::string> out;
  for (std::uint16_t r = 0; r < rows_; ++r) out.push_back(row(r));
  return out;
}

bool ScreenModel::contains(std::string_view text) const {
  for (std::uint16_t r = 0; r < rows_; ++r) {
    // Rows are searched one at a time, so text that wrapped onto the next row is not found.
    if (row(r).find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace qm::term
