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

  // x + width and y + height, saturating at 65535.
  std::uint16_t right() const {
    return static_cast<std::uint16_t>(std::min<unsigned>(65535u, unsigned{x} + width));
  }
  std::uint16_t bottom() const {
    return static_cast<std::uint16_t>(std::min<unsigned>(65535u, unsigned{y} + height));
  }

  bool empty() const { return width == 0 || height == 0; }

  // x <= column < x + width and y <= row < y + height, the sums saturating at
  // 65535; an empty rectangle contains nothing.
  bool contains(std::uint16_t column, std::uint16_t row) const {
    return x <= column && column < right() && y <= row && row < bottom();
  }

  // The rectangle less one cell on every side; a side under 2 cells gives 0
  // (the position still moves in by one cell, saturating).
  Rect inner() const {
    return Rect{
        static_cast<std::uint16_t>(x == 65535 ? x : x + 1),
        static_cast<std::uint16_t>(y == 65535 ? y : y + 1),
        static_cast<std::uint16_t>(width < 2 ? 0 : width - 2),
        static_cast<std::uint16_t>(height < 2 ? 0 : height - 2),
    };
  }

  // The part of this rectangle that also lies in other (empty when they do
  // not overlap).
  Rect intersection(const Rect& other) const {
    const std::uint16_t left = std::max(x, other.x);
    const std::uint16_t top = std::max(y, other.y);
    const std::uint16_t r = std::min(right(), other.right());
    const std::uint16_t b = std::min(bottom(), other.bottom());
    if (left >= r || top >= b) return Rect{left, top, 0, 0};
    return Rect{left, top, static_cast<std::uint16_t>(r - left), static_cast<std::uint16_t>(b - top)};
  }
};

}  // namespace qm::ui
