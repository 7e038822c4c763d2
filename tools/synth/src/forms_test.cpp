#include "forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qm::synthetic {
namespace {

Paradigm paradigm(const std::vector<std::string>& by_rank) {
  return ranked_paradigm(by_rank, std::vector<std::string>(by_rank.size()), {1, static_cast<std::uint32_t>(by_rank.size())});
}

struct Emitted {
  std::string form;
  std::vector<std::uint32_t> ids;
  bool self;
  bool operator==(const Emitted&) const = default;
};

std::vector<Emitted> merged(const std::vector<Inflection>& inflections, std::size_t max_bytes = 90) {
  // "kaab" inflects from the stem "ka" (its dictionary ending is "ab"), so
  // its forms begin before it and before "kaa", and two of them are the
  // other headwords.
  const std::vector<std::string> headwords = {"kaa", "kaab", "kab"};
  const std::vector<Paradigm> paradigms = {paradigm({""}), paradigm({"ab", "a", "aa", "b"})};
  std::vector<Emitted> out;
  merge_forms(headwords, inflections, paradigms, max_bytes, [&](const MergedForm& f) {
    std::vector<std::uint32_t> ids(f.ids.begin(), f.ids.end());
    std::sort(ids.begin(), ids.end());
    out.push_back({std::string(f.form), ids, f.self});
  });
  return out;
}

TEST(MergeFormsTest, FormsOfAStemComeInByteOrderOnceWithEveryHeadwordThatMakesThem) {
  const Inflection own{.paradigm = 0, .count = 1};
  struct Case {
    Inflection kaab;
    std::size_t max_bytes;
    std::vector<Emitted> expected;
  };
  const std::vector<Case> cases = {
      {{.paradigm = 1, .count = 4},
       90,
       {{"kaa", {0, 1}, true}, {"kaaa", {1}, false}, {"kaab", {1}, true}, {"kab", {1, 2}, true}}},
      // Only the first three endings by rank.
      {{.paradigm = 1, .count = 3},
       90,
       {{"kaa", {0, 1}, true}, {"kaaa", {1}, false}, {"kaab", {1}, true}, {"kab", {2}, true}}},
      // Forms longer than three bytes left out.
      {{.paradigm = 1, .count = 4}, 3, {{"kaa", {0, 1}, true}, {"kab", {1, 2}, true}}},
  };
  for (const Case& c : cases) EXPECT_EQ(merged({own, c.kaab, own}, c.max_bytes), c.expected);
}

}  // namespace
}  // namespace qm::synthetic
