// Breaking text into lines by a measured width, into two titles lines, and by a column count.
#include "core/text_wrap.h"

#include <gtest/gtest.h>

#include <map>

#include "core/utf8_text.h"

namespace {

// Ten pixels a character; a piece that cuts a character in two fails the test.
int TenPerChar(std::string_view piece) {
  for (size_t at = 0; at < piece.size(); at += Utf8CharSize(piece, at)) {
    const unsigned char c = static_cast<unsigned char>(piece[at]);
    EXPECT_FALSE((c & 0xC0) == 0x80 && Utf8CharSize(piece, at) == 1) << "cut character in \"" << piece << "\"";
  }
  if (!piece.empty()) {
    const unsigned char last = static_cast<unsigned char>(piece.back());
    EXPECT_TRUE(last < 0x80 || (last & 0xC0) == 0x80) << "piece ends inside a character: \"" << piece << "\"";
  }
  return int(Utf8Length(piece)) * 10;
}

struct WrapCase {
  const char* text;
  int maxWidth;
  const char* wrapped;
};

TEST(WrapToWidth, BreaksAfterBlanksAndPunctuationByWholeCharacters) {
  const WrapCase cases[] = {
      {"hello world", 50, "hello\r\nworld"},
      {"   hello", 50, "hello"},                                // leading blanks go
      {"abc-defghi", 50, "abc-\r\ndefgh\r\ni"},                  // after the dash; a long word is cut
      {"Ab(cd)ef", 60, "Ab(cd)\r\nef"},                           // after the bracket that fits
      {"one two", 200, "one two"},
      {"abc", 5, "a\r\nb\r\nc"},                                 // the first character always goes in
      {"ab\r\ncd", 200, "ab\r\ncd"},
      {"ab\n\rcd", 200, "ab\r\ncd"},                             // one break of either order
      {"ab\n\ncd", 200, "ab\r\n\r\ncd"},                         // two breaks, an empty line
      {"ab\r\n", 200, "ab\r\n"},                                 // a break at the end is kept
      {"ab   \r\n  cd", 200, "ab\r\ncd"},                        // blanks at the line ends go
      {"\xC3\xA6\xC3\xA6\xC3\xA6\xC3\xA6\xC3\xA6\xC3\xA6", 30, "\xC3\xA6\xC3\xA6\xC3\xA6\r\n\xC3\xA6\xC3\xA6\xC3\xA6"},
      {"\u2660\u2660 \u2665\u2665\u2665", 40, "\u2660\u2660\r\n\u2665\u2665\u2665"},
      {"4\u2660 by \U0001F600\U0001F600\U0001F600", 60, "4\u2660 by\r\n\U0001F600\U0001F600\U0001F600"},
      {"", 50, ""},
  };
  for (const WrapCase& c : cases)
    EXPECT_EQ(WrapToWidth(c.text, c.maxWidth, TenPerChar), c.wrapped) << "text \"" << c.text << "\" in " << c.maxWidth;
}

TEST(WrapToWidth, StrayBytesCountAsCharactersOfTheirOwn) {
  // a character cut short at the end and a lone continuation byte
  EXPECT_EQ(WrapToWidth("a\xE2\x99", 10, [](std::string_view s) { return int(s.size()) * 10; }), "a\r\n\xE2\r\n\x99");
  EXPECT_EQ(Utf8Length("\x80" "a\xE2\x99\xA0"), 3u);
}

TEST(SplitTextInTwoLines, HalvesTheMeasuredWidth) {
  const std::map<std::string, int, std::less<>> widths = {
      {"Board ", 40}, {"No ", 30}, {"Total ", 25}, {"a ", 10}, {"b ", 10}, {"c ", 60}, {"d ", 5}};
  const TTextWidth measure = [&](std::string_view word) { return widths.find(word)->second; };
  struct Case {
    const char *text, *line1, *line2;
  } cases[] = {
      {"Board No Total", "Board", "No Total"},  // 40 | 30 25
      {"a b c", "a b", "c"},
      {"c a b", "c", "a b"},  // the first word goes even when it is more than half
      {"a b d c", "a b d", "c"},
      {"Board", "Board", ""},
      {"Board  Total", "Board", "Total"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    std::string line1 = "x", line2 = "x";
    SplitTextInTwoLines(c.text, measure, line1, line2);
    EXPECT_EQ(line1, c.line1) << c.text;
    EXPECT_EQ(line2, c.line2) << c.text;
  }
}

// The name gives way, whole characters at a time, and the fixed parts stay whole.
TEST(FitName, TheNameGivesWayToTheFixedParts) {
  struct Case {
    TNamedText text;
    int maxWidth;
    const char* shown;
  } cases[] = {
      {{"West - ", "Wendy", "  [7]"}, 170, "West - Wendy  [7]"},       // fits exactly
      {{"West - ", "Wendy", "  [7]"}, 169, "West - Wen\u2026  [7]"},   // the ellipsis counts as one
      {{"West - ", "Jasper Konow", "  [11]"}, 210, "West - Jasper\u2026  [11]"},  // no blank before it
      {{"West - ", "Wendy", "  [7]"}, 10, "West - \u2026  [7]"},       // no room: the ellipsis alone
      {{"", "\u00c9mile \u00c5berg", ""}, 50, "\u00c9mil\u2026"},   // by characters, never bytes
      {{"", "Sam", ""}, 0, "\u2026"},
      {{"South", "", "  [20]"}, 10, "South  [20]"},                   // no name: nothing gives way
  };
  for (const Case& c : cases) EXPECT_EQ(FitName(c.text, c.maxWidth, TenPerChar), c.shown) << c.text.Whole();
}

TEST(WrapAtColumn, BreaksAtTheFirstBlankOrCommaFromTheColumnOn) {
  const std::string sep(1, LabelLineBreak);
  struct Case {
    std::string text;
    int column;
    bool commaOnly;
    std::string wrapped;
  } cases[] = {
      {"one two three four, five six", 10, false, "one two three " + sep + "four, five " + sep + "six"},
      {"one two three four, five six", 10, true, "one two three four," + sep + " five six"},
      {"say 'a b c d e f g' x y", 3, false, "say " + sep + "'a b c d e f g' " + sep + "x y"},
      {"say 'a b c", 3, false, "say " + sep + "'a " + sep + "b c"},  // an unpaired quote protects nothing
      {"abc" + sep + "defgh ij", 5, false, "abc" + sep + "defgh " + sep + "ij"},
      // columns count characters: four two-byte letters and a blank stand at column 5
      {"\xC3\xA6\xC3\xA6\xC3\xA6\xC3\xA6 \xC3\xA6", 6, false, "\xC3\xA6\xC3\xA6\xC3\xA6\xC3\xA6 \xC3\xA6"},
      {"\xC3\xA6\xC3\xA6\xC3\xA6\xC3\xA6 \xC3\xA6", 5, false, "\xC3\xA6\xC3\xA6\xC3\xA6\xC3\xA6 " + sep + "\xC3\xA6"},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapAtColumn(c.text, c.column, c.commaOnly), c.wrapped) << c.text;
}

}  // namespace
