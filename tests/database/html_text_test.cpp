#include "database/web_pages/html_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "file_contents.h"
#include "corpus_folder.h"

namespace fs = std::filesystem;

namespace {

struct ExtractCase {
  const char* name;
  std::string html;
  std::string text;
};
void PrintTo(const ExtractCase& c, std::ostream* os) { *os << c.name; }

class ExtractText : public ::testing::TestWithParam<ExtractCase> {};

TEST_P(ExtractText, GivesPiecesAndLineEnds) {
  EXPECT_EQ(THtmlTextExtractor().Extract(GetParam().html), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ExtractText,
    ::testing::Values(
        ExtractCase{"RowOfTwoCells", "<table><tr><td>  North  </td><td>\t3NT \n</td></tr></table>", "North|3NT|\r\n"},
        ExtractCase{"LineEndsOnlyBare", "a<br>b<BR />c<br/>d<p>e</p>f</div>g<br class='x'>h</tr >i",
                    "a|\r\nb|\r\nc|\r\nd|e|\r\nf|\r\ng|h|i|"},
        ExtractCase{"ScriptAndButtonLeftOut",
                    "<html>one<script type='x'>if (a<b) document.write('<p>no</p>');</script>two"
                    "<button>press</button>three<SCRIPT>x</SCRIPT >four",
                    "one|two|three|"},
        ExtractCase{"StyleIsOneText", "<style>td > p { color: red }</style><p>x</p>", "td > p { color: red }|x|\r\n"},
        ExtractCase{"AfterHtmlEndNothing", "<html><body>in</body></html>after<br>", "in|"},
        ExtractCase{"HtmlStartReadsAgain", "</html>gone<html>back", "back|"},
        ExtractCase{"UnclosedScriptToTheEnd", "before<script>var a = '</p>'; <div>x</div>", "before|"},
        ExtractCase{"NbspAfterTrimming", "<td>&nbsp;</td>", " |"},
        ExtractCase{"KnownEntities", "M&uuml;ller &amp; Stra&szlig;e &lt;&Ouml;&gt;",
                    "M\xC3\xBCller & Stra\xC3\x9F" "e <\xC3\x96>|"},
        ExtractCase{"EveryReferenceRead", "a&hearts;b&#39;c&#x141;&eacute;&bogus;", "a\xE2\x99\xA5" "b'c\xC5\x81\xC3\xA9&bogus;|"},
        ExtractCase{"OldNamesWithoutSemicolon", "AT&T &amp rest & co; Caf&eacute x&", "AT&T & rest & co; Caf\xC3\xA9 x&|"},
        ExtractCase{"WindowsNumbers", "O&#146;Brien &#150; &#128;5", "O\xE2\x80\x99" "Brien \xE2\x80\x93 \xE2\x82\xAC" "5|"},
        ExtractCase{"EntitiesCompareWithCase", "&AMP;x&Nbsp;&Eacute;", "&x&Nbsp;\xC3\x89|"},
        ExtractCase{"LessThanThatStartsNoTag", "1 < 2 <3 a<>b", "1 < 2 <3 a<>b|"},
        ExtractCase{"QuotedAttributeHoldsGreaterThan", "<a title=\"x > y\" href='p>q'>link</a>", "link|"},
        ExtractCase{"CommentsAreTags", "<!-- north hand --><td>AK</td><!-- open", "AK|"},
        ExtractCase{"EmptyPage", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HtmlToLines, SplitsAtLineEndsAndReportsAnyLine) {
  std::vector<std::string> lines = {"old"};
  EXPECT_TRUE(HtmlToLines("<tr><td>1</td><td>2</td></tr>\n<tr><td>3</td></tr>tail", lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"1|2|", "3|", "tail|"}));

  EXPECT_FALSE(HtmlToLines("<html><head><title></title></head><body>  \n </body></html>", lines));
  EXPECT_TRUE(lines.empty());
  EXPECT_FALSE(HtmlToLines("", lines));
}

// Every stored results page, whatever it holds, is read to its end without any tag, script or
// style text leaking into the pieces.
TEST(HtmlToLines, EveryStoredPage) {
  const fs::path folder = fs::path(VORTANIX_TESTDATA) / "html";
  if (!fs::exists(folder)) GTEST_SKIP() << CorpusMissing(folder);
  int pages = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".html") continue;
    ++pages;
    SCOPED_TRACE(entry.path().string());
    std::vector<std::string> lines;
    ASSERT_TRUE(HtmlToLines(FileContents(entry.path().string()), lines));
    for (const std::string& line : lines) {
      EXPECT_EQ(line.find("<script"), std::string::npos) << line;
      EXPECT_EQ(line.find("</td>"), std::string::npos) << line;
    }
  }
  EXPECT_GT(pages, 0);
}

// A traveller of the online service: one line per table, its cells as pieces.
TEST(HtmlToLines, TravellerRowsAsPieces) {
  const fs::path page = fs::path(VORTANIX_TESTDATA) / "html/bbo/tourney-2026/traveller-81382-32138245.html";
  if (!fs::exists(page)) GTEST_SKIP() << CorpusMissing(page);
  std::vector<std::string> lines;
  ASSERT_TRUE(HtmlToLines(FileContents(page.string()), lines));
  // The page's "N&ordm;" is the sign it names.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "N\xC2\xBA|Time|North|South|East|West|Result|EW Points|Score|Movie| |"),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "1|2026-04-29 09:04|rmatthias|Minkyg1|fasteddie3|fastkaren|6NE=|990|11.23|Movie| |"),
            lines.end());
}

