// The four data files of a dataset, as bytes: borrowed, or owned.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qm {

struct DataFileViews {
  std::span<const std::uint8_t> glosses_fst;
  std::span<const std::uint8_t> glosses_bin;
  std::span<const std::uint8_t> inflections_fst;
  std::span<const std::uint8_t> multi_bin;  // inflections-multi.bin
};

struct DataFileBytes {
  std::vector<std::uint8_t> glosses_fst;
  std::vector<std::uint8_t> glosses_bin;
  std::vector<std::uint8_t> inflections_fst;
  std::vector<std::uint8_t> multi_bin;

  DataFileViews view() const { return {glosses_fst, glosses_bin, inflections_fst, multi_bin}; }
};

}  // namespace qm
