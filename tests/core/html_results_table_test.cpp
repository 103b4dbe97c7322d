#include "core/html_results_table.h"

#include <gtest/gtest.h>

#include "core/text_utils.h"

class HtmlResultsTableTest : public ::testing::Test {
 protected:
  TImportReport report;
};

TEST_F(HtmlResultsTableTest, HeadersSpanAndSkipSideLabels) {
  int rows = HtmlTableToGrid(
      "<table><tr><th>Pair</th><th>Names</th><th>N-S</th><th colspan=\"3\">Contract</th><th>Score</th></tr>"
      "<tr><td>1</td><td>Ann - Bob</td><td>4&spades; N</td><td>N</td><td>=</td><td>&minus;420</td></tr>"
      "</table><table><tr><td>ignored</td></tr></table>",
      report);
  EXPECT_EQ(rows, 1);
  const char* headers[] = {"Pair", "Names", "Contract", "Declarer", "Result", "Score"};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(ScoreHeaders[c], headers[c]) << c;
  EXPECT_EQ(ScoreCells[0][2], "4S N");
  EXPECT_EQ(ScoreCells[0][5], "-420");
  EXPECT_TRUE(ScoreCells[1][0].empty());
}

TEST_F(HtmlResultsTableTest, CellTextIsCleaned) {
  HtmlTableToGrid("<TABLE><TR><TD><b>Jane</b>\r\n   <span style=\"color: red\">Doe</span></TD>"
                  "<td COLSPAN=12>x</td></TR>", report);
  EXPECT_EQ(ScoreCells[0][0], "Jane Doe");
  EXPECT_EQ(ScoreCells[0][1], "x");
}

// The names and headers of a traveller as the page shows them: its references read once its tags
// are gone, so that a "<" written as one stays.
TEST_F(HtmlResultsTableTest, CellsReadTheirCharacterReferences) {
  HtmlTableToGrid("<table><tr><th>Pair</th><th>Gew&auml;hlt</th></tr><tr><td>Ann M&uuml;ller - Pat O&#146;Brien</td>"
                  "<td>&lt;b&gt; &amp; Caf&eacute</td></tr></table>",
                  report);
  EXPECT_EQ(ScoreHeaders[1], "Gew\xC3\xA4hlt");
  EXPECT_EQ(ScoreCells[0][0], "Ann M\xC3\xBCller - Pat O\xE2\x80\x99" "Brien");
  EXPECT_EQ(ScoreCells[0][1], "<b> & Caf\xC3\xA9");
}

TEST_F(HtmlResultsTableTest, HeaderEndedRowIsOverwritten) {
  int rows = HtmlTableToGrid("<table><tr><td>a</td><th>h</th></tr><tr><td>b</td></tr>", report);
  EXPECT_EQ(rows, 1);  // the text ends before the table's end tag
  EXPECT_EQ(ScoreCells[0][0], "b");
  EXPECT_EQ(HtmlTableToGrid("no table here", report), 0);
  EXPECT_TRUE(ScoreHeaders[0].empty());
}

TEST_F(HtmlResultsTableTest, CellsBeyondTheGridAreRefused) {
  std::string html = "<table>";
  for (int r = 0; r < 52; ++r) html += "<tr><td>" + std::to_string(r) + "</td></tr>";
  html += "<tr>";
  for (int c = 0; c < 17; ++c) html += "<td>c</td>";
  html += "</tr></table>";
  EXPECT_EQ(HtmlTableToGrid(html, report), 53);
  EXPECT_EQ(ScoreCells[49][0], "49");
  EXPECT_TRUE(ScoreCells[50][0].empty());
  // rows 50 and 51, then every cell of row 52: counted in one note, not a message for each
  EXPECT_EQ(report.Notes, (std::vector<std::pair<std::string, int>>{{"Too many cols or rows", 19}}));
}

TEST_F(HtmlResultsTableTest, WideHeaderStaysInsideTheHeaders) {
  std::string html = "<table><tr>";
  for (int c = 0; c < 15; ++c) html += "<th>h" + std::to_string(c) + "</th>";
  html += "<th colspan=3>Contract</th><th colspan=x>y</th></tr></table>";
  HtmlTableToGrid(html, report);
  EXPECT_EQ(ScoreHeaders[15], "Contract");
}

// Tags out, line breaks and runs of blanks one blank, trimmed; a "<" that no ">" follows stays
// with all after it.
TEST_F(HtmlResultsTableTest, CleanCellTextCases) {
  const std::pair<std::string, std::string> cases[] = {
      {"<b>Jane</b>\r\n   Doe ", "Jane Doe"},
      {"a <i>  </i> b", "a b"},
      {"x<y <b>z</b>", "xz"},
      {"1 < 2  and\n3", "1 < 2 and 3"},
      {"<br><br>", ""},
      {"a\t\tb", "a\t\tb"},
  };
  for (const auto& [html, text] : cases) EXPECT_EQ(CleanCellText(html), text) << html;
  // A cell of many tags and blanks, and one of many "<" without an end.
  std::string tags, opens;
  for (int n = 0; n < 100000; ++n) tags += "<b>Ann</b>   \n";
  EXPECT_EQ(CleanCellText(tags).size(), 100000u * 4 - 1);
  for (int n = 0; n < 100000; ++n) opens += "< ";
  EXPECT_EQ(CleanCellText(opens), std::string(TrimControls(opens)));
}
