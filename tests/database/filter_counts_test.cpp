// The filter window's selection and counts: on small Player tables that show each rule, and on
// real collections with random flags, where every count must equal its own statement.
#include "database/statistics/filter_counts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>

#include "core/numbers.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/progress.h"
#include "core/text_file_writer.h"
#include "core/text_utils.h"
#include "database/bridge_file.h"
#include "database/statistics/filter_report.h"
#include "database/statistics/filter_report_csv.h"
#include "database/statistics/filter_selection.h"
#include "database/statistics/player_table.h"
#include "filter_option_lists.h"
#include "message_recorder.h"
#include "program_state_test.h"
#include "strict_quotes.h"
#include "temp_folder.h"
#include "corpus_folder.h"

namespace fs = std::filesystem;

namespace {

// FilterCodes with these values and "-" for every other code.
std::string Codes(std::initializer_list<std::pair<tFilterCode, int>> values) {
  std::string codes(FilterCodeCount, '-');
  for (auto [code, value] : values) codes[code] = FilterCodeLetter(value);
  return codes;
}

struct TDeal {
  int fp;
  std::string partner, opp1, opp2;
  double imps;
  std::string codes;
};

class FilterCountsTest : public ProgramStateTest {
 protected:
  void SetUp() override { db.CreatePlayerTable(); }

  void Store(const std::vector<TDeal>& deals) {
    long long id = 0;
    for (const TDeal& deal : deals) {
      db.Connection.Exec("INSERT INTO Game (ID) VALUES (?)", {++id});
      db.Connection.Exec(
          "INSERT INTO Player (IDNo, FP, Partner, Opp1, Opp2, FPIMPs, FPVsPar, DecAdv, FilterCodes) "
          "VALUES (?, ?, ?, ?, ?, ?, '-', '0', ?)",
          {id, (long long)deal.fp, deal.partner, deal.opp1, deal.opp2, deal.imps, deal.codes});
    }
    db.Connection.Commit();
  }

  // The deal list's IDs under the fixed player's filter and the selection, as the window sets it.
  std::vector<std::string> Selected(const std::string& where) {
    db.OpenDeals(db.DealList, "IDNo", "(FP>=1) " + (where.empty() ? "" : " AND " + where), "IDNo");
    std::vector<std::string> ids;
    for (db.DealList.First(); !db.DealList.Eof(); db.DealList.Next()) ids.push_back(db.DealList.Field(0));
    return ids;
  }

