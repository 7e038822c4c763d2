// Reads arbitrary bytes both as a whole glosses.bin and as one gloss record.
// When the header reads and its body decompresses to the declared size, the
// records at the body's first offsets are read with the file's own names.
#include <zstd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "format/glosses_bin.h"

namespace {

constexpr std::uint32_t MAX_PLAIN = 1u << 20;
constexpr std::size_t MAX_RECORD_STARTS = 64;

const std::array<std::string, 3> NAMES{"noun", "verb", "adjective"};
constexpr std::array<std::string_view, 2> NAME_VIEWS{"noun", "verb"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  (void)qm::parse_gloss_record(bytes, std::span<const std::string>(NAMES));
  (void)qm::parse_gloss_record(bytes, std::span<const std::string_view>(NAME_VIEWS));

  const auto header = qm::parse_glosses_header(bytes);
  if (!header || header->plain_size > MAX_PLAIN) return 0;
  std::vector<std::uint8_t> body(header->plain_size);
  const std::size_t n = ZSTD_decompress(body.data(), body.size(), header->compressed.data(),
                                        header->compressed.size());
  if (ZSTD_isError(n) || n != body.size()) return 0;
  const std::span<const std::string_view> names(header->pos_names);
  for (std::size_t at = 0; at < body.size() && at < MAX_RECORD_STARTS; ++at) {
    (void)qm::parse_gloss_record(std::span<const std::uint8_t>(body).subspan(at), names);
  }
  return 0;
}
