// The character references of pages, read as a browser reads them.
#include "core/html_references.h"

#include <gtest/gtest.h>
#include <gumbo.h>
#include <unicode/ucnv.h>

#include <string>
#include <vector>

namespace {

// The text of each paragraph of a page's body, as the HTML parser reads it.
std::vector<std::string> ParagraphTexts(const std::string& html) {
  GumboOutput* output = gumbo_parse(html.c_str());
  std::vector<std::string> texts;
  const GumboVector& page = output->root->v.element.children;  // head, body
  const GumboVector& paragraphs = static_cast<const GumboNode*>(page.data[page.length - 1])->v.element.children;
  for (unsigned i = 0; i < paragraphs.length; ++i) {
    const GumboVector& inside = static_cast<const GumboNode*>(paragraphs.data[i])->v.element.children;
    const GumboNode* text = inside.length == 1 ? static_cast<const GumboNode*>(inside.data[0]) : nullptr;
    texts.push_back(text && text->type == GUMBO_NODE_TEXT ? text->v.text.text : "");
  }
  gumbo_destroy_output(&kGumboDefaultOptions, output);
  return texts;
}

TEST(HtmlReferences, AreReadAsABrowserReadsThem) {
  const struct {
    std::string text;
    bool inAttribute;
    std::string read;
  } cases[] = {
      // names with their ";", any case HTML gives them
      {"Caf&eacute; &Lstrok;&oacute;d&zacute;", false, "Caf\u00E9 \u0141\u00F3d\u017A"},
      {"4&hearts;&AMP;&NotEqualTilde;", false, "4\u2665&\u2242\u0338"},
      // the old names without ";", the longest they begin with
      {"Caf&eacute au lait, M&uuml;ller", false, "Caf\u00E9 au lait, M\u00FCller"},
      {"R&amp B &AMP &COPY &frac12;&frac12", false, "R& B & \u00A9 \u00BD\u00BD"},
      {"&copy2024 &notit; &ampx", false, "\u00A92024 \u00ACit; &x"},
      // in an attribute's value a letter, digit or "=" after an old name keeps it a query's text
      {"?a=1&copy=2&not3&ampx&amp", true, "?a=1&copy=2&not3&ampx&"},
      {"&eacute.&notin;&amp;", true, "\u00E9.\u2209&"},
      // numbers, with or without ";", 128 to 159 as the Windows characters old pages meant
      {"O&#146;Brien &#150; &#128;5 &#x96;&#133", false, "O\u2019Brien \u2013 \u20AC5 \u2013\u2026"},
      {"&#233 &#0065;&#X41;&#x2014;", false, "\u00E9 AA\u2014"},
      {"&#0;&#xD800;&#x110000;&#99999999999999999999;", false, "\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"&#146;", true, "\u2019"},
      // a no-break space by name is a blank, by number itself
      {"x&nbsp;y&nbsp&#160;", false, "x y \u00A0"},
      // no reference: the text stays
      {"AT&T &unknown; &Nbsp; a & b; & &#; &#x; &#xZ", false, "AT&T &unknown; &Nbsp; a & b; & &#; &#x; &#xZ"},
      {"&amp          ;", false, "&          ;"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeHtmlEntities(c.text, c.inAttribute), c.read) << c.text;
  // However many "&", one pass.
  EXPECT_EQ(DecodeHtmlEntities(std::string(100000, '&') + "amp;"), std::string(100000, '&'));
  EXPECT_EQ(HtmlReferenceAt("&eacute;x").length, 8u);
  EXPECT_EQ(HtmlReferenceAt("&eacutex").length, 7u);
  EXPECT_EQ(HtmlReferenceAt("&eacutex", true).length, 0u);
}

// The numbers 128 to 159 are the characters of Windows-1252 there; the HTML parser reads every old
// name without ";" as the reader does.
TEST(HtmlReferences, AgreeWithTheWindowsCodePageAndTheHtmlParser) {
  for (int code = 128; code < 160; ++code) {
    const char byte = char(code);
    std::string windows(8, '\0');
    UErrorCode status = U_ZERO_ERROR;
    windows.resize(size_t(ucnv_convert("UTF-8", "windows-1252", windows.data(), int32_t(windows.size()), &byte, 1,
                                       &status)));
    ASSERT_TRUE(U_SUCCESS(status));
    EXPECT_EQ(DecodeHtmlEntities("&#" + std::to_string(code) + ";"), windows) << code;
  }
  const std::vector<std::string> oldNames = {
      "AElig", "AMP",    "Aacute", "Acirc",  "Agrave", "Aring",  "Atilde", "Auml",   "COPY",   "Ccedil", "ETH",
      "Eacute", "Ecirc", "Egrave", "Euml",   "GT",     "Iacute", "Icirc",  "Igrave", "Iuml",   "LT",     "Ntilde",
      "Oacute", "Ocirc", "Ograve", "Oslash", "Otilde", "Ouml",   "QUOT",   "REG",    "THORN",  "Uacute", "Ucirc",
      "Ugrave", "Uuml",  "Yacute", "aacute", "acirc",  "acute",  "aelig",  "agrave", "amp",    "aring",  "atilde",
      "auml",   "brvbar", "ccedil", "cedil", "cent",   "copy",   "curren", "deg",    "divide", "eacute", "ecirc",
      "egrave", "eth",   "euml",   "frac12", "frac14", "frac34", "gt",     "iacute", "icirc",  "iexcl",  "igrave",
      "iquest", "iuml",  "laquo",  "lt",     "macr",   "micro",  "middot", "nbsp",   "not",    "ntilde", "oacute",
      "ocirc",  "ograve", "ordf",  "ordm",   "oslash", "otilde", "ouml",   "para",   "plusmn", "pound",  "quot",
      "raquo",  "reg",   "sect",   "shy",    "sup1",   "sup2",   "sup3",   "szlig",  "thorn",  "times",  "uacute",
      "ucirc",  "ugrave", "uml",   "uuml",   "yacute", "yen",    "yuml"};
  ASSERT_EQ(oldNames.size(), 106u);
  std::string page;
  for (const std::string& name : oldNames) page += "<p>x&" + name + " y</p>";
  const std::vector<std::string> parsed = ParagraphTexts(page);
  ASSERT_EQ(parsed.size(), oldNames.size());
  for (size_t i = 0; i < oldNames.size(); ++i) {
    const std::string& name = oldNames[i];
    if (name == "nbsp") continue;  // read as a blank
    EXPECT_EQ(DecodeHtmlEntities("x&" + name + " y"), parsed[i]) << name;
    EXPECT_EQ(DecodeHtmlEntities("x&" + name + "; y"), parsed[i]) << name;
  }
}

}  // namespace