  StrictQuotes strict;  // before the file opens
  TempFolder folder;
  MessageRecorder messages;
  TBDB db{folder.File("filter.sql")};
};

// Deals 1 to 3 hold a part score, a game and a slam; 1 and 3 were opened by our side.
TEST_F(FilterCountsTest, IncludedOptionsJoinByOrAndEachExcludedOneIsAndedAsNot) {
  Store({{1, "Ann", "Cy", "Di", 1, Codes({{tfcWho, 0}, {tfcPGS, 0}, {tfcWhere, 0}})},
         {1, "Ann", "Cy", "Di", 2, Codes({{tfcWho, 1}, {tfcPGS, 1}, {tfcWhere, 0}})},
         {1, "Ann", "Cy", "Di", 4, Codes({{tfcWho, 0}, {tfcPGS, 2}, {tfcWhere, 3}})}});
  enum { in, out };
  struct TFlag {
    tFilterCode code;
    int value, how;
  };
  const struct {
    std::vector<TFlag> flags;
    std::vector<std::string> selected;
    std::array<int, 3> pgsCounts;  // "Partial bid", "Game bid", "Slam bid"
  } cases[] = {
      {{}, {"1", "2", "3"}, {1, 1, 1}},
      {{{tfcPGS, 0, in}}, {"1"}, {1, 0, 0}},
      {{{tfcPGS, 0, in}, {tfcPGS, 2, out}}, {"1"}, {1, 0, 0}},  // not "part score or no slam"
      {{{tfcPGS, 2, out}}, {"1", "2"}, {1, 1, 0}},
      {{{tfcPGS, 0, in}, {tfcPGS, 1, in}}, {"1", "2"}, {1, 1, 0}},
      {{{tfcPGS, 0, out}, {tfcPGS, 2, out}}, {"2"}, {0, 1, 0}},
      {{{tfcPGS, 0, in}, {tfcPGS, 1, in}, {tfcPGS, 2, out}}, {"1", "2"}, {1, 1, 0}},
      {{{tfcWho, 0, in}, {tfcWho, 1, in}}, {"1", "2", "3"}, {1, 1, 1}},
      {{{tfcWho, 0, in}, {tfcPGS, 1, in}, {tfcPGS, 2, in}}, {"3"}, {0, 0, 1}},  // criteria join by AND
      {{{tfcWho, 0, out}, {tfcWho, 1, out}}, {}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    TFilterLists lists = CodeOptionLists();
    std::string trace;
    for (const TFlag& flag : c.flags) {
      TFilterRec& option = lists[flag.code][flag.value];
      option.Include = flag.how == in;
      option.Exclude = flag.how == out;
      trace += option.Name + (flag.how == in ? "+ " : "- ");
    }
    SCOPED_TRACE(trace);
    const std::string where = BuildWhereClause(lists);
    EXPECT_EQ(Selected(where), c.selected) << where;
    TFilterCounter(db, "FP>=0", lists, 0).CountPage(lists, tfpSum);
    for (int v = 0; v < 3; ++v) EXPECT_EQ(lists[tfcPGS][v].Count, c.pgsCounts[v]) << v;
    // the totalled criterion, where every deal has a value, sums to the selection
    const std::vector<TReportRow> report = FillReportGrid(lists, tfpSum, {});
    EXPECT_EQ(report.back()[2], "Totals");
    EXPECT_EQ(report.back()[3], IntToStr(c.selected.size()));
  }
  EXPECT_EQ(BuildWhereClause(CodeOptionLists()), "");
}

// The option's flags of one code page, within the deal list's filter and the whole selection.
TEST_F(FilterCountsTest, CodePagesCountWithinTheFilterAndGiveExcludedOptionsNothing) {
  Store({{1, "Ann", "Cy", "Di", 3, Codes({{tfcMade, 0}})},
         {1, "Ann", "Cy", "Di", 5, Codes({{tfcMade, 1}})},
         {0, "Ann", "Cy", "Di", 7, Codes({{tfcMade, 1}})},
         {1, "Ann", "Cy", "Di", 11, Codes({{tfcWho, 2}})}});
  TFilterLists lists = CodeOptionLists();
  TFilterCounter(db, "FP>=0", lists, 0).CountPage(lists, tfpSum);
  EXPECT_EQ(lists[tfcMade][1].Count, 2);
  EXPECT_DOUBLE_EQ(lists[tfcMade][1].Total, 12);
  TFilterCounter(db, "(FP>=1) ", lists, 0).CountPage(lists, tfpSum);
  EXPECT_EQ(lists[tfcMade][1].Count, 1);
  EXPECT_DOUBLE_EQ(lists[tfcMade][1].Total, 5);
  EXPECT_EQ(lists[tfcWho][2].Count, 1);

  lists[tfcMade][1].Exclude = true;
  TFilterCounter(db, "FP>=0", lists, 0).CountPage(lists, tfpSum);
  EXPECT_EQ(lists[tfcMade][0].Count, 1);
  EXPECT_EQ(lists[tfcMade][1].Count, 0);
  EXPECT_EQ(lists[tfcMade][1].Total, 0);
  EXPECT_EQ(lists[tfcWho][2].Count, 1) << "deal 4 holds no value of the code excluded";
  EXPECT_TRUE(messages.shown.empty());
}

// Partners and opponents: the fixed player's deals of the selection, whatever the deal list's filter.
TEST_F(FilterCountsTest, NamePagesCountTheFixedPlayersDealsByName) {
  Store({{3, "Bob", "Eve", "Eve", 6.00, Codes({})},
         {3, "Bob", "Eve", "Fay", -2.00, Codes({})},
         {3, "Cy", "Fay", "Gus", 1.00, Codes({})},
         {0, "Dee", "Hal", "Ian", 5.00, Codes({})},
         {1, "O'Neil", "Fay", "", 0.5, Codes({})}});
  TFilterLists lists;
  const TFilterCounter all(db, "FP>5", lists, 0);
  all.CountPage(lists, tfpPart);
  all.CountPage(lists, tfpOpp);
  const auto rows = [&](tFilterPage page) { return FillReportGrid(lists, page, {}); };
  EXPECT_EQ(rows(tfpPart), (std::vector<TReportRow>{{"0", "0", "Bob", "2", "4.0", "2.00"},
                                                    {"0", "0", "Cy", "1", "1.0", "1.00"},
                                                    {"0", "0", "O'Neil", "1", "0.5", "0.50"}}));
  // a pair of one name counts once
  EXPECT_EQ(rows(tfpOpp), (std::vector<TReportRow>{{"0", "0", "Fay", "3", "-0.5", "-0.17"},
                                                   {"0", "0", "Eve", "2", "4.0", "2.00"},
                                                   {"0", "0", "Gus", "1", "1.0", "1.00"}}));

  lists[tfcPartners][2].Include = true;  // O'Neil
  EXPECT_EQ(Selected(BuildWhereClause(lists)), (std::vector<std::string>{"5"}));
  lists[tfcPartners][2].Include = false;
  lists[tfcPartners][2].Exclude = true;
  lists[tfcOpponents][0].Include = true;  // Eve
  const std::string where = BuildWhereClause(lists);
  EXPECT_EQ(Selected(where), (std::vector<std::string>{"1", "2"}));
  const TFilterCounter selected(db, "FP>=0", lists, 0);
  selected.CountPage(lists, tfpPart);
  selected.CountPage(lists, tfpOpp);
  // each page lists the names of the selection without its own flags: the partners those of Eve's
  // deals, the opponents those of every partner but O'Neil; a ticked name stays, with its tick
  EXPECT_EQ(rows(tfpPart), (std::vector<TReportRow>{{"0", "0", "Bob", "2", "4.0", "2.00"},
                                                    {"0", "1", "O'Neil", "0", "0.0", "0.00"}}));
  EXPECT_EQ(rows(tfpOpp), (std::vector<TReportRow>{{"1", "0", "Eve", "2", "4.0", "2.00"},
                                                   {"0", "0", "Fay", "2", "-1.0", "-0.50"},
                                                   {"0", "0", "Gus", "1", "1.0", "1.00"}}));
  // the names the selection left out come back with it
  lists[tfcPartners][1].Exclude = false;  // O'Neil
  lists[tfcOpponents][0].Include = false;  // Eve
  const TFilterCounter again(db, "FP>=0", lists, 0);
  again.CountPage(lists, tfpPart);
  again.CountPage(lists, tfpOpp);
  EXPECT_EQ(rows(tfpPart), (std::vector<TReportRow>{{"0", "0", "Bob", "2", "4.0", "2.00"},
                                                    {"0", "0", "Cy", "1", "1.0", "1.00"},
                                                    {"0", "0", "O'Neil", "1", "0.5", "0.50"}}));
  EXPECT_EQ(rows(tfpOpp).size(), 3u);

  // two partners ticked: counted again, the page still lists the third, who can join them
  lists[tfcPartners][0].Include = lists[tfcPartners][1].Include = true;  // Bob, Cy
  TFilterCounter(db, "FP>=0", lists, 0).CountPage(lists, tfpPart);
  EXPECT_EQ(rows(tfpPart), (std::vector<TReportRow>{{"1", "0", "Bob", "2", "4.0", "2.00"},
                                                    {"1", "0", "Cy", "1", "1.0", "1.00"},
                                                    {"0", "0", "O'Neil", "1", "0.5", "0.50"}}));
  lists[tfcPartners][2].Include = true;
  EXPECT_EQ(Selected(BuildWhereClause(lists)), (std::vector<std::string>{"1", "2", "3", "5"}));

  for (TFilterRec& option : lists[tfcPartners]) option.Include = false;

  // an opponent left out, whichever of the two he sat: the partners are those of the deals without
  // him, and his own page still lists him, with his tick
  const auto fay = std::find_if(lists[tfcOpponents].begin(), lists[tfcOpponents].end(),
                                [](const TFilterRec& option) { return option.Name == "Fay"; });
  ASSERT_NE(fay, lists[tfcOpponents].end());
  fay->Exclude = true;
  const TFilterCounter withoutFay(db, "FP>=0", lists, 0);
  withoutFay.CountPage(lists, tfpPart);
  withoutFay.CountPage(lists, tfpOpp);
  EXPECT_EQ(rows(tfpPart), (std::vector<TReportRow>{{"0", "0", "Bob", "1", "6.0", "6.00"}}));
  EXPECT_EQ(rows(tfpOpp), (std::vector<TReportRow>{{"0", "1", "Fay", "3", "-0.5", "-0.17"},
                                                   {"0", "0", "Eve", "2", "4.0", "2.00"},
                                                   {"0", "0", "Gus", "1", "1.0", "1.00"}}));
  EXPECT_EQ(Selected(BuildWhereClause(lists)), (std::vector<std::string>{"1"}));
  EXPECT_TRUE(messages.shown.empty());
}

// The window's counter: the selection's rows read once for each change of the filter, the flags or
// the measure; a page shown again is counted from what was read.
TEST_F(FilterCountsTest, KeptCountsAreReadOnceForEachChangeOfTheSelection) {
  Store({{1, "Ann", "Cy", "Di", 3, Codes({{tfcMade, 0}})}, {1, "Bob", "Cy", "Di", 5, Codes({{tfcMade, 1}})}});
  TFilterLists lists = CodeOptionLists();
  TKeptCounter kept;
  const auto made = [&](const std::string& filter, int measure) {
    kept.For(db, filter, lists, measure).CountPage(lists, tfpSum);
    kept.For(db, filter, lists, measure).CountPage(lists, tfpPart);
    return std::vector<double>{double(lists[tfcMade][0].Count), double(lists[tfcMade][1].Count),
                               lists[tfcMade][1].Total, double(lists[tfcPartners].size())};
  };
  EXPECT_EQ(made("(FP>=1) ", 0), (std::vector<double>{1, 1, 5, 2}));
  // the rows changed behind the counts: the same selection is not read again
  db.Connection.Exec("UPDATE Player SET FilterCodes = ?, FPVsPar = '2' WHERE IDNo = 1", {Codes({{tfcMade, 1}})});
  EXPECT_EQ(made("(FP>=1) ", 0), (std::vector<double>{1, 1, 5, 2}));
  // another measure, a tick, another filter, or the counts forgotten: read again
  EXPECT_EQ(made("(FP>=1) ", 1), (std::vector<double>{0, 2, 2, 2}));
  lists[tfcPartners][0].Exclude = true;  // Ann
  EXPECT_EQ(made("(FP>=1) ", 1), (std::vector<double>{0, 1, 0, 2}));
  lists[tfcPartners][0].Exclude = false;
  db.Connection.Exec("UPDATE Player SET FP = 0 WHERE IDNo = 2");
  EXPECT_EQ(made("(FP>=1) ", 1), (std::vector<double>{0, 1, 2, 1}));
  db.Connection.Exec("UPDATE Player SET FP = 1 WHERE IDNo = 2");
  EXPECT_EQ(made("FP>=1", 1), (std::vector<double>{0, 2, 2, 2}));
  db.Connection.Exec("UPDATE Player SET FP = 0 WHERE IDNo = 2");
  kept.Forget();
  EXPECT_EQ(made("FP>=1", 1), (std::vector<double>{0, 1, 2, 1}));
}

TEST(CsvCellText, StrainMarksBecomeWordsAndTheThousandsSeparatorGoes) {
  const struct {
    const char* cell;
    const char* csv;
  } cases[] = {
      {"1!h", "1\u2665"},      {"< 1!N", "< 1NT"},      {"0!C", "0\u2663"}, {"~s or !h", "\u2660 or !h"},
      {"1,234.5", "1234.5"},  {"1,234,567", "1234,567"}, {"5!x", "5!x"},   {"3+ overtricks", "3+ overtricks"},
      {"Trail!", "Trail!"},   {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvCellText(c.cell), c.csv) << c.cell;
}

// The report of every page, written and refused.
TEST_F(FilterCountsTest, TheReportListsEveryOptionOfEveryPage) {
  Store({{1, "Ann", "Cy", "Di", 2.5, Codes({{tfcBids, 3}})},
         {1, "Ann", "Cy", "Di", 4, Codes({{tfcBids, 3}})},
         {1, "Ann", "Cy", "Di", 1500, Codes({{tfcBids, 1}})}});
  TFilterLists lists = CodeOptionLists();
  const char* const bids[] = {"Passout", "1!c", "1!d", "1!h", "1!s", "1!N", "2!c",
                              "2!d",     "2!h", "2!s", "2!N", "3 level", "4 level & up"};
  for (int v = 0; v < 13; ++v) lists[tfcBids][v].Name = bids[v];
  const std::array<std::string, FilterPageCount> tabs = {
      "Summary",         "Partners",          "Opponents",    "Opening Bids",    "Vul Status",      "Final Contracts",
      "Overcalls",       "Opener's HCP",      "Opener's ZAR", "Responder's HCP", "Opener's Length", "Responder's Length",
      "Offense HCP",     "Opening Leads",     "IMPs",         "Par Results"};

  const std::vector<std::string> lines = FilterReportLines(TFilterCounter(db, "FP>=0", lists, 0), lists, {}, tabs, tfpOpen);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "Filter Tab,Opening Bids,Deals,Actual Score,Actual Score per Board");
  size_t options = 0;
  for (const auto& list : lists) options += list.size();
  EXPECT_EQ(lines.size(), 1 + options) << "no Totals or empty rows";
  const auto line = [&](const std::string& start) {
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); });
    return found == lines.end() ? "(none)" : *found;
  };
  EXPECT_EQ(line("Opening Bids,1\u2665,"), "Opening Bids,1\u2665,2,6.5,3.25");
  EXPECT_EQ(line("Opening Bids,1\u2663,"), "Opening Bids,1\u2663,1,1500.0,1500.00");
  EXPECT_EQ(line("Partners,"), "Partners,Ann,3,1506.5,502.17");
  EXPECT_EQ(line("Par Results,46.3,"), "Par Results,46.3,0,0.0,0.00");

  const std::string name = folder.File("report.csv");
  EXPECT_TRUE(SaveFilterReport(name, lines));
  EXPECT_EQ(messages.shown, std::vector<std::string>{"CSV file written\r\n" + name});
  std::ifstream written(name, std::ios::binary);
  std::string first;
  std::getline(written, first);
  EXPECT_EQ(first, lines[0] + "\r");

  messages.shown.clear();
  WriteTextFile(folder.File("plain"), {});
  EXPECT_FALSE(SaveFilterReport(folder.File("plain") + "/report.csv", lines));
  // The writer's own reason, not a guess.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].rfind("Error creating CSV file.\n\n", 0), 0u) << messages.shown[0];
  EXPECT_NE(messages.shown[0].find("Not a directory"), std::string::npos) << messages.shown[0];
}

