#include "view/titles.h"

#include "base/utf8.h"

namespace qm::view {

namespace {

template <typename Title>
std::string_view pick(std::span<const Title> titles, std::uint16_t width) {
  if (titles.empty()) return {};
  for (const Title& title : titles) {
    if (title_fits(utf8::count_scalars(title), width)) return title;
  }
  return titles.back();
}

template <typename Title>
std::string_view pick_hinted(std::span<const Title> titles, bool show_hint, std::uint16_t width) {
  if (!show_hint && !titles.empty()) titles = titles.subspan(1);
  return pick(titles, width);
}

}  // namespace

bool title_fits(std::size_t length, std::uint16_t width) {
  // Summed in a wide type: a 16-bit sum would wrap for lengths of 65534 and
  // more and let such a title "fit" a narrow pane.
  return length + TITLE_MARGIN <= width;
}

std::string_view pick_title(std::span<const std::string_view> titles, std::uint16_t width) {
  return pick(titles, width);
}

std::string_view pick_title(std::span<const std::string> titles, std::uint16_t width) {
  return pick(titles, width);
}

std::string_view pick_hinted_title(std::span<const std::string_view> titles, bool show_hint,
                                   std::uint16_t width) {
  return pick_hinted(titles, show_hint, width);
}

std::string_view pick_hinted_title(std::span<const std::string> titles, bool show_hint,
                                   std::uint16_t width) {
  return pick_hinted(titles, show_hint, width);
}

}  // namespace qm::view
