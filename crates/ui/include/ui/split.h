// Splitting a rectangle into a top and a bottom part.
#pragma once

#include <algorithm>
#include <cstdint>

#include "ui/rect.h"

namespace qm::ui {

struct VerticalSplit {
  Rect top;
  Rect bottom;
};

// The top min(rows, height) rows of area, and the rest below them (possibly
// of height 0).
inline VerticalSplit split_top(Rect area, std::uint16_t rows) {
  const auto top_height = std::min(rows, area.height);
  return VerticalSplit{
      Rect{area.x, area.y, area.width, top_height},
      Rect{area.x, static_cast<std::uint16_t>(std::min<unsigned>(65535u, unsigned{area.y} + top_height)),
           area.width, static_cast<std::uint16_t>(area.height - top_height)},
  };
}

}  // namespace qm::ui
