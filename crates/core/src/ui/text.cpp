/*
 * Measures text in display cells, not bytes, by summing the widths for_each_char gives, so control
 * characters add nothing; a Line sums or joins its spans in order.
 */
#include "core/ui/text.h"

#include "chars.h"

namespace qm::ui {

std::size_t display_width(std::string_view text) {
  std::size_t width = 0;
  detail::for_each_char(text, [&](const detail::Char& c) {
    width += static_cast<std::size_t>(c.width);
    return true;
  });
  return width;
}

std::size_t Line::width() const {
  std::size_t width = 0;
  for (const auto& span : spans) width += span.width();
  return width;
}

std::string Line::text() const {
  std::string out;
  for (const auto& span : spans) out += span.text;
  return out;
}

}  // namespace qm::ui
