/*
 * Checks the built-in documents as data, along with the wrapping and title code that shows them.
 * The format test walks each body line by line and enforces its layout: a title underlined with
 * '=', headings underlined with '-', list items followed by a link line, and a limited set of
 * characters. The other tests cover the document order, wrapping at extreme widths and the choice
 * of title by pane width. An edit to a document's text can therefore fail here with no code
 * changed.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/utf8.h"
#include "view/legal.h"
#include "view/titles.h"

namespace qm::legal {
namespace {

// The newline ends a line rather than separating two, so "a\n\nb\n" gives "a", "" and "b" with no
// empty line after the last.
std::vector<std::string_view> split_lines(std::string_view body) {
  std::vector<std::string_view> lines;
  while (!body.empty()) {
    const std::size_t nl = body.find('\n');
    lines.push_back(body.substr(0, nl));
    if (nl == std::string_view::npos) break;
    body.remove_prefix(nl + 1);
  }
  return lines;
}

// False for an empty string, so a blank line is not taken for an underline.
bool all_of(std::string_view s, char c) { return !s.empty() && s.find_first_not_of(c) == s.npos; }

TEST(LegalDoc, NextCyclesInViewerOrder) {
  EXPECT_EQ(next(LegalDoc::License), LegalDoc::Privacy);
  EXPECT_EQ(next(LegalDoc::Privacy), LegalDoc::Sources);
  EXPECT_EQ(next(LegalDoc::Sources), LegalDoc::Verify);
  EXPECT_EQ(next(LegalDoc::Verify), LegalDoc::License);
  EXPECT_EQ(document(LegalDoc::Sources).short_name, "Sources");
  // Compares addresses, which shows that the result refers to the table entry itself and not to a
  // copy.
  EXPECT_EQ(&document(static_cast<LegalDoc>(200)), &DOCUMENTS[0]);
}

TEST(LegalDocuments, BodiesFollowTheDocumentFormat) {
  for (const Document& doc : DOCUMENTS) {
    SCOPED_TRACE(std::string(doc.title));
    const std::string_view body = doc.body;
    ASSERT_TRUE(utf8::is_valid(body));
    ASSERT_TRUE(body.ends_with("\n"));
    EXPECT_FALSE(body.ends_with("\n\n"));
    EXPECT_EQ(body.find_first_of("\t\r"), body.npos);
    for (std::size_t at = 0; at < body.size();) {
      // Steps by whole scalars, so a multi-byte dash is judged as one character and s.size leads
      // to the next one.
      const utf8::Scalar s = utf8::decode_or_replace(body, at);
      EXPECT_TRUE(s.value < 0x80 || s.value == U'\u2014' || s.value == U'\u2026')
          << "U+" << std::hex << static_cast<unsigned>(s.value) << " at byte " << std::dec << at;
      at += s.size;
    }

    const std::vector<std::string_view> lines = split_lines(body);
    // Fatal, because the checks below read lines[0] to lines[3].
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], doc.title);
    EXPECT_EQ(lines[1], std::string(utf8::count_scalars(doc.title), '='));
    EXPECT_EQ(lines[2], "");
    EXPECT_NE(lines[3], "");

    int headings = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string_view line = lines[i];
      SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + std::string(line));
      EXPECT_FALSE(line.ends_with(' '));
      // At 80 columns the viewer is 78 wide inside its border: every line,
      // indented or not, fits with room to spare and is never broken there.
      EXPECT_LE(utf8::count_scalars(line), 76u);
      if (i >= 2 && i + 1 < lines.size() && line.empty()) {
        // At most two blank lines in a row.
        EXPECT_FALSE(lines[i - 1].empty() && lines[i + 1].empty());
      }
      if (i > 3 && all_of(line, '-')) {
        ++headings;
        const std::string_view heading = lines[i - 1];
        EXPECT_FALSE(heading.empty() || heading.starts_with(' '));
        EXPECT_EQ(line.size(), utf8::count_scalars(heading));
        EXPECT_EQ(lines[i - 2], "");
        ASSERT_LT(i + 2, lines.size());
        EXPECT_EQ(lines[i + 1], "");
        EXPECT_NE(lines[i + 2], "");
      }
      if (i > 1) {
        EXPECT_FALSE(all_of(line, '='));
      }
      if (line.starts_with("  - ")) {
        // Each list item is followed by its link, indented by four spaces.
        ASSERT_LT(i + 1, lines.size());
        EXPECT_TRUE(lines[i + 1].starts_with("    ") && lines[i + 1][4] != ' ') << lines[i + 1];
      }
    }
    // Verify alone may have fewer than two headings. The address comparison works because document
    // returns a reference into DOCUMENTS.
    if (&doc != &document(LegalDoc::Verify)) {
      EXPECT_GE(headings, 2);
    }
  }
}

TEST(LegalDocuments, BodiesWrapToEveryWidth) {
  for (const Document& doc : DOCUMENTS) {
    for (std::uint16_t width : {0, 1, 2, 10, 40, 78, 200}) {
      const std::vector<std::string> lines = wrap(doc.body, width);
      // Wrapping may split lines but must not merge or drop them, blank ones included.
      EXPECT_GE(lines.size(), split_lines(doc.body).size());
      for (const std::string& line : lines) {
        // Width 0 is wrapped as if it were 1, so one character is the limit there.
        EXPECT_LE(utf8::count_scalars(line), width == 0 ? 1u : width);
      }
    }
  }
}

TEST(LegalTitles, VariantsFallBackAsTheFrameNarrows) {
  const Document& doc = document(LegalDoc::License);
  const auto titles = document_titles(doc);
  EXPECT_EQ(titles[0], " Quillmoor License Agreement  \u00b7  Tab: next document  \u00b7  Esc: close ");
  EXPECT_EQ(titles[1], " Quillmoor License Agreement  \u00b7  Tab  \u00b7  Esc ");
  EXPECT_EQ(titles[2], " License ");

  // The narrowest pane that still fits the title: its length plus the two corner cells.
  const auto width_of = [](const std::string& t) {
    return static_cast<std::uint16_t>(utf8::count_scalars(t) + view::TITLE_MARGIN);
  };
  EXPECT_EQ(width_of(titles[0]), 69);  // 67 characters, each dot counted once
  struct Case {
    std::uint16_t width;
    std::size_t expected;
  };
  // The first two variants are tried at their exact width and one column below it: 69 picks the
  // first, 68 and 47 the second, 46 the last. The last needs 11 columns, but is still returned at
  // 5 and 0, where nothing fits.
  for (const Case& c : std::initializer_list<Case>{{80, 0},
                                                   {width_of(titles[0]), 0},
                                                   {static_cast<std::uint16_t>(width_of(titles[0]) - 1), 1},
                                                   {width_of(titles[1]), 1},
                                                   {static_cast<std::uint16_t>(width_of(titles[1]) - 1), 2},
                                                   {width_of(titles[2]), 2},
                                                   {5, 2},
                                                   {0, 2}}) {
    EXPECT_EQ(view::pick_title(titles, c.width), titles[c.expected]) << c.width;
  }
}

}  // namespace
}  // namespace qm::legal
