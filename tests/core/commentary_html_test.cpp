// The page of a deal's own commentary: suit escapes, the lines shown, LIN column marks, the style
// file beside the database and the colours the page paints.
#include "core/commentary_html.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/seats.h"
#include "core/suit_marks.h"
#include "core/theme_colors.h"
#include "database/temp_folder.h"
#include "message_recorder.h"

namespace {

// Expected markup under colour row 0. Most checks compare whole strings, so the case and order of
// the attributes count.
const std::string Spade = "<Font face=Consolas color=Black>\u2660</font>";
const std::string Heart = "<Font face=Consolas color=Red>\u2665</font>";
const std::string Club = "<Font face=Consolas color=Black>\u2663</font>";
const std::string NoTrump =
    "<span style=\"vertical-align:super;\"><Font face=Consolas color=Navy size=\"-2\">NT</font></span>";
// A no-break space, because HTML folds a run of ordinary blanks into one.
const std::string NB = "\u00A0";

// Counts characters, not bytes: each no-break space takes two bytes in UTF-8.
std::string Blanks(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += NB;
  return s;
}

// LineToHtml replaces backslash escapes only. \N and \NT both give the raised NT, so the T after
// an N belongs to the escape and must not appear again. A backslash with no suit letter after it
// stays in the text.
TEST(CommentaryHtml, SuitEscapesOfALine) {
  ApplyLanguageWords();
  const TSuitColorRow colors = DefaultSuitColorRow(0);
  const struct {
    std::string line, html;
  } cases[] = {
      {"\\S5 \\H\\K", Spade + "5 " + Heart + "\\K"},
      {"\\s5 \\h", Spade + "5 \\h"},  // lower case only for the line's first escape
      {"1\\NT and 2\\C", "1" + NoTrump + " and 2" + Club},
      {"ends \\N", "ends " + NoTrump},
      {"ends \\NT", "ends " + NoTrump},
      {"a\\Xb\\S", "a\\Xb\\S"},  // an escape of no suit ends the conversion
      {"last \\", "last \\"},
      {"no escapes <b>bold</b>", "no escapes <b>bold</b>"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(LineToHtml(c.line, colors), c.html) << c.line;
}

// The first and last lines are dropped, so a text of one or two lines gives an empty paragraph.
// The lines between are joined with nothing in between: b and c become "bc". The comma text form
// instead drops the braces and puts a blank after each line. A suit written !S or @h becomes a
// bare symbol, while \S brings its font and colour.
TEST(CommentaryHtml, BodyShowsTheLinesBetweenTheFirstAndTheLast) {
  ApplyLanguageWords();
  const TSuitColorRow colors = DefaultSuitColorRow(0);
  const struct {
    std::string text, body;
  } cases[] = {
      {"", "<p></p><br />"},
      {"only line", "<p></p><br />"},
      {"first\r\nlast", "<p></p><br />"},
      {"first\r\nmiddle\r\nlast", "<p>middle</p><br />"},
      {"first\r\nb\r\nc\r\nlast\r\n", "<p>bc</p><br />"},  // a final CR LF starts no line
      {"first\r\n!S and @h\r\nlast", "<p>\u2660 and \u2665</p><br />"},
      {"first\r\n3\\nt is \\S\r\nlast", "<p>3" + NoTrump + " is " + Spade + "</p><br />"},
      // a PBN commentary read after the program's tag, as comma text: every line of it
      {"\"{first line\",\"second \\S line\",last}", "<p>first line second " + Spade + " line last </p><br />"},
      {"{one}", "<p>one </p><br />"},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildHtmlBody(c.text, false, colors), c.body) << c.text;
}

// Letter n of the alphabet stands for column 6 * n, and blanks fill the line up to it. In
// "^aOne^bTwo" six blanks lead to column 6, One ends at 9, and three more reach 12. ^z would be
// column 156, so the limit of 54 applies.
TEST(CommentaryHtml, LinColumnMarks) {
  const struct {
    std::string line, laid;
  } cases[] = {
      {"^aOne^bTwo", Blanks(6) + "One" + Blanks(3) + "Two"},
      {"x^a1", "x" + Blanks(5) + "1"},
      {"abcdefgh^a!", "abcdefgh!"},  // past the column: no blanks
      {"^z.", Blanks(54) + "."},     // at most 54 blanks at a time
      {"\u2660K^bQ", "\u2660K" + Blanks(10) + "Q"},  // a symbol is one column
      {"2^A 3^", "2^A 3^"},          // no mark without a letter a..z
      {"no marks", "no marks"},
  };
  for (const auto& c : cases) {
    // LinCommentColumns changes the lines in place, so each row gets its own list.
    std::vector<std::string> lines = {c.line};
    LinCommentColumns(lines);
    EXPECT_EQ(lines[0], c.laid) << c.line;
  }
  const TSuitColorRow colors = DefaultSuitColorRow(0);
  // Column ^c is 18: six blanks and North end at 11, so seven more follow.
  const std::string text = "top\r\n^aNorth^cSouth\r\nx^a1\r\nend";
  EXPECT_EQ(BuildHtmlBody(text, true, colors), "<p>" + Blanks(6) + "North" + Blanks(7) + "South" + "x" + Blanks(5) +
                                                   "1</p><br />");
  EXPECT_EQ(BuildHtmlBody(text, false, colors), "<p>^aNorth^cSouthx^a1</p><br />") << "not from a LIN file";
  EXPECT_EQ(BuildHtmlBody("top\r\nx^a1\r\n^a2\r\nend", true, colors), "<p>x^a1^a2</p><br />")
      << "the second line does not begin with a mark";
}

// The page takes the colours of the chosen scheme's defaults, not the user's. Colours hold blue in
// the high byte, as 0x800000 being Navy shows, so the diamond's 0x0000FF is red, yet the page must
// paint it Orange. Building a page must also leave the scheme, the user's colours and the form
// colour as they were.
TEST(CommentaryHtml, PageColoursAreTheSchemesDefaultsAndStayUnchanged) {
  SuitColorScheme = 3;
  SuitColors[3][spade] = 0x123456;  // the user's own colour for spades
  SuitColors[3][diamond] = 0x0000FF;
  FormColor = 0x010203;
  // A copy, so that a change made while the page is built shows up in the comparison.
  const auto colorsBefore = SuitColors;
  std::string notice;
  const TCommentaryPage page = NotesToHtml({"x\r\n\\S \\D \\C \\H\r\nx", "", "/tmp/a.sql", false, "E"}, notice);
  EXPECT_NE(page.Html.find("color=Blue>\u2660"), std::string::npos) << page.Html;
  EXPECT_NE(page.Html.find("color=Orange>\u2666"), std::string::npos);
  EXPECT_NE(page.Html.find("color=Green>\u2663"), std::string::npos);
  EXPECT_NE(page.Html.find("color=Red>\u2665"), std::string::npos);
  EXPECT_EQ(SuitColors, colorsBefore);
  EXPECT_EQ(SuitColorScheme, 3);
  EXPECT_EQ(FormColor, 0x010203u);
  // The settings above are shared; the checks on them have to come before this reset.
  ResetThemeColors();

  EXPECT_EQ(HtmlColorName(0x000000), "Black");
  // A colour without a name of its own falls back to Black.
  EXPECT_EQ(HtmlColorName(0x221CA9), "Black");
  EXPECT_EQ(HtmlColorName(0x800000), "Navy");
}

TEST(CommentaryHtml, PageWithTheDefaultStyle) {
  MessageRecorder messages;
  std::string notice;
  // An empty commentary ends the work before the style is looked at, so even a missing style file
  // is not reported.
  EXPECT_FALSE(NotesToHtml({"", "missing.css", "/tmp/a.sql", false, "Ev"}, notice).HasOwnCommentary);
  EXPECT_TRUE(messages.shown.empty()) << "nothing happens without a commentary";

  const TCommentaryPage page = NotesToHtml({"x\r\nline\r\nx", "", "/tmp/a.sql", false, "Club Pairs"}, notice);
  EXPECT_TRUE(page.HasOwnCommentary);
  EXPECT_EQ(page.Caption, "Comments - Club Pairs");
  EXPECT_EQ(page.Html, "<HTML><head>" + DefaultCommentaryStyle + "</head><body><p>line</p><br /></body></HTML>");
  EXPECT_TRUE(messages.shown.empty());
}

// A style file is read only from the database's own folder. Its text is folded into the page: line
// ends go, a tab becomes a blank, and "font:" in either case turns into "FONT-FACE:".
TEST(CommentaryHtml, StyleFileBesideTheDatabase) {
  TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "db" / "sub");
  const std::string database = folder.File("db/club.sql");
  // Binary mode keeps CR LF as written, so the removal of line ends is really tested.
  auto write = [](const std::string& name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; };
  write(folder.File("db/club.css"), "<style>\r\nbody {\tFont: 9pt Arial;}\r\np {font:bold}\r\n</style>\r\n");
  // This file and inner.css exist, so when they are refused below it is for where they lie and not
  // because they are missing.
  write(folder.File("outside.css"), "<style>p {color: red}</style>");
  write(folder.File("db/sub/inner.css"), "<style>p {color: red}</style>");
  const std::string commentary = "x\r\nline\r\nx";

  MessageRecorder messages;
  std::string notice;
  TCommentaryPage page = NotesToHtml({commentary, "club.css", database, false, ""}, notice);
  EXPECT_EQ(page.Html, "<HTML><head><style>body { FONT-FACE: 9pt Arial;}p {FONT-FACE:bold}</style></head><body>"
                       "<p>line</p><br /></body></HTML>");
  // The word "Comment" in place of a file name gives the default style without a report, unlike a
  // file that is not found.
  page = NotesToHtml({commentary, "Comment", database, false, ""}, notice);
  EXPECT_NE(page.Html.find(DefaultCommentaryStyle), std::string::npos) << "a style from the commentary gives nothing";
  EXPECT_TRUE(messages.shown.empty());

  // Only a bare name of a file in the database's own folder is read.
  const std::string notFound = "This CSS file not found\r\n" + database;
  for (const std::string& name : std::vector<std::string>{"missing.css", "../outside.css", folder.File("outside.css"), "sub/inner.css",
                                 "sub\\inner.css", "..", ".", "sub"}) {
    // The notice remembers for which database the report was made. A fresh one for each name keeps
    // the first report from silencing the rest.
    std::string freshNotice;
    page = NotesToHtml({commentary, name, database, false, ""}, freshNotice);
    EXPECT_NE(page.Html.find(DefaultCommentaryStyle), std::string::npos) << name;
    EXPECT_EQ(ImportReportText(page.Report), notFound) << name;
  }

  // Once per database: again for the same file nothing, for another file once more.
  std::vector<std::string> notices;
  const std::string otherDatabase = folder.File("other.sql");
  // One notice is carried through all four calls. The pages built with it above found nothing
  // missing, so the first call here still reports.
  for (const std::string& file : {database, database, otherDatabase, otherDatabase})
    notices.push_back(ImportReportText(NotesToHtml({commentary, "missing.css", file, false, ""}, notice).Report));
  EXPECT_EQ(notices, (std::vector<std::string>{notFound, "", "This CSS file not found\r\n" + otherDatabase, ""}));
  EXPECT_TRUE(messages.shown.empty()) << "the page shows nothing itself";
}

}  // namespace
