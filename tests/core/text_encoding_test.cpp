// Text without a declaration read in the code page it was written in: whole files, judged whole.
#include "core/text_encoding.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/seats.h"
#include "language_texts.h"

namespace {

// A club's file of ASCII with a few Latin-1 letters, which multi-byte code pages also read without
// a fault.
const TLanguageText& FewLatin1Letters() {
  static const TLanguageText text = {
      "English", 0, "windows-1252",
      {"John", "Mary", "Peter", "Susan", "Renée", "David", "Zoë", "Robert", "Linda"},
      {"Smith", "Jones", "Brown", "Müller", "Taylor", "Wilson", "Davies", "Evans", "O’Brien", "Thomas", "Roberts"},
      {"Spring Pairs", "Café Teams"},
      {"London", "Leeds"}};
  return text;
}

// Every file, in the code page of its language, reads as written whatever the interface language:
// its own, English, or any other, multi-byte Chinese among them.
TEST(TextEncoding, WholeFilesReadAsWrittenUnderEveryLanguage) {
  std::vector<std::pair<TLanguageText, const char*>> files;
  for (const TLanguageText& text : LanguageTexts()) files.emplace_back(text, text.codePage);
  files.emplace_back(LanguageTexts()[3], "KOI8-R");  // Russian, as Unix machines wrote it
  files.emplace_back(FewLatin1Letters(), "windows-1252");
  for (const auto& [text, codePage] : files) {
    const std::string pbn = PbnOfLanguage(text);
    const std::string bytes = InCodePage(pbn, codePage);
    ASSERT_FALSE(bytes.empty()) << text.name;
    ASSERT_FALSE(IsValidUtf8(bytes)) << text.name;
    for (TLang language = 0; language < LanguageCount; ++language) {
      SCOPED_TRACE(std::string(text.name) + " in " + codePage + " under " + LanguageNames[size_t(language)]);
      LanguageNo = language;
      EXPECT_EQ(DecodeText(bytes), pbn);
    }
  }
}

// A player's own short text, too short to judge, is read in the code page of the language.
TEST(TextEncoding, AShortTextTakesTheLanguagesCodePage) {
  const struct {
    TLang language;
    std::string bytes, meant;
  } cases[] = {
      {13, "\xA3ukasz Kra\x9Cniewski", "Łukasz Kraśniewski"},
      {14, "\xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0\xEE\xE2", "Иван Петров"},
      {19, "\xC3\xE9\xFE\xF1\xE3\xEF\xF2", "Γιώργος"},
      {12, "Ay\xFE" "e Y\xFDlmaz", "Ayşe Yılmaz"},
      {0, "M\xFCller", "Müller"},
  };
  for (const auto& c : cases) {
    LanguageNo = c.language;
    EXPECT_EQ(DecodeText(c.bytes), c.meant) << LanguageNames[size_t(c.language)];
  }
}

// The code page each language's files are written in, one row for each code page the table holds,
// every language in one row.
TEST(TextEncoding, TheCodePageOfEachLanguage) {
  const struct {
    const char* codePage;
    std::vector<std::string> languages;
  } rows[] = {
      {"windows-1250", {"Polish", "Romanian", "Czech", "Serbian", "Hungarian"}},
      {"windows-1251", {"Russian", "Bulgarian"}},
      {"windows-1252", {"English", "Danish", "Norwegian", "French", "Swedish", "German", "British", "Italian",
                        "Icelandic", "Dutch", "Spanish", "Portuguese", "Finnish", "NoLanguage"}},
      {"windows-1253", {"Greek"}},
      {"windows-1254", {"Turkish"}},
      {"windows-1255", {"Hebrew"}},
      {"GBK", {"Chinese"}},
  };
  std::set<std::string> listed;
  for (const auto& row : rows)
    for (const std::string& language : row.languages) {
      EXPECT_STREQ(LanguageCodePage(LanguageIndex(language)), row.codePage) << language;
      listed.insert(language);
    }
  EXPECT_EQ(listed.size(), size_t(LanguageCount));
  EXPECT_STREQ(LanguageCodePage(-1), "windows-1252");
  EXPECT_STREQ(LanguageCodePage(LanguageCount), "windows-1252");
}

// Bytes that are not UTF-8 after a UTF-8 byte-order mark are read as under a UTF-8 label: as a
// text that declares nothing. A text that is UTF-8 but for a stray byte keeps its UTF-8.
TEST(TextEncoding, NoUtf8AfterItsMarkIsReadAsUndeclared) {
  const std::string german = PbnOfLanguage(LanguageTexts()[7]);
  const std::string latin = InCodePage(german, "windows-1252");
  for (TLang language : {0, 5, 13}) {
    LanguageNo = language;
    EXPECT_EQ(DecodeText("\xEF\xBB\xBF" + latin), german);
    EXPECT_EQ(DecodeText(latin, "utf-8"), german);
    EXPECT_EQ(DecodeText("\xEF\xBB\xBFM\xFCller"), "Müller");
    EXPECT_EQ(DecodeText("M\xFCller", "UTF-8"), "Müller");
    // UTF-8 after its mark stands, the mark left out.
    EXPECT_EQ(DecodeText("\xEF\xBB\xBF" + german), german);
  }
  const std::string polish = PbnOfLanguage(LanguageTexts()[0]);
  const std::string stray = polish + "[Annotator \"Jan Nowak, \xA3" "\xF3" "d\x9F\"]\r\n";
  EXPECT_EQ(DecodeText("\xEF\xBB\xBF" + stray), polish + "[Annotator \"Jan Nowak, \uFFFD\uFFFDd\uFFFD\"]\r\n");
}

}  // namespace
