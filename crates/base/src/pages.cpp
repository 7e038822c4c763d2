/*
 * Allocates large buffers aligned for 2 MiB huge pages and can fault pages in ahead of use; both
 * kernel hints are best effort, their results ignored.
 */
#include "base/pages.h"

#include <algorithm>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace qm {

namespace {

constexpr std::size_t HUGE_PAGE = std::size_t{1} << 21;
constexpr std::size_t PAGE = 4096;

}  // namespace

void populate_pages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t size) noexcept {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  // Only whole pages inside the range count: begin 4000 and size 10000 give 4096 to 12288.
  const std::uintptr_t first = (begin + PAGE - 1) & ~(PAGE - 1);
  const std::uintptr_t last = (begin + size) & ~(PAGE - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#endif
}

namespace detail {

// Raises size to what was really allocated, 3 MiB becoming 4 MiB; smaller requests and failures
// leave it unchanged.
void* allocate_pages(std::size_t& size, std::size_t populate) noexcept {
  void* p = nullptr;
  if (size < HUGE_PAGE) {
    p = std::malloc(size == 0 ? 1 : size);
  } else if (size <= SIZE_MAX - HUGE_PAGE) {
    const std::size_t rounded = (size + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
    p = std::aligned_alloc(HUGE_PAGE, rounded);
    if (p != nullptr) {
      size = rounded;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
      madvise(p, rounded, MADV_HUGEPAGE);
#endif
    }
  }
  if (p != nullptr && populate > 0) populate_pages(p, std::min(populate, size));
  return p;
}

}  // namespace detail

}  // namespace qm
