/*
 * Checks the order of an error's context chain, the exact text of its report, and the conversion
 * of exceptions to error values. The report tests list a chain outermost first and let build()
 * assemble it through context(), so they depend on that order as well.
 */
#include "base/error.h"

#include <gtest/gtest.h>

#include <new>

namespace qm {
namespace {

TEST(ErrorTest, ContextPutsTheNewMessageOutermost) {
  const Error inner("truncated header");
  // inner is an lvalue, so this picks the copying overload, and inner must still hold its single
  // message afterwards. The temporaries below take the moving one.
  const Error outer = inner.context("parsing glosses.bin header");
  EXPECT_EQ(outer.message(), "parsing glosses.bin header");
  EXPECT_EQ(outer.chain(), (std::vector<std::string>{"parsing glosses.bin header", "truncated header"}));
  EXPECT_EQ(inner.chain(), std::vector<std::string>{"truncated header"});
  const Error moved = Error("c").context("b").context("a");
  EXPECT_EQ(moved.chain(), (std::vector<std::string>{"a", "b", "c"}));
}

struct ReportCase {
  const char* name;
  std::vector<std::string> chain;  // outermost first
  std::string report;
};

// Starts from the innermost message and wraps outwards: for {"A", "B", "C"} it makes C, then adds
// B, then A. The chain must not be empty, since back() needs an element.
Error build(const std::vector<std::string>& chain) {
  Error e(chain.back());
  for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) e = std::move(e).context(*it);
  return e;
}

TEST(ErrorTest, Report) {
  const std::vector<ReportCase> cases = {
      {"no cause", {"A"}, "Error: A\n"},
      {"one cause", {"A", "B"}, "Error: A\n\nCaused by:\n    B\n"},
      {"two causes", {"A", "B", "C"}, "Error: A\n\nCaused by:\n    0: B\n    1: C\n"},
      {"three causes",
       {"parsing glosses.bin header", "bad utf8 in pos table", "invalid utf-8 sequence of 1 bytes from index 0", "x"},
       "Error: parsing glosses.bin header\n\nCaused by:\n"
       "    0: bad utf8 in pos table\n"
       "    1: invalid utf-8 sequence of 1 bytes from index 0\n"
       "    2: x\n"},
      {"multi-line single cause", {"A", "B1\nB2\nB3"}, "Error: A\n\nCaused by:\n    B1\n    B2\n    B3\n"},
      {"multi-line numbered causes",
       {"A", "B1\nB2", "C"},
       "Error: A\n\nCaused by:\n    0: B1\n       B2\n    1: C\n"},
      {"line breaks in the outermost message stay as they are", {"A1\nA2", "B"}, "Error: A1\nA2\n\nCaused by:\n    B\n"},
      {"empty messages", {"", ""}, "Error: \n\nCaused by:\n    \n"},
  };
  for (const ReportCase& c : cases) {
    EXPECT_EQ(build(c.chain).report(), c.report) << c.name;
  }
}

TEST(ErrorTest, ReportNumbersRightAlignedInFiveColumns) {
  std::vector<std::string> chain = {"top"};
  // Eleven causes, numbered 0 to 10, are the fewest that reach a two-digit number.
  for (int i = 0; i < 11; ++i) chain.push_back(std::string(1, 'm').append(std::to_string(i)));
  const std::string report = build(chain).report();
  // 9 gets four spaces and 10 gets three, so the colons line up.
  EXPECT_NE(report.find("\n    9: m9\n   10: m10\n"), std::string::npos) << report;
}

TEST(ErrorTest, CatchExceptionsTurnsAThrowIntoAnErrorValue) {
  EXPECT_EQ(catch_exceptions([]() -> Result<int> { return 7; }), 7);
  // An error that is returned, not thrown, passes through unchanged.
  EXPECT_EQ(catch_exceptions([]() -> Result<int> { return fail("plain"); }).error().message(), "plain");
  // The expected text is what() of the standard library in use; the standard does not fix its
  // wording.
  EXPECT_EQ(catch_exceptions([]() -> Result<void> { throw std::bad_alloc(); }).error().message(), "std::bad_alloc");
  // An int has no what(), so it reaches the catch-all handler and its fixed message.
  EXPECT_EQ(catch_exceptions([]() -> Result<void> { throw 1; }).error().message(), "unknown exception");
}

}  // namespace
}  // namespace qm