// The first attribute of a name, as a browser's tokenizer reads the tag: a name inside a value, a
// longer name or a later one of the same name is none of it.
TEST(AttributeValueText, AsABrowserReadsTheTag) {
  struct Case {
    std::string tag;
    std::optional<std::string> value;
  };
  const Case cases[] = {
      {"<a href=\"x\">", "\"x\""},
      {"<A HREF='y' href=\"z\">", "'y'"},
      {"<a data-href=\"q\" href=u&amp;v>", "u&amp;v"},
      {"<a href = \"sp\" >", "\"sp\""},
      {"<a title=\"a href=b\" href='c>d'>", "'c>d'"},
      {"<a title=x href>", ""},
      {"<a/href=\"s\"/>", "\"s\""},
      {"<a id=\"1\"href=\"joined\">", "\"joined\""},
      {"<a =href=\"e\">", std::nullopt},
      {"<ahref=\"x\">", std::nullopt},
      {"<a name=\"x\">", std::nullopt},
      {"<a href=\"never closed>", std::nullopt},
      {"<a href=\"x\"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(AttributeValueText(c.tag, "href"), c.value) << c.tag;

  // However many attributes come first, each its own name.
  std::string many = "<a";
  for (int n = 0; n < 100000; ++n) many += " d" + std::to_string(n) + "=\"\"";
  EXPECT_EQ(AttributeValueText(many + " d7=\"later\" href=\"last\">", "href"), "\"last\"");
  EXPECT_EQ(AttributeValueText(many + " d7=\"later\">", "d7"), "\"\"");
}

// What a view is given: every text and every tag of a page within the bounds, and of a deeper one
// the start tags beyond the bound left out with their end tags.
TEST(HtmlWithinBounds, KeepsAllButElementsBeyondTheBounds) {
  const struct {
    const char* name;
    std::string html;
    size_t most;
    std::string bounded;
  } cases[] = {
      {"within the bound", "<p>a <b>b <i>c</i></b></p>", 3, "<p>a <b>b <i>c</i></b></p>"},
      {"deeper", "<p>a <b>b <i>c <u>d</u></i> e</b></p>", 2, "<p>a <b>b c d e</b></p>"},
      {"again after the deep part ends", "<b><i><u>x</u></i></b><i>y</i>", 1, "<b>x</b><i>y</i>"},
      {"unclosed, as notes are written", "<b>1<b>2<b>3<b>4", 2, "<b>1<b>234"},
      {"ends of the kept ones after ends left out", "<b><b><b>x</b></b></b>!", 1, "<b>x</b>!"},
      {"paragraphs and items end themselves", "<p>1<p>2<p>3<ul><li>a<li>b<li>c</ul><dl><dt>t<dd>d<dt>u</dl>", 2,
       "<p>1<p>2<p>3<ul><li>a<li>b<li>c</ul><dl><dt>t<dd>d<dt>u</dl>"},
      {"a table of rows never closed", "<table><tr><td>a<td>b<tr><th>c<td>d<tbody><tr><td>e</table>x", 4,
       "<table><tr><td>a<td>b<tr><th>c<td>d<tbody><tr><td>e</table>x"},
      // the view shows no text of a table outside its cells
      {"a table only with room for its cells",
       "<b><table><tr><td>a</table></b><i><u><table><tr><td>b</td></tr></table></u></i>", 4,
       "<b><table><tr><td>a</table></b><i><u>b</u></i>"},
      {"a cell's paragraph ends with the cell", "<table><tr><td><p>a<td><p>b</table>", 4,
       "<table><tr><td><p>a<td><p>b</table>"},
      {"empty elements never nest", "<br><hr/><img src=x><b>a<br>b</b>", 1, "<br><hr/><img src=x><b>a<br>b</b>"},
      {"comments, declarations, script and style as written",
       "<!DOCTYPE html><!-- <b><b> --><b><script><b><b></script><style>p{}</style></b>", 1,
       "<!DOCTYPE html><!-- <b><b> --><b><script><b><b></script><style>p{}</style></b>"},
      {"a block ends the paragraph", "<p>a<div>b<p>c<ul><li>d</ul><p>e<table><tr><td><p>f</table>", 5,
       "<p>a<div>b<p>c<ul><li>d</ul><p>e<table><tr><td><p>f</table>"},
      {"an end tag of nothing open stays", "</b></i>x<b>y</b>", 1, "</b></i>x<b>y</b>"},
      {"a < that starts no tag is text", "a < b <b>c</b> 1<2", 0, "a < b c 1<2"},
      {"names with digits, any case", "<H1>t</h1><B><h2>u</H2></B>", 1, "<H1>t</h1><B>u</B>"},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlWithinBounds(c.html, {.Depth = c.most}), c.bounded) << c.name;

  // A list past its bound of items: the rest of its items as lines, nested lists within bounds too.
  const struct {
    const char* name;
    std::string html, bounded;
  } lists[] = {
      {"within", "<ul><li>a<li>b</ul>", "<ul><li>a<li>b</ul>"},
      {"past the bound", "<ol><li>a</li><li>b</li><li>c</li><li>d</li></ol>x",
       "<ol><li>a</li><li>b</li><br>c<br>d</ol>x"},
      {"each list its own", "<ul><li>a<ul><li>1<li>2<li>3</ul><li>b</ul><ul><li>c<li>d</ul>",
       "<ul><li>a<ul><li>1<li>2<br>3</ul><li>b</ul><ul><li>c<li>d</ul>"},
  };
  for (const auto& c : lists) EXPECT_EQ(HtmlWithinBounds(c.html, {.ListItems = 2}), c.bounded) << c.name;

  // A megabyte of elements opened and never closed, each of another name, then closed: all its text,
  // nothing deeper than the bound.
  std::string deep, words;
  for (int n = 0; deep.size() < (1 << 20); ++n) {
    deep += "<x" + std::to_string(n) + ">w";
    words += "w";
  }
  for (int n = 0; n < 1000; ++n) deep += "</x" + std::to_string(n) + ">";
  const std::string bounded = HtmlWithinBounds(deep, {.Depth = 100});
  std::string text;
  TokenizeHtml(bounded, [](std::string_view, std::string_view) {}, [&](std::string_view piece) { text += piece; });
  EXPECT_EQ(text, words);
  size_t starts = 0;
  TokenizeHtml(bounded, [&](std::string_view upper, std::string_view) { starts += !upper.starts_with("</"); },
               [](std::string_view) {});
  EXPECT_EQ(starts, 100u);
}

// A cell's spans as the view is given them: no wider than the bounds however written, the rest of
// the tag as it stands; and a table's cells counted as its spans make them, so that a few tags that
// span thousands of columns or rows are cut like thousands of cells.
TEST(HtmlWithinBounds, BoundsTheSpansAndCountsTheCellsTheyMake) {
  const THtmlBounds bounds{.ColumnSpan = 10, .RowSpan = 20};
  const struct {
    const char* name;
    std::string cell, bounded;
  } spans[] = {
      {"within", "<td colspan=\"10\" rowspan=20>", "<td colspan=\"10\" rowspan=20>"},
      {"wide and tall", "<td colspan=\"9999\" rowspan=\"2000\">", "<td colspan=\"10\" rowspan=\"20\">"},
      {"any case, quotes and blanks", "<TH ColSpan = '11' class=x ROWSPAN=21>", "<TH ColSpan = \"10\" class=x ROWSPAN=\"20\">"},
      {"digits then other text", "<td colspan=\" +12px\">", "<td colspan=\"10\">"},
      {"a million digits", "<td colspan=" + std::string(1000000, '9') + ">", "<td colspan=\"10\">"},
      {"written twice", "<td colspan=1 colspan=99>", "<td colspan=1 colspan=\"10\">"},
      {"no number", "<td colspan=wide rowspan=-5 colspan=0>", "<td colspan=wide rowspan=-5 colspan=0>"},
  };
  for (const auto& c : spans) {
    const std::string page = "<table><tr>" + c.cell + "x</table>";
    EXPECT_EQ(HtmlWithinBounds(page, bounds), "<table><tr>" + c.bounded + "x</table>") << c.name;
  }
  // Outside a table too.
  EXPECT_EQ(HtmlWithinBounds("<td colspan=50>x", bounds), "<td colspan=\"10\">x");

  // The cells of a table: its rows, each as wide as the widest, a cell placed past those spanned from above.
  const auto cells = [](const std::string& html, size_t blocks) {
    const std::string bounded = HtmlWithinBounds(html, {.ColumnSpan = 10, .RowSpan = 10, .Blocks = blocks, .CutNote = "!"});
    return bounded.ends_with("!") ? "cut: " + bounded : bounded;
  };
  const struct {
    const char* name;
    std::string html;
    size_t blocks;
    std::string bounded;
  } tables[] = {
      // one block for the table, then 3 rows of 10 columns
      {"a title over rows", "<table><tr><td colspan=10>t<tr><td>a<tr><td>b</table>", 31,
       "<table><tr><td colspan=10>t<tr><td>a<tr><td>b</table>"},
      {"a title over rows, one cell short", "<table><tr><td colspan=10>t<tr><td>a<tr><td>b</table>", 30,
       "cut: <table><tr><td colspan=10>t<tr><td>a</TABLE>!"},
      // rows 1 and 2 start past the cell that spans down from row 0: 3 rows of 3 columns
      {"spanned from above", "<table><tr><td rowspan=3>a<tr><td>b<td>c<tr><td>d</table>", 10,
       "<table><tr><td rowspan=3>a<tr><td>b<td>c<tr><td>d</table>"},
      {"spanned from above, one cell short", "<table><tr><td rowspan=3>a<tr><td>b<td>c<tr><td>d</table>", 9,
       "cut: <table><tr><td rowspan=3>a<tr><td>b<td>c</TABLE>!"},
      // the second row's cell starts past the first's: both rows 20 wide, 40 cells
      {"rows pushed right", "<table><tr><td colspan=99 rowspan=99>a<tr><td colspan=99>b</table>", 41,
       "<table><tr><td colspan=\"10\" rowspan=\"10\">a<tr><td colspan=\"10\">b</table>"},
      {"rows pushed right, one cell short", "<table><tr><td colspan=99 rowspan=99>a<tr><td colspan=99>b</table>", 40,
       "cut: <table><tr><td colspan=\"10\" rowspan=\"10\">a<tr></TR></TABLE>!"},
      {"each table its own", "<table><tr><td colspan=5>a<td><table><tr><td>b</table></table>", 9,
       "<table><tr><td colspan=5>a<td><table><tr><td>b</table></table>"},
  };
  for (const auto& c : tables) EXPECT_EQ(cells(c.html, c.blocks), c.bounded) << c.name;
}

// What a view is given of a page of long runs, many characters or many blocks: places to break in
// every run, "&" of no reference as the view shows it, and a page past its bounds cut with a note.
TEST(HtmlWithinBounds, BreaksLongRunsAndCutsWhatIsTooMuch) {
  const std::string zw = "&#8203;";
  const struct {
    const char* name;
    std::string html;
    THtmlBounds bounds;
    std::string bounded;
  } cases[] = {
      {"a short word", "<p>abc de</p>", {.Run = 3}, "<p>abc" + zw + " de</p>"},
      {"a long word", "abcdefg", {.Run = 3}, "abc" + zw + "def" + zw + "g"},
      {"a run across inline tags", "ab<b>cd</b>e", {.Run = 3}, "ab<b>c" + zw + "d</b>e"},
      {"a blank, a block or a zero-width blank breaks", "ab cd<br>ef<p>gh\xE2\x80\x8Bij", {.Run = 3},
       "ab cd<br>ef<p>gh\xE2\x80\x8Bij"},
      {"non-breaking blanks and letters of two bytes run on", "&nbsp;\xC2\xA0\xC3\xA4&amp;", {.Run = 2},
       "&#160;\xC2\xA0" + zw + "\xC3\xA4&#38;" + zw},
      {"a blank by number breaks, a letter by number runs on", "a&#32;bc&#65;d", {.Run = 3},
       "a&#32;bc&#65;" + zw + "d"},
      {"pictures side by side", "<img><img><img>", {.Run = 2}, "<img><img>" + zw + "<img>"},
      // as the page's readers read them: old names without ";", the Windows characters' numbers
      {"references as numbers", "Caf&eacute &#150; O&#146;Brien &Lstrok;&lt;", {},
       "Caf&#233; &#8211; O&#8217;Brien &#321;&#60;"},
      {"an & of no reference", "&amp&#&x;&;AT&T&lt;", {}, "&#38;&amp;#&amp;x;&amp;;AT&amp;T&#60;"},
      {"script text is never broken", "<script>abcdef</script>", {.Run = 2}, "<script>abcdef</script>"},
      {"characters", "<table><tr><td><b>abcdef</b></td></tr></table>x", {.Characters = 4, .CutNote = "<p>cut"},
       "<table><tr><td><b>abcd</B></TD></TR></TABLE><p>cut"},
      {"within the characters", "abcd", {.Characters = 4, .CutNote = "<p>cut"}, "abcd"},
      {"blocks", "<ul><li>a<li>b<li>c</ul><p>d", {.Blocks = 3, .CutNote = "<p>cut"}, "<ul><li>a<li>b</UL><p>cut"},
      {"pictures", "<p><img><img><img>", {.Blocks = 1, .Pictures = 2, .CutNote = "!"}, "<p><img><img></P>!"},
      {"in a style", "<style>p{}</style>abc", {.Characters = 2, .CutNote = "!"}, "<style>p{</STYLE>!"},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlWithinBounds(c.html, c.bounds), c.bounded) << c.name;

  // A megabyte of one word, of "&amp" and of table rows: a place to break every so many characters,
  // and no more than the bounds.
  const std::string word(1 << 20, 'x');
  const std::string broken = HtmlWithinBounds(word, {.Run = 64});
  EXPECT_EQ(broken.size(), word.size() + (word.size() / 64) * zw.size());
  EXPECT_EQ(broken.find("x" + zw + "xx"), 63u);
  std::string rows = "<table>";
  while (rows.size() < (1 << 20)) rows += "<tr><td>a</td></tr>";
  const std::string table = HtmlWithinBounds(rows, {.Blocks = 4096, .CutNote = "<p>cut"});
  EXPECT_LT(table.size(), 4096u * 20);
  EXPECT_TRUE(table.ends_with("</TABLE><p>cut"));
}

}  // namespace
