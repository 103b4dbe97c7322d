// The report windows' word tables and the verdict texts, in English and translated.
#include "core/report_texts.h"

#include <gmock/gmock.h>

#include "core/messages.h"
#include "core/options.h"

using ::testing::ElementsAre;

namespace {

// However each list spaces its separators, its choices read back whole and in order.
TEST(ReportTexts, EveryChoiceListReadsBackAsItsChoices) {
  // The lists are built by this call, so it comes before any of them is read; it also replaces
  // whatever another test filled in.
  FillReportTexts();
  const struct {
    tFilterCode code;
    size_t count;
    const char *first, *last;
  } cases[] = {
      {tfcWho, 3, "We Open", "Pass Out"},
      {tfcWhere, 4, "Master Bridge Club", "Other"},
      {tfcBids, 13, "Passout", "4 level & up"},
      {tfcContract, 14, "Passout", "7 level"},
      {tfcResult, 7, "Down 3+", "3+ overtricks"},
      {tfcOCType, 12, "No overcall", "Penalty double"},
      {tfcSeat, 4, "Sandwich overcalls", "Passed hand overcalls"},
      {tfcLeadType, 13, "Honor from Ace high sequence", "Other"},
      {tfcOurResult, 4, "Our actual result > par", "Our actual result < par"},
      {tfcDDBidding, 23, "Par was bid", "They doubled making contract"},
      {tfcDDPlay, 4, "Passout", "They underplay DD"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> items = ChoiceListItems(FilterChoiceLists[c.code]);
    // An assertion, since front and back below are undefined on an empty list.
    ASSERT_EQ(items.size(), c.count) << FilterChoiceLists[c.code];
    EXPECT_EQ(items.front(), c.first);
    EXPECT_EQ(items.back(), c.last);
    // An empty item would mean that a separator was read as a choice, which the count and the two
    // ends might not reveal by themselves.
    for (const std::string& item : items) EXPECT_FALSE(item.empty()) << FilterChoiceLists[c.code];
  }
  EXPECT_THAT(ChoiceListItems(FilterChoiceLists[tfcLeadType]),
              testing::Contains("Other K leads"));
  // Filters without a fixed set of choices have an empty text, not a list with one blank choice.
  for (tFilterCode none : {tfcPartners, tfcOpponents, tfcOHCP, tfcOLenC, tfcIMPtable, tfcAuction, tfcLater})
    EXPECT_TRUE(FilterChoiceLists[none].empty()) << none;
  // Commas split only outside the quotes, blanks around them are dropped, and a doubled quote
  // inside an item stands for one: "e""f" reads as e"f.
  EXPECT_THAT(ChoiceListItems("\"a\" , \"b\" ,\"c\", \"d\",\"e\"\"f\""), ElementsAre("a", "b", "c", "d", "e\"f"));
}

// Codes as the Player table stores them and as numbers; texts that are no number are no verdict.
TEST(ReportTexts, VerdictCodesShowTheirTextsAndOthersADash) {
  // Valid codes run from 0 to 22, one for each of the 23 choices of tfcDDBidding, so 23 is the
  // first one beyond the end. Rows whose text is no number pair it with -1, which must show the
  // same dash.
  const struct {
    const char* stored;
    long long code;
    const char* text;
  } cases[] = {
      {"00", 0, "Par was bid"},
      {"01", 1, "We missed partial"},
      {"05", 5, "We missed best contract"},
      {"11", 11, "We doubled making contract"},
      {"12", 12, "They missed partial"},
      {"22", 22, "They doubled making contract"},
      {"-01", -1, "-"},
      {"-05", -5, "-"},
      {"23", 23, "-"},
      {"24", 24, "-"},
      {"99", 99, "-"},
      {"-", -1, "-"},
      {"", -1, "-"},
      {"5x", -1, "-"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DDBiddingText(std::string_view(c.stored)), c.text) << c.stored;
    EXPECT_EQ(DDBiddingText(c.code), c.text) << c.code;
  }
}

// Translations with the list's own marks in them: a quote, a comma, blanks around it.
TEST(ReportTexts, TranslatedTablesTakeTheTranslationsWhole) {
  // The number in a key is not always the verdict's code: ddb_5 appears under code 5, but ddb_21
  // under code 12.
  SetTranslations({{"ddb_5", "Bestes \"Spiel\" , verpasst"},
                   {"ddb_21", "Sie verpassten Teilkontrakt"},
                   {"sb0_1", "Wir eröffnen"},
                   {"sbtab_13a", "IMPs (Tabelle)"},
                   {"sb_ddbid", "DD-Reizung"}});
  FillReportTexts();
  // The order is translations, lists, then the single verdicts; this last call comes after the
  // fill so that the verdicts match the new words.
  SplitDDBiddingTexts();
  EXPECT_EQ(DDBiddingText(5), "Bestes \"Spiel\" , verpasst");
  EXPECT_EQ(DDBiddingText(6), "We overbid - undoubled");
  EXPECT_EQ(DDBiddingText(12), "Sie verpassten Teilkontrakt");
  EXPECT_EQ(DDBiddingText(22), "They doubled making contract");
  // Still 23: the comma and quotes inside the translated fifth verdict must not split it into
  // further choices.
  EXPECT_EQ(ChoiceListItems(FilterChoiceLists[tfcDDBidding]).size(), 23u);
  EXPECT_THAT(ChoiceListItems(FilterChoiceLists[tfcWho]), ElementsAre("Wir eröffnen", "They Open", "Pass Out"));
  EXPECT_EQ(FilterTabNames[tfpIMPPage], "IMPs (Tabelle)");
  EXPECT_EQ(FilterTabNames[tfpResults], "Par Results");
  EXPECT_EQ(ScoreBoardTitles[13], "DD-Reizung");
  // Translations are shared by the whole program, so they are taken out again for the tests that
  // follow.
  SetTranslations({});
}

}  // namespace