// Real collections from the fixed South's seat, with flags of a few random criteria and names in
// each round: every count and total equals that of a statement of its own option.
class FilterCountsOnFiles : public ::testing::TestWithParam<const char*> {
 protected:
  void TearDown() override { BridgeFile.reset(); }

  struct TSum {
    long long count = 0;
    double total = 0;
  };
  // The statement of one option of a code page.
  TSum CodeStatement(const std::string& filter, const std::string& pattern, const std::string& where, int measure) {
    TRowSet row = BridgeFile->Connection.Select(
        "SELECT Count(Game.ID) AS KT, Total(" + MeasureColumn(measure) +
            ") AS Tot FROM Game INNER JOIN Player ON ID = IDNo WHERE " + filter + " AND (FilterCodes LIKE ?) " +
            (where.empty() ? "" : " AND " + where),
        {pattern});
    return {row.FieldAsInt("KT"), TryStrToFloat(row.Field("Tot")).value_or(-1e9)};
  }
  // The one statement of a name page, the opponents' guard in its first half only: the sums by the
  // name in lower case, names without deals left out.
  std::map<std::string, TSum> NameStatement(tFilterCode code, const std::string& where, int measure) {
    const std::string x = where.empty() ? "" : " AND " + where;
    const auto half = [&](const std::string& column, const std::string& guard) {
      return "SELECT *, TOTAL(CASE WHEN " + guard + "(FP>=1) " + x + " then 1 else 0 END) as KT, TOTAL(CASE WHEN " +
             guard + "(FP>=1) " + x + " then " + MeasureColumn(measure) + " else 0.0 END) as TotIMPs, " + column +
             " as OP FROM Player INNER JOIN Game on ID=IDno GROUP BY Op";
    };
    std::map<std::string, TSum> sums;
    for (TRowSet rows = BridgeFile->Connection.Select(
             code == tfcPartners ? half("Partner", "") : half("Opp1", "(Opp1<>Opp2) AND ") + " UNION " + half("Opp2", ""));
         !rows.Eof(); rows.Next())
      if (const long long count = std::llround(*TryStrToFloat(rows.Field("KT"))); count > 0 && !rows.Field("OP").empty()) {
        TSum& sum = sums[LowerAscii(rows.Field("OP"))];
        sum.count += count;
        sum.total += *TryStrToFloat(rows.Field("TotIMPs"));
      }
    return sums;
  }
  // Every option of every page against its statement.
  void ExpectStatementCounts(TFilterLists& lists, const std::string& filter, int measure) {
    const std::string where = BuildWhereClause(lists);
    SCOPED_TRACE(filter + " | " + where + " | measure " + IntToStr(measure));
    const TFilterCounter counter(*BridgeFile, filter, lists, measure);
    for (int page = 0; page < FilterPageCount; ++page) counter.CountPage(lists, tFilterPage(page));
    for (tFilterCode code : {tfcPartners, tfcOpponents}) {
      // a name page counts without its own page's flags
      TFilterLists without = lists;
      for (TFilterRec& option : without[code]) option.Include = option.Exclude = false;
      std::map<std::string, TSum> sums = NameStatement(code, BuildWhereClause(without), measure);
      // each count lists every name the selection holds, and beyond them only the ticked ones
      std::set<std::string> names;
      for (const TFilterRec& option : lists[code]) {
        names.insert(LowerAscii(option.Name));
        EXPECT_TRUE(sums.contains(LowerAscii(option.Name)) || option.Include || option.Exclude) << option.Name;
      }
      for (const auto& [name, sum] : sums) EXPECT_TRUE(names.contains(name)) << name;
      for (const TFilterRec& option : lists[code]) {
        const TSum expected = sums[LowerAscii(option.Name)];
        EXPECT_EQ(option.Count, expected.count) << option.Name;
        EXPECT_NEAR(option.Total, expected.total, 1e-6) << option.Name;
      }
    }
    for (int code = 0; code < FilterCodeCount; ++code)
      for (size_t v = 0; v < lists[code].size(); ++v) {
        const TFilterRec& option = lists[code][v];
        if (code == tfcPartners || code == tfcOpponents) continue;
        const TSum expected = option.Exclude ? TSum{0, 0}
                                             : CodeStatement(filter, OptionPattern(tFilterCode(code), int(v)), where,
                                                             measure);
        EXPECT_EQ(option.Count, expected.count) << option.Name;
        EXPECT_NEAR(option.Total, expected.total, 1e-6) << option.Name;
      }
  }

