// A rectangle of terminal cells.
#pragma once

#include <algorithm>
#include <cstdint>

namespace qm::ui {

struct Rect {
  std::uint16_t x = 0;
  std::uint16_t y = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;

  bool operator==(const Rect&) const = default;

  // x <= column < x + width and y <= row < y + height, the sums saturating at
  // 65535; an empty rectangle contains nothing.
  bool contains(std::uint16_t column, std::uint16_t row) const {
    const auto right = static_cast<std::uint16_t>(std::min<unsigned>(65535u, unsigned{x} + width));
    const auto bottom = static_cast<std::uint16_t>(std::min<unsigned>(65535u, unsigned{y} + height));
    return x <= column && column < right && y <= row && row < bottom;
  }
};

}  // namespace qm::ui
