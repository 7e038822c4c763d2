/*
 * Splits one byte string into four data files and query text, and joins such parts back into one
 * string. Input that runs out early gives shortened or empty files, not an error.
 */
#include "dataset_input.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>

#include "base/bytes.h"

namespace qm::fuzz {

namespace {

constexpr std::size_t FILES = 4;

}  // namespace

DatasetInput split_dataset_input(std::span<const std::uint8_t> input) {
  std::array<std::size_t, FILES> lengths{};
  std::size_t at = 0;
  for (std::size_t& len : lengths) {
    // With fewer than two bytes left the length is 0: a 3-byte input yields one length, and its
    // odd byte is skipped.
    len = at + 2 <= input.size() ? load_le_u16(input.data() + at) : 0;
    at = std::min(at + 2, input.size());
  }
  std::array<std::span<const std::uint8_t>, FILES> files;
  for (std::size_t i = 0; i < FILES; ++i) {
    // at never passes the input's end, so the subtraction cannot wrap.
    files[i] = input.subspan(at, std::min(lengths[i], input.size() - at));
    at += files[i].size();
  }
  const std::span<const std::uint8_t> rest = input.subspan(at);
  return {{files[0], files[1], files[2], files[3]}, as_text(rest)};
}

std::vector<std::uint8_t> join_dataset_input(const DataFileBytes& files, std::string_view queries) {
  const std::array<const std::vector<std::uint8_t>*, FILES> parts{&files.glosses_fst, &files.glosses_bin,
                                                                  &files.inflections_fst, &files.multi_bin};
  std::vector<std::uint8_t> out;
  for (const auto* part : parts) {
    // A size of 65536 would be cast to 0, and the split would then give that file's bytes to the
    // parts after it.
    if (part->size() > 0xFFFF) throw std::length_error("data file too long for a dataset input");
    put_le_u16(out, static_cast<std::uint16_t>(part->size()));
  }
  for (const auto* part : parts) out.insert(out.end(), part->begin(), part->end());
  put_text(out, queries);
  return out;
}

}  // namespace qm::fuzz
