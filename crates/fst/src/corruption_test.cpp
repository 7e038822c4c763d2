// Damaged maps: whatever bytes a map holds, lookups and streams find nothing
// where they cannot read, stop, and never read outside the bytes.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "base/bytes.h"
#include "fst/builder.h"
#include "fst/stream.h"
#include "test_files.h"

namespace qm::fst {
namespace {

// 7919 shares no factor with 1000, so the 400 numbers after w are all different. The suffixes add
// non-ASCII bytes and long runs of one letter.
std::vector<std::string> sample_keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < 400; ++i) {
    std::string k = std::string("w").append(std::to_string(i * 7919 % 1000));
    if (i % 3 == 0) k += "\xC3\xA4x";
    if (i % 5 == 0) k += std::string(20, static_cast<char>('a' + i % 26));
    keys.push_back(k);
  }
  // Gives the node after z all 256 transitions, the largest count a node can have.
  for (int b = 0; b < 256; ++b) keys.push_back(std::string("z").append(1, static_cast<char>(b)));
  keys.push_back("");
  // The builder refuses keys that are out of order or repeated.
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

// Uses every operation on the map; a stream must end within a bound.
void exercise(Bytes bytes, const std::vector<std::string>& keys) {
  const auto fst = Fst::open(bytes);
  if (!fst) return;
  // The results are dropped, since a damaged map may answer anything; what counts is that each
  // call returns.
  for (std::size_t i = 0; i < keys.size(); i += 7) (void)fst->get(keys[i]);
  for (auto s : {FstStream::all(fst->view()), FstStream::prefixed(fst->view(), "w1"),
                 FstStream::prefixed(fst->view(), "z")}) {
    // The sample has 657 keys; the bound is far above that because damage may make paths lead to
    // more keys than were inserted.
    std::size_t n = 0;
    while (s.next()) ASSERT_LT(++n, 100000u);
    // A stream that has finished must stay finished.
    EXPECT_EQ(s.next(), std::nullopt);
  }
}

TEST(FstCorruption, MutatedMapsNeverMisbehave) {
  const auto keys = sample_keys();
  FstBuilder b;
  for (std::size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(b.insert(keys[i], i * 1000003));
  const std::vector<std::uint8_t> good = b.finish();
  std::mt19937_64 rng(7);
  for (int round = 0; round < 3000; ++round) {
    // Each round starts from the intact file, so damage does not add up.
    std::vector<std::uint8_t> bad = good;
    test::damage(bad, round, rng);
    // The temporary copy lives until exercise() returns, as long as the map and its streams borrow
    // the bytes.
    exercise(test::ExactCopy(bad).bytes(), keys);
  }
}

TEST(FstCorruption, RootAddressAnywhere) {
  const auto keys = sample_keys();
  FstBuilder b;
  for (std::size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(b.insert(keys[i], i));
  std::vector<std::uint8_t> file = b.finish();
  // The file ends with the root address in 8 bytes and the checksum in 4. Storing only the low 4
  // bytes is enough, as the builder's addresses fit in 32 bits.
  const std::size_t root_at = file.size() - 12;
  for (std::uint32_t root = 1; root < file.size() + 10; root += 3) {
    store_le_u32(file.data() + root_at, root);
    exercise(file, keys);
  }
}

}  // namespace
}  // namespace qm::fst
