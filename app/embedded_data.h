// The four data files compiled into the executable, read in place.
#pragma once

#include <cstdint>
#include <span>

extern "C" {
// Start and end symbols mark where each data file lies in the executable, and the functions below
// wrap each pair in a span without copying. The spans stay valid for the whole run.
extern const std::uint8_t qm_glosses_fst_start[], qm_glosses_fst_end[];
extern const std::uint8_t qm_glosses_bin_start[], qm_glosses_bin_end[];
extern const std::uint8_t qm_inflections_fst_start[], qm_inflections_fst_end[];
extern const std::uint8_t qm_inflections_multi_bin_start[], qm_inflections_multi_bin_end[];
}

namespace qm::embedded {

// end points one past the last byte, so the difference is the size. Both pointers must belong to
// the same file.
inline std::span<const std::uint8_t> bytes(const std::uint8_t* start, const std::uint8_t* end) {
  return {start, static_cast<std::size_t>(end - start)};
}
inline std::span<const std::uint8_t> glosses_fst() { return bytes(qm_glosses_fst_start, qm_glosses_fst_end); }
inline std::span<const std::uint8_t> glosses_bin() { return bytes(qm_glosses_bin_start, qm_glosses_bin_end); }
inline std::span<const std::uint8_t> inflections_fst() {
  return bytes(qm_inflections_fst_start, qm_inflections_fst_end);
}
inline std::span<const std::uint8_t> inflections_multi_bin() {
  return bytes(qm_inflections_multi_bin_start, qm_inflections_multi_bin_end);
}

}  // namespace qm::embedded
