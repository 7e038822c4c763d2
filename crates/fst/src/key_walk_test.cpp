#include "fst/key_walk.h"

#include <gtest/gtest.h>

#include <string>

#include "fst/builder.h"

namespace qm::fst {
namespace {

// Fed piece by piece, the walk has at every point the value that an exact
// lookup of the bytes so far gives, and stays dead once they lead nowhere.
TEST(KeyWalk, ValueAtEveryPointIsTheLookupOfTheBytesSoFar) {
  FstBuilder b;
  for (const auto& [key, value] : {std::pair{"iso", 1}, {"iso talo", 2}, {"isot", 3}, {"talo", 4}}) {
    ASSERT_TRUE(b.insert(key, static_cast<std::uint64_t>(value)));
  }
  const auto file = b.finish();
  const auto fst = Fst::open(file);
  ASSERT_TRUE(fst.has_value());

  KeyWalk walk(*fst);
  std::string fed;
  for (const std::string_view piece : {"", "i", "so", " ", "talo", " ", "x", "y"}) {
    walk.feed(piece);
    fed += piece;
    EXPECT_EQ(walk.value(), fst->get(fed)) << fed;
  }
  EXPECT_FALSE(walk.alive());

  KeyWalk other(*fst);
  other.feed("iso ");
  EXPECT_TRUE(other.alive());
  other.feed("z");
  EXPECT_FALSE(other.alive());
  other.feed("");
  EXPECT_EQ(other.value(), std::nullopt);
}

}  // namespace
}  // namespace qm::fst
