/*
 * Checks that for_each_char gives the same answers on its quick paths as utf8proc would, and that
 * broken UTF-8 is replaced byte by byte. A change to the quick ranges in chars.h needs the same
 * change in the list built here.
 */
#include "chars.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::ui::detail {
namespace {

std::string utf8(char32_t c) {
  utf8proc_uint8_t buf[4];
  const auto n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(c), buf);
  return std::string(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
}

// ASCII, U+00C0..U+00FF and the box-drawing block skip utf8proc; their widths and control flags must
// be what utf8proc gives.
TEST(ForEachChar, QuickCharactersAgreeWithUtf8proc) {
  std::vector<char32_t> quick;
  for (char32_t c = 0; c < 0x80; ++c) quick.push_back(c);
  for (char32_t c = 0xC0; c <= 0xFF; ++c) quick.push_back(c);
  for (char32_t c = 0x2500; c <= 0x257F; ++c) quick.push_back(c);
  for (const char32_t c : quick) {
    // The second character shows that the walk moved on by exactly the bytes of the first.
    const std::string text = utf8(c) + "\xE4\xB8\xAD";  // followed by a wide character
    std::vector<Char> got;
    for_each_char(text, [&](const Char& ch) {
      got.push_back(ch);
      return true;
    });
    ASSERT_EQ(got.size(), 2u) << static_cast<unsigned>(c);
    const bool control = utf8proc_category(static_cast<utf8proc_int32_t>(c)) == UTF8PROC_CATEGORY_CC;
    EXPECT_EQ(got[0].bytes, utf8(c)) << static_cast<unsigned>(c);
    EXPECT_EQ(got[0].control, control) << static_cast<unsigned>(c);
    // Control characters are expected at 0 without asking utf8proc_charwidth, as for_each_char
    // sets that width itself.
    EXPECT_EQ(got[0].width, control ? 0 : utf8proc_charwidth(static_cast<utf8proc_int32_t>(c)))
        << static_cast<unsigned>(c);
    EXPECT_EQ(got[1].width, 2);
  }
}

TEST(ForEachChar, BrokenBytesAfterTheLeadOfALatinOneLetter) {
  std::vector<Char> got;
  // The lead byte is replaced alone, so the "a" after it is read again as itself; the last lead
  // byte meets the end of the text.
  for_each_char("\xC3" "a\xC3", [&](const Char& ch) {
    got.push_back(ch);
    return true;
  });
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].bytes, "\xEF\xBF\xBD");
  EXPECT_EQ(got[1].bytes, "a");
  EXPECT_EQ(got[2].bytes, "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace qm::ui::detail
