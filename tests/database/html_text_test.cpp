#include "database/web_pages/html_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "file_contents.h"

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
        ExtractCase{"UnknownEntityDropped", "a&hearts;b&#39;c", "abc|"},
        ExtractCase{"EntityNeedsItsSemicolon", "AT&T &amp rest & co; x&", "AT&T &amp rest & co; x&|"},
        ExtractCase{"EntitiesCompareWithCase", "&AMP;x&Nbsp;", "x|"},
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
  if (!fs::exists(folder)) GTEST_SKIP() << "no test data at " << folder;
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
  if (!fs::exists(page)) GTEST_SKIP() << "no test data at " << page;
  std::vector<std::string> lines;
  ASSERT_TRUE(HtmlToLines(FileContents(page.string()), lines));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "N|Time|North|South|East|West|Result|EW Points|Score|Movie| |"),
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

}  // namespace
