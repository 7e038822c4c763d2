// The readers of lookups and streams against Node's: at every address of
// intact and damaged maps they accept the same nodes and transitions and give
// the same results, and they never read outside the bytes (the copies are of
// exactly the right size, so that the sanitizer sees a read past the end;
// nodes near the end take the byte-by-byte reads).
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "fst/builder.h"
#include "path_read.h"

namespace qm::fst {
namespace {

std::vector<std::uint8_t> sample_map() {
  std::vector<std::string> keys;
  for (int i = 0; i < 300; ++i) {
    std::string k = std::string("k").append(std::to_string(i * 7919 % 1000));
    if (i % 4 == 0) k += "\xC3\xB6";
    if (i % 9 == 0) k += std::string(12, static_cast<char>('a' + i % 26));
    keys.push_back(k);
  }
  // Nodes of 40 and of 256 transitions (indexed from version 2 on).
  for (int b = 0; b < 256; ++b) keys.push_back(std::string("z").append(1, static_cast<char>(b)));
  for (int b = 0; b < 40; ++b) keys.push_back(std::string("y").append(1, static_cast<char>('0' + b)));
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  FstBuilder builder;
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_TRUE(builder.insert(keys[i], i * 0x10001 % 70000));
  return builder.finish();
}

void expect_same_reads(Bytes file, std::uint64_t version) {
  const detail::MapBytes m{file.data(), file.size(), version};
  for (std::uint32_t a = 0; a < file.size(); ++a) {
    SCOPED_TRACE(testing::Message() << "version " << version << ", address " << a);
    const auto node = Node::decode(version, a, file);
    PathNode p;
    std::uint64_t final_output = 12345;
    ASSERT_EQ(detail::decode_path(p, final_output, m, a), node.has_value());
    Transition one;
    const auto one_read = detail::one_transition(m, a, one);
    if (!node) {
      if (a != 0 && (a >= file.size() || (file[a] & 0x80) != 0)) {
        EXPECT_EQ(one_read, detail::OneTransition::Unreadable);
      }
      continue;
    }
    EXPECT_EQ(p.kind, node->kind);
    EXPECT_EQ(p.ntrans, node->ntrans);
    EXPECT_EQ(p.end, node->end);
    EXPECT_EQ(p.is_final, node->is_final);
    EXPECT_EQ(final_output, node->final_output);
    for (std::uint32_t i = 0; i < node->ntrans; ++i) {
      const auto t = node->transition(i);
      Transition pt;
      ASSERT_EQ(detail::path_transition(p, i, m, pt), t.has_value()) << i;
      if (t) {
        EXPECT_EQ(pt, *t) << i;
      }
    }
    if (node->kind == NodeKind::Chained || node->kind == NodeKind::Single) {
      const auto t = node->transition(0);
      ASSERT_EQ(one_read, t ? detail::OneTransition::Read : detail::OneTransition::Unreadable);
      if (t) {
        EXPECT_EQ(one, *t);
      }
    } else {
      EXPECT_EQ(one_read, detail::OneTransition::NotOne);
    }
    for (unsigned b = 0; b < 256; ++b) {
      const auto i = node->find_transition(static_cast<std::uint8_t>(b));
      const auto want = i ? node->transition(*i) : std::nullopt;
      Transition followed;
      ASSERT_EQ(detail::follow_transition(m, a, static_cast<std::uint8_t>(b), followed), want.has_value()) << b;
      if (want) {
        EXPECT_EQ(followed, *want) << b;
      }
    }
  }
}

TEST(FstPathRead, SameAsNodeReadsOnIntactAndDamagedMaps) {
  const std::vector<std::uint8_t> good = sample_map();
  std::mt19937_64 rng(11);
  for (int round = 0; round < 24; ++round) {
    std::vector<std::uint8_t> bytes = good;
    if (round > 0) {
      for (int k = 1 + static_cast<int>(rng() % 8); k > 0; --k) bytes[rng() % bytes.size()] = rng();
    }
    if (round % 3 == 2) bytes.resize(bytes.size() - 1 - rng() % 200);  // nodes at the very end
    const std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), exact.get());
    for (const std::uint64_t version : {1, 2, 3}) {
      expect_same_reads(Bytes(exact.get(), bytes.size()), version);
      if (HasFatalFailure() || HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace qm::fst
