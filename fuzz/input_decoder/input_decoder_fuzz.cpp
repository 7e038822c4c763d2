// Feeds arbitrary bytes to the terminal input decoder, whole and in pieces.
// The first byte picks the piece lengths. Cutting the input anywhere must not
// change the events: what a piece leaves unfinished is completed by the next.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "input/decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned pattern = data[0];
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::vector<qm::term::Event> whole = qm::term::decode(input);

  qm::term::Decoder decoder;
  std::vector<qm::term::Event> pieces;
  std::size_t at = 0;
  for (unsigned k = 0; at < input.size(); ++k) {
    // Lengths 1..8, varying along the input by the pattern's bits.
    const std::size_t len = 1 + ((pattern >> (k % 6)) & 7);
    for (auto& e : decoder.feed(input.substr(at, len))) pieces.push_back(std::move(e));
    at += len;
  }
  for (auto& e : decoder.flush()) pieces.push_back(std::move(e));
  if (decoder.has_pending()) __builtin_trap();
  if (pieces != whole) __builtin_trap();
  for (const auto& e : whole) (void)qm::term::describe(e);
  return 0;
}
