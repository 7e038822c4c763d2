// A small model of the terminal screen for end-to-end tests: it follows the
// cursor moves, screen clears and text that the program writes and ignores
// styles and modes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm::e2e {

class ScreenModel {
 public:
  ScreenModel(std::uint16_t cols, std::uint16_t rows);

  // Feeds output bytes (sequences may not be split between calls).
  void feed(std::string_view bytes);
  void resize(std::uint16_t cols, std::uint16_t rows);

  // Row r as text, trailing blanks removed.
  std::string row(std::uint16_t r) const;
  std::string cell(std::uint16_t col, std::uint16_t r) const { return cells_[r][col]; }
  // Whether any row holds text.
  bool contains(std::string_view text) const;
  std::vector<std::string> rows() const;

 private:
  void put(std::string ch);
  void clear();

  std::uint16_t cols_;
  std::uint16_t rows_;
  std::uint16_t x_ = 0;
  std::uint16_t y_ = 0;
  std::vector<std::vector<std::string>> cells_;
};

}  // namespace qm::e2e
