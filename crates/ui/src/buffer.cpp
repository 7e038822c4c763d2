/*
 * Stores a rectangle of terminal cells row by row and draws styled text into it. set_string and
 * set_line check the start and work out a right limit, draw splits the text into characters, and
 * put writes each one while keeping wide characters whole. A wide character fills two cells, the
 * second with an empty symbol, so joining the symbols of a row gives its text back. Positions are
 * absolute, offset by the area's own corner.
 */
#include "ui/buffer.h"

#include <algorithm>
#include <utility>

#include "chars.h"

namespace qm::ui {

namespace {
const Cell kBlank{};
}  // namespace

Buffer::Buffer(Rect area) { resize(area); }

void Buffer::resize(Rect area) {
  area_ = area;
  cells_.assign(std::size_t{area.width} * area.height, Cell{});
}

void Buffer::reset() { std::fill(cells_.begin(), cells_.end(), Cell{}); }

// The position must lie inside area_, as nothing is checked here. With area {2, 3, 3, 2}, column 3
// and row 4 give 1 * 3 + 1 = 4.
std::size_t Buffer::index(std::uint16_t column, std::uint16_t row) const {
  return std::size_t{static_cast<std::uint16_t>(row - area_.y)} * area_.width +
         static_cast<std::uint16_t>(column - area_.x);
}

const Cell& Buffer::cell(std::uint16_t column, std::uint16_t row) const {
  if (!area_.contains(column, row)) return kBlank;
  return cells_[index(column, row)];
}

Cell* Buffer::cell_mut(std::uint16_t column, std::uint16_t row) {
  if (!area_.contains(column, row)) return nullptr;
  return &cells_[index(column, row)];
}

// The caller must have checked that all width cells, 1 or 2, lie inside the area; draw does so
// through its limit.
void Buffer::put(std::uint16_t column, std::uint16_t row, std::string symbol, int width, Style style) {
  // Overwriting the right half of a wide character blanks its left half.
  Cell& first = cells_[index(column, row)];
  // This must come before the new symbol is stored, since that ends the cell's state as a right
  // half.
  if (first.is_continuation() && column > area_.x) {
    Cell& left = cells_[index(static_cast<std::uint16_t>(column - 1), row)];
    left.symbol.assign(1, ' ');
  }
  first.symbol = std::move(symbol);
  first.style = style;
  if (width == 2) {
    Cell& second = cells_[index(static_cast<std::uint16_t>(column + 1), row)];
    second.symbol.clear();
    second.style = style;
  }
  // Overwriting the left half of a wide character blanks its right half.
  const unsigned after = unsigned{column} + static_cast<unsigned>(width);
  if (after < area_.right()) {
    Cell& next = cells_[index(static_cast<std::uint16_t>(after), row)];
    if (next.is_continuation()) next.symbol.assign(1, ' ');
  }
}

// x and last are carried from call to call, so a combining mark that opens one span still joins
// the cell drawn by the span before. Returns false only when a character did not fit.
bool Buffer::draw(unsigned& x, std::uint16_t row, std::string_view text, Style style, unsigned limit,
                  LastCell& last) {
  bool fits = true;
  detail::for_each_char(text, [&](const detail::Char& c) {
    if (c.control) return true;
    if (c.width == 0) {
      // A mark with no character before it in this drawing is dropped.
      if (last.cell != nullptr && last.zero_width < MAX_ZERO_WIDTH) {
        last.cell->symbol += c.bytes;
        ++last.zero_width;
      }
      return true;
    }
    // With x = 3 and limit = 4, a wide character would end at 5, so drawing stops. Marks are
    // handled earlier and can still join the last cell at the limit.
    if (x + static_cast<unsigned>(c.width) > limit) {
      fits = false;
      return false;
    }
    const auto at = static_cast<std::uint16_t>(x);
    put(at, row, std::string(c.bytes), c.width, style);
    last = LastCell{&cells_[index(at, row)], 0};
    x += static_cast<unsigned>(c.width);
    return true;
  });
  return fits;
}

std::uint16_t Buffer::set_string(std::uint16_t column, std::uint16_t row, std::string_view text, Style style,
                                 std::uint16_t max_width) {
  if (!area_.contains(column, row)) return column;
  const unsigned limit = std::min<unsigned>(area_.right(), unsigned{column} + max_width);
  unsigned x = column;
  LastCell last;
  draw(x, row, text, style, limit, last);
  return static_cast<std::uint16_t>(x);
}

std::uint16_t Buffer::set_line(std::uint16_t column, std::uint16_t row, const Line& line, std::uint16_t max_width) {
  if (!area_.contains(column, row)) return column;
  const unsigned limit = std::min<unsigned>(area_.right(), unsigned{column} + max_width);
  unsigned x = column;
  LastCell last;
  for (const auto& span : line.spans) {
    // Going on would let a later narrow character slip into the cell that a wide one could not
    // use.
    if (!draw(x, row, span.text, span.style, limit, last)) break;
  }
  return static_cast<std::uint16_t>(x);
}

void Buffer::set_style(Rect rect, Style style) {
  const Rect r = rect.intersection(area_);
  for (std::uint16_t row = r.y; row < r.bottom(); ++row) {
    for (std::uint16_t column = r.x; column < r.right(); ++column) {
      Cell& c = cells_[index(column, row)];
      c.style = c.style.patch(style);
    }
  }
}

std::vector<std::string> Buffer::to_text(Rect region) const {
  const Rect r = region.intersection(area_);
  std::vector<std::string> rows;
  rows.reserve(r.height);
  for (std::uint16_t row = r.y; row < r.bottom(); ++row) {
    std::string line;
    for (std::uint16_t column = r.x; column < r.right(); ++column) line += cells_[index(column, row)].symbol;
    rows.push_back(std::move(line));
  }
  return rows;
}

std::vector<std::string> Buffer::to_text_trimmed(Rect region) const {
  auto rows = to_text(region);
  for (auto& row : rows) {
    const auto end = row.find_last_not_of(' ');
    // A row of blanks only has no last character to find and becomes empty.
    row.erase(end == std::string::npos ? 0 : end + 1);
  }
  return rows;
}

}  // namespace qm::ui
