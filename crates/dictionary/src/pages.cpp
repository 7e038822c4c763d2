/*
 * Passes paging hints for a buffer to madvise on Linux and does nothing elsewhere. The huge-page
 * hint goes first, because pages populated before it would already be small ones.
 */
#include "pages.h"

#include <algorithm>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace qm::detail {

void prepare_pages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t size,
                   [[maybe_unused]] std::size_t populate, [[maybe_unused]] bool huge) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t huge_page = std::uintptr_t{1} << 21;
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  // Both ranges are rounded inwards, so that no page shared with neighbouring memory is touched: 3
  // MiB starting 1 MiB past a boundary leaves one huge page, from 2 to 4 MiB.
  const auto first = (begin + huge_page - 1) & ~(huge_page - 1);
  const auto last = (begin + size) & ~(huge_page - 1);
  if (huge && last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#if defined(MADV_POPULATE_WRITE)
  constexpr std::uintptr_t page = 4096;
  const auto page_first = (begin + page - 1) & ~(page - 1);
  // populate may exceed the buffer, so the smaller of the two counts.
  const auto page_last = (begin + std::min(size, populate)) & ~(page - 1);
  if (page_last > page_first) {
    madvise(reinterpret_cast<void*>(page_first), page_last - page_first, MADV_POPULATE_WRITE);
  }
#endif
#endif
}

}  // namespace qm::detail