  StrictQuotes strict;
  TempFolder folder;
  MessageRecorder messages;
};

TEST_P(FilterCountsOnFiles, EveryCountEqualsItsOptionsStatement) {
  const fs::path source = fs::path(VORTANIX_TESTDATA) / GetParam();
  if (!fs::exists(source)) GTEST_SKIP() << CorpusMissing(VORTANIX_TESTDATA);
  const std::string copy = folder.File("deals" + source.extension().string());
  fs::copy_file(source, copy);
  BridgeFile = std::make_unique<TBridgeINI>(copy);
  ASSERT_TRUE(BridgeFile->IsOpen());
  FixedPlayerName = "**South**";
  Options.BottomSeat = South;
  ProgressSink silent;
  ASSERT_TRUE(BuildPlayerTable(*BridgeFile, silent));

  // No flags: the name lists are filled, and the Summary's "Totals" are the deals with a score.
  TFilterLists lists = CodeOptionLists();
  ExpectStatementCounts(lists, "FP>=0", 0);
  ASSERT_FALSE(lists[tfcPartners].empty());
  ASSERT_FALSE(lists[tfcOpponents].empty());
  const long long scored =
      BridgeFile->Connection.Select("SELECT Count(*) AS N FROM Player WHERE FPScore <> '-'").FieldAsInt("N");
  EXPECT_GT(scored, 0);
  EXPECT_EQ(FillReportGrid(lists, tfpSum, {}).back()[3], IntToStr(scored));

  // Mostly exclusions, and inclusions of options that some deal holds, so that most rounds keep deals.
  const TFilterLists unflagged = lists;
  std::mt19937 random(20261216);
  for (int round = 0; round < 12; ++round) {
    lists = unflagged;  // every name listed, as a count without a selection lists them
    for (int criteria = 1 + int(random() % 3); criteria > 0; --criteria) {
      const size_t code = random() % FilterCodeCount;
      for (int flagged = 1 + int(random() % 2); flagged > 0 && !lists[code].empty(); --flagged) {
        const size_t v = random() % lists[code].size();
        if (random() % 4 == 0 && unflagged[code][v].Count > 0)
          lists[code][v].Include = true, lists[code][v].Exclude = false;
        else if (!lists[code][v].Include)
          lists[code][v].Exclude = true;
      }
    }
    if (round % 3 == 1) lists[tfcPartners][random() % lists[tfcPartners].size()].Exclude = true;
    if (round % 3 == 2) lists[tfcOpponents][random() % lists[tfcOpponents].size()].Include = true;
    ExpectStatementCounts(lists, round % 2 ? "(FP>=1) " : "FP>=0", round % 3);
  }
  EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Collections, FilterCountsOnFiles,
                         ::testing::Values("lin/vugraph/44803.lin", "pbn/endplay/example2.pbn"),
                         [](const auto& info) { return info.index == 0 ? std::string("Lin") : std::string("Pbn"); });

}  // namespace
