/*
 * Opens a map by reading its header from the front and its footer from the back, without decoding
 * a node. Failures come back as FstError values. The opened Fst borrows the bytes, which must
 * outlive it, and lookups go through a view.
 */
#include <algorithm>
#include <limits>

#include "fst/fst.h"
#include "fst/node.h"

namespace qm::fst {

FstError FstError::bad_version(std::uint64_t got_version) {
  return FstError{.kind = Kind::BadVersion, .expected = FST_VERSION, .got = got_version};
}

FstError FstError::malformed(std::uint32_t file_size) {
  return FstError{.kind = Kind::Malformed, .size = file_size};
}

std::expected<Fst, FstError> Fst::open(Bytes bytes) {
  const std::size_t len = bytes.size();
  // A file of 4 GiB or more cannot be addressed; report its size saturated.
  const auto size = static_cast<std::uint32_t>(
      std::min<std::size_t>(len, std::numeric_limits<std::uint32_t>::max()));
  // Checked first, so that the reads below stay in range.
  if (len < MIN_FST_LEN) return std::unexpected(FstError::malformed(size));

  Fst fst;
  fst.version = read_le_u64(bytes.subspan(0, 8));
  if (fst.version < 1 || fst.version > FST_VERSION) {
    return std::unexpected(FstError::bad_version(fst.version));
  }
  fst.file_type = read_le_u64(bytes.subspan(8, 8));

  std::size_t end = len;
  if (fst.version == 3) {
    // The checksum is only kept, not compared with the data.
    fst.checksum = static_cast<std::uint32_t>(read_le_uint(bytes.subspan(len - 4, 4), 4));
    end = len - 4;
  }
  const auto root = address_from_u64(read_le_u64(bytes.subspan(end - 8, 8)));
  const auto count = address_from_u64(read_le_u64(bytes.subspan(end - 16, 8)));
  if (!root || !count) return std::unexpected(FstError::malformed(size));
  // Root 0 is the leaf, so no node is stored and the file must have the minimum length.
  if (*root == LEAF_ADDRESS && !(fst.version == 3 && len == MIN_FST_LEN)) {
    return std::unexpected(FstError::malformed(size));
  }
  fst.root_address = *root;
  fst.key_count = *count;
  fst.data = bytes;
  return fst;
}

FstView Fst::view() const { return FstView(*this); }

std::optional<std::uint64_t> Fst::get(std::string_view key) const { return view().get(key); }

}  // namespace qm::fst
