// Reads arbitrary text as a layout file. Whatever it holds, the result is two
// percentages in range, and writing them and reading that back gives them again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "layout/layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const qm::LayoutConfig config = qm::LayoutConfig::parse(text);
  const auto in_range = [](std::uint16_t v) { return v >= qm::layout::MIN_PCT && v <= qm::layout::MAX_PCT; };
  if (!in_range(config.left_pct) || !in_range(config.matches_pct)) __builtin_trap();
  if (qm::LayoutConfig::parse(config.to_toml()) != config) __builtin_trap();
  return 0;
}
