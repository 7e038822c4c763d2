// Room for large buffers that are written from their start once, at load:
// placed and prepared so that the system maps them in few steps rather than
// a fault a page.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <type_traits>

namespace qm {

// Maps the whole pages among the first size bytes from data at once, for a
// buffer about to be written: one call rather than a fault a page. A hint.
void populate_pages(void* data, std::size_t size) noexcept;

namespace detail {

struct FreePages {
  void operator()(void* p) const noexcept { std::free(p); }
};

// At least size bytes, uninitialised, or null; size becomes the room had.
void* allocate_pages(std::size_t& size, std::size_t populate) noexcept;

}  // namespace detail

template <class T>
using Pages = std::unique_ptr<T[], detail::FreePages>;

// Room for at least count values of T, uninitialised, or null when it cannot
// be had; count becomes the room had. Room of 2 MiB or more is placed on a
// 2 MiB boundary and rounded up to whole 2 MiB, so that the system can back
// it with huge pages, and is asked for them; its first `populate` values are
// mapped at once. Both are hints: where refused, pages come on first touch.
template <class T>
Pages<T> allocate_pages(std::size_t& count, std::size_t populate) {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  if (count > SIZE_MAX / sizeof(T)) return nullptr;
  std::size_t size = count * sizeof(T);
  Pages<T> pages(static_cast<T*>(detail::allocate_pages(size, std::min(populate, count) * sizeof(T))));
  if (pages) count = size / sizeof(T);
  return pages;
}

}  // namespace qm
