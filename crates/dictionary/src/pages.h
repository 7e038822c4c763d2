// Asking the system for the pages of a large buffer before it is filled.
#pragma once

#include <cstddef>

namespace qm::detail {

// A buffer of size bytes at data is about to be written from its start: its
// first populate bytes are mapped in one call rather than a fault a page,
// and with huge, huge pages are asked for over its 2 MiB-aligned part (for
// a buffer filled to its end: a huge page is resident whole). Both are
// hints; when refused, the pages come on first touch as usual.
void prepare_pages(void* data, std::size_t size, std::size_t populate, bool huge);

}  // namespace qm::detail
