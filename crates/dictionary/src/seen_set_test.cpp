#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dictionary/seen_set.h"

namespace qm {
namespace {

// Every length takes its own path through the hash (the 16-byte blocks, the
// overlapping loads of the rest); none may lose bytes or collide on such
// near-identical strings, and a view hashes as its string does.
TEST(StringHashTest, NearIdenticalStringsHashApart) {
  const StringHash hash;
  std::set<std::string> strings;
  std::string base(40, 'a');
  for (std::size_t n = 0; n <= base.size(); ++n) {
    for (std::size_t at = 0; at < n; ++at) {
      std::string s = base.substr(0, n);
      s[at] = 'b';
      strings.insert(s);
      EXPECT_EQ(hash(s), hash(std::string_view(s)));
    }
    strings.insert(base.substr(0, n));
  }
  for (char c = ' '; c <= '~'; ++c) {
    for (char d = ' '; d <= '~'; ++d) {
      strings.insert(std::string{c, d});
    }
  }
  std::set<std::size_t> hashes;
  for (const std::string& s : strings) hashes.insert(hash(s));
  EXPECT_EQ(hashes.size(), strings.size());
}

}  // namespace
}  // namespace qm
