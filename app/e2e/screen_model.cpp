/*
 * Replays terminal output into a grid with one string per cell, so tests can ask what a user would
 * see. feed moves the cursor, clears the grid or hands a character to put, which stores it and
 * advances one column. The row functions then join cells back into text.
 */
#include "screen_model.h"

#include <charconv>

namespace qm::e2e {

ScreenModel::ScreenModel(std::uint16_t cols, std::uint16_t rows) : cols_(cols), rows_(rows) { clear(); }

void ScreenModel::clear() {
  cells_.assign(rows_, std::vector<std::string>(cols_, " "));
}

void ScreenModel::resize(std::uint16_t cols, std::uint16_t rows) {
  cols_ = cols;
  rows_ = rows;
  x_ = y_ = 0;
  clear();
}

void ScreenModel::put(std::string ch) {
  // Text beyond the edge is dropped, not wrapped, though the column still advances.
  if (x_ < cols_ && y_ < rows_) cells_[y_][x_] = std::move(ch);
  ++x_;
}

void ScreenModel::feed(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == 0x1b && i + 1 < s.size() && s[i + 1] == '[') {
      std::size_t j = i + 2;
      while (j < s.size() && !(s[j] >= 0x40 && s[j] <= 0x7e)) ++j;
      // A sequence cut off by the end of the input is discarded, not kept for the next call.
      if (j >= s.size()) return;
      const std::string_view params = s.substr(i + 2, j - i - 2);
      const char final = s[j];
      if (final == 'H') {
        // Missing numbers count as 1. Positions are 1-based, so "5;10H" sets y_ to 4 and x_ to 9.
        unsigned r = 1, col = 1;
        const auto semi = params.find(';');
        if (!params.empty()) std::from_chars(params.data(), params.data() + params.size(), r);
        if (semi != std::string_view::npos)
          std::from_chars(params.data() + semi + 1, params.data() + params.size(), col);
        y_ = static_cast<std::uint16_t>(r - 1);
        x_ = static_cast<std::uint16_t>(col - 1);
      } else if (final == 'J' && params == "2") {
        clear();
      }
      i = j + 1;
      continue;
    }
    if (c < 0x20) {
      ++i;
      continue;
    }
    // The lead byte gives the character's length: 0xe2 means three bytes.
    std::size_t len = 1;
    if (c >= 0xf0) len = 4;
    else if (c >= 0xe0) len = 3;
    else if (c >= 0xc0) len = 2;
    put(std::string(s.substr(i, len)));
    i += len;
  }
}

std::string ScreenModel::row(std::uint16_t r) const {
  std::string out;
  for (const auto& c : cells_[r]) out += c;
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::vector<std::string> ScreenModel::rows() const {
  std::vector<std::string> out;
  for (std::uint16_t r = 0; r < rows_; ++r) out.push_back(row(r));
  return out;
}

// Rows are searched one at a time, so text that runs over a row's end is not found.
bool ScreenModel::contains(std::string_view text) const {
  for (std::uint16_t r = 0; r < rows_; ++r) {
    if (row(r).find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace qm::e2e
