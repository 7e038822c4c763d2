// Pane geometry of the normal layout: the left column (search box, matches
// list, optional inflections list) beside the entry pane, the two draggable
// dividers between them, and the two percentages that place those dividers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/rect.h"

namespace qm {

namespace layout {

inline constexpr std::uint16_t DEFAULT_LEFT_PCT = 40;
inline constexpr std::uint16_t DEFAULT_MATCHES_PCT = 60;
// Both percentages are clamped to MIN_PCT..MAX_PCT wherever they are used.
inline constexpr std::uint16_t MIN_PCT = 10;
inline constexpr std::uint16_t MAX_PCT = 90;
// Frames narrower than this split the columns in half and ignore left_pct.
inline constexpr std::uint16_t NARROW_WIDTH = 40;
inline constexpr std::uint16_t MIN_LEFT_WIDTH = 16;
inline constexpr std::uint16_t MIN_ENTRY_WIDTH = 24;
inline constexpr std::uint16_t SEARCH_BOX_HEIGHT = 3;
// Rows under the search box from which matches_pct applies.
inline constexpr std::uint16_t MIN_SPLIT_HEIGHT = 6;
inline constexpr std::uint16_t MIN_LIST_HEIGHT = 3;

// The two draggable pane borders.
enum class Divider : std::uint8_t {
  Vertical = 0,    // left column | entry pane; sets left_pct
  Horizontal = 1,  // matches list / inflections list; sets matches_pct
};

struct Columns {
  ui::Rect left;
  ui::Rect entry;
  bool operator==(const Columns&) const = default;
};

struct LeftPanes {
  ui::Rect search;
  ui::Rect matches;
  // Absent when the inflection index has no keys.
  std::optional<ui::Rect> inflections;
  bool operator==(const LeftPanes&) const = default;
};

// Clamps v to MIN_PCT..MAX_PCT.
constexpr std::uint16_t clamp_pct(std::uint16_t v) {
  return v < MIN_PCT ? MIN_PCT : (v > MAX_PCT ? MAX_PCT : v);
}

}  // namespace layout

// The two pane percentages, kept in the layout file between runs.
struct LayoutConfig {
  std::uint16_t left_pct = layout::DEFAULT_LEFT_PCT;        // of the frame width
  std::uint16_t matches_pct = layout::DEFAULT_MATCHES_PCT;  // of the rows under the search box

  bool operator==(const LayoutConfig&) const = default;

  // Splits the frame into the left column and the entry pane.
  layout::Columns columns(ui::Rect frame) const;

  // Splits the left column into the search box and the lists.
  layout::LeftPanes left_panes(ui::Rect area, bool has_inflections) const;

  // The divider under the cell (column, row) of the frame, if any; where the
  // two meet the vertical one wins.
  std::optional<layout::Divider> divider_at(ui::Rect frame, bool has_inflections,
                                            std::uint16_t column, std::uint16_t row) const;

  // Moves the divider to the pointer's cell. A drag that changes a value also
  // stores the other value clamped.
  void drag(ui::Rect frame, bool has_inflections, layout::Divider divider, std::uint16_t column,
            std::uint16_t row);

  // Reads the text of a layout file; a text that is not accepted gives the
  // defaults for both fields. Never fails.
  static LayoutConfig parse(std::string_view text);

  // The text of the layout file, with both values clamped.
  std::string to_toml() const;
};

}  // namespace qm
