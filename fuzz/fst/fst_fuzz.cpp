// Opens arbitrary bytes as an FST map; when they open, looks keys up and runs
// the all-keys stream and prefix streams over them. A stream may never give a
// key outside its prefix. Streams are cut off after a bounded number of keys:
// a small corrupt map can describe exponentially many.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fst/fst.h"
#include "fst/stream.h"

namespace {

constexpr std::size_t MAX_KEYS = 2048;
constexpr std::size_t MAX_PROBED = 16;

// Every key the stream gives, up to MAX_KEYS; each must begin with prefix.
std::vector<std::string> drain(qm::fst::FstStream stream, std::string_view prefix) {
  std::vector<std::string> keys;
  while (keys.size() < MAX_KEYS) {
    const auto item = stream.next();
    if (!item) break;
    if (!item->first.starts_with(prefix)) std::abort();
    keys.emplace_back(item->first);
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto fst = qm::fst::Fst::open(qm::fst::Bytes(data, size));
  if (!fst) {
    if (fst.error().message() != "FST error") std::abort();
    return 0;
  }
  for (const std::string_view key : {"", "a", "t", "\xff", "talo", "ab"}) (void)fst->get(key);

  const std::vector<std::string> keys = drain(qm::fst::FstStream::all(fst->view()), "");
  std::vector<std::string> prefixes{"", "\xff"};
  for (std::size_t i = 0; i < keys.size() && i < MAX_PROBED; ++i) {
    const std::string& key = keys[i * keys.size() / MAX_PROBED % keys.size()];
    (void)fst->get(key);
    (void)fst->get(key + '\0');
    prefixes.push_back(key.substr(0, key.size() / 2));
    prefixes.push_back(key);
    prefixes.push_back(key + '\xff');
  }
  for (const std::string& prefix : prefixes) {
    (void)drain(qm::fst::FstStream::prefixed(fst->view(), prefix), prefix);
  }
  return 0;
}
