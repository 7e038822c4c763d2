// The text of the layout file: reading it into a LayoutConfig and writing it.
#include <exception>
#include <string>
#include <optional>
#include <toml++/toml.h>

#include "layout/layout.h"

namespace qm {

namespace {

// Reads one percentage key of the root table. Nothing when the key is
// present with anything but an integer in 0..65535; the default when absent.
std::optional<std::uint16_t> read_pct(const toml::table& root, std::string_view key,
                                      std::uint16_t fallback) {
  const toml::node* node = root.get(key);
  if (node == nullptr) return fallback;
  const toml::value<std::int64_t>* value = node->as_integer();
  if (value == nullptr) return std::nullopt;
  const std::int64_t v = value->get();
  if (v < 0 || v > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(v);
}

}  // namespace

LayoutConfig LayoutConfig::parse(std::string_view text) {
  try {
    const toml::table root = toml::parse(text);
    const auto left = read_pct(root, "left_pct", layout::DEFAULT_LEFT_PCT);
    const auto matches = read_pct(root, "matches_pct", layout::DEFAULT_MATCHES_PCT);
    if (!left || !matches) return {};
    return {layout::clamp_pct(*left), layout::clamp_pct(*matches)};
  } catch (const std::exception&) {
    // toml::parse_error and anything else the reader throws: not accepted.
    return {};
  }
}

std::string LayoutConfig::to_toml() const {
  return "# quillmoor layout, written automatically. Safe to delete.\nleft_pct = " +
         std::to_string(layout::clamp_pct(left_pct)) +
         "\nmatches_pct = " + std::to_string(layout::clamp_pct(matches_pct)) + "\n";
}

}  // namespace qm
