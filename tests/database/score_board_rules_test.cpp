// What the score board reads of a collection: its database sorts, the totals, the CSV file, the
// date links and Shift ranges; and an event's total score table as its window splits it.
#include "database/score_board/score_board_rules.h"

#include <gmock/gmock.h>

#include "core/dates.h"
#include "core/options.h"
#include "core/progress.h"
#include "core/text_file_writer.h"
#include "core/text_utils.h"
#include "database/score_board/total_score_table.h"
#include "file_contents.h"
#include "message_recorder.h"
#include "score_board_deals.h"
#include "temp_folder.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Cuts the text at each CRLF and drops whatever follows the last one: "a\r\nb" gives only "a". A
// line count that matches therefore also shows that every line, the last included, was ended by
// CRLF.
std::vector<std::string> FileLines(const std::string& name) {
  std::vector<std::string> lines;
  const std::string text = FileContents(name);
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The folder is declared before the file opened in it, and members are destroyed in reverse, so
// the database closes before its folder goes.
class ScoreBoardRules : public ::testing::Test {
 protected:
  // Options is shared by the whole test program, so it goes back to its defaults for the next
  // test.
  void TearDown() override { Options = {}; }
  // Reopens the shared DealList with the ORDER BY text under test and reads one field from the
  // first row to the end, so it is the database that sorts. The list is left at its end; whoever
  // needs its rows afterwards must open it again.
  std::vector<std::string> Sorted(int col, bool descending, const std::string& field) {
    file.OpenDeals(file.DealList, "*", file.Filter, ScoreBoardOrderBy(col, descending));
    std::vector<std::string> values;
    for (; !file.DealList.Eof(); file.DealList.Next()) values.push_back(file.DealList.Field(field));
    return values;
  }

  TempFolder folder;
  MessageRecorder messages;
  TBridgeINI file{folder.File("deals.sql")};
};

// The contracts are written out of order, 3N before 3C and 4S before 4H before 4D, so neither the
// order of writing nor an alphabetical sort of the strains would pass.
TEST_F(ScoreBoardRules, ResultsSortByLevelAndStrainAndDatesByDay) {
  // contracts of one level sort by strain: clubs, diamonds, hearts, spades, no trump
  const std::vector<std::string> results = {"4S S =", "-", "1H N +1", "", "3N S -1", "Pass out", "3C E =",
                                            "4H E =", "4D W +1"};
  const std::vector<std::string> dates = {"2024.11.02", "2024.03.01", "2023.12.31", "2024.03.01", "2024.11.02",
                                          "2023.12.31", "2024.03.01", "2024.11.02", "2023.12.31"};
  std::vector<BoardDeal> deals;
  for (size_t i = 0; i < results.size(); ++i)
    deals.push_back({{{"Date", dates[i]}}, {{"FPResult", results[i]}}});
  WriteBoardDeals(file, deals);

  const std::vector<std::string> up = {"", "Pass out", "-", "1H N +1", "3C E =", "3N S -1", "4D W +1", "4H E =", "4S S ="};
  // No two results are equal, so the descending order must be the exact reverse. Each date comes
  // three times, and for the descending dates only the first row is checked.
  EXPECT_EQ(Sorted(7, false, "FPResult"), up);
  EXPECT_EQ(Sorted(7, true, "FPResult"), std::vector<std::string>(up.rbegin(), up.rend()));
  EXPECT_THAT(Sorted(1, false, "Date"), ElementsAre("2023.12.31", "2023.12.31", "2023.12.31", "2024.03.01",
                                                    "2024.03.01", "2024.03.01", "2024.11.02", "2024.11.02",
                                                    "2024.11.02"));
  EXPECT_EQ(Sorted(1, true, "Date").front(), "2024.11.02");
  // the names sort on the deal's own seats, the percentages after the plain numbers
  EXPECT_EQ(ScoreBoardOrderBy(3, false), "Game.North COLLATE NOCASE");
  // The first term is 0 for a plain number and 1 for a percentage. DESC binds to the second term
  // alone, so percentages stay last in both directions; the cast reads the leading number, 62.50%
  // as 62.5.
  EXPECT_EQ(ScoreBoardOrderBy(9, true), "instr(FPIMPs, '%')<>0, Cast(FPIMPs as Real) DESC");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ScoreBoardRules, TotalsAndTheCsvFile) {
  // The first map of a deal holds its own tags, the second the player's values. Three deals name
  // no Scoring and land on the IMP line: 6 - 3 + 0 = 3.00, average 1.00, and against par 0 - 10 +
  // 2 = -8, average -2.67. The two MP deals average (62.5 + 40) / 2 = 51.25.
  WriteBoardDeals(file, {{{}, {{"FPIMPs", "6.00"}, {"FPVsPar", "0"}, {"PNorth", "Lee, Ann"}, {"PSouth", "Bob \"Ace\""}}},
                         {{}, {{"FPIMPs", "-3.00"}, {"FPVsPar", "-10"}}},
                         {{}, {{"FPIMPs", "0.00"}, {"FPVsPar", "2"}, {"DDBidding", "99"}}},
                         {{{"Scoring", "MP"}}, {{"FPIMPs", "62.50%"}, {"FPVsPar", "1"}}},
                         {{{"Scoring", "MP"}}, {{"FPIMPs", "40.00%"}, {"FPVsPar", "-3"}}}});
  const std::vector<TTotalsRow> strip = TotalsStrip(ReadScoreBoardTotals(file, file.Filter));
  ASSERT_EQ(strip.size(), 2u);
  EXPECT_THAT(strip[0], ElementsAre("Totals", "IMP Deals", "3", "Total IMPs", "3.00", "Average IMPs", "1.00",
                                    "IMPs vs. Par", "-8", "Average IMPs vs. Par", "-2.67"));
  EXPECT_THAT(strip[1], ElementsAre("", "MP Deals", "2", " ", " ", "Average MP %", "51.25", "IMPs vs. Par", "-2",
                                    "Average IMPs vs. Par", "-1.00"));

  // both lines group the thousands of every number, as a whole season gives them
  TScoreBoardTotals season;
  // Deals and results differ on purpose: the average against par divides by the results, -4321000
  // / 300000 = -14.40, where dividing by the deals would give -14.38.
  season.ImpDeals = 300447;
  season.ImpResults = 300000;
  season.Imps = 12345.5;
  season.ImpVsPar = -4321000;
  season.MpDeals = season.MpResults = 200360;
  season.MpPercents = 200360 * 51.25;
  season.MpVsPar = 1234567;
  EXPECT_THAT(TotalsStrip(season),
              ElementsAre(ElementsAre("Totals", "IMP Deals", "300,447", "Total IMPs", "12,345.50", "Average IMPs",
                                      "0.04", "IMPs vs. Par", "-4,321,000", "Average IMPs vs. Par", "-14.40"),
                          ElementsAre("", "MP Deals", "200,360", " ", " ", "Average MP %", "51.25", "IMPs vs. Par",
                                      "1,234,567", "Average IMPs vs. Par", "6.16")));

  // a deal without a result counts for the deals, not for the average against par
  file.Connection.Exec("UPDATE Player SET FPResult = '-' WHERE IDNo = 3");
  // Index 10 is the average against par. The third deal leaves both the sum and the count: (0 -
  // 10) / 2 = -5.00, while keeping its 2 in the sum would give -4.00.
  EXPECT_EQ(TotalsStrip(ReadScoreBoardTotals(file, file.Filter))[0][10], "-5.00");
  // A filter that matches no deal still gives one row of the full eleven cells, blank after the
  // first, and no MP row.
  EXPECT_THAT(TotalsStrip(ReadScoreBoardTotals(file, "FP>=0 AND ID > 5")),
              ElementsAre(ElementsAre("Totals", "", "", "", "", "", "", "", "", "", "")));

  // thousands separators go in the file
  std::vector<TTotalsRow> written = strip;
  // The strip was read before the update above, so the totals written still count the third deal's
  // par value, although its row in the list now has no result.
  written[0][4] = "1,234.00";
  const std::string csv = folder.File("board.csv");
  ProgressSink silent;
  file.OpenDeals(file.DealList, "*", file.Filter, "ID");
  std::vector<std::string> captions(15, "T");
  // One caption holds everything that could break a CSV line: a line break, a comma and quotes.
  // The break must become a space, and the quotes are doubled inside a quoted field.
  captions[12] = "IMPs\r\nvs. Par, \"DD\"";
  WriteScoreBoardCSV(csv, captions, file.DealList, written, silent);
  const std::vector<std::string> lines = FileLines(csv);
  // One line of captions, five deals and two lines of totals.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "T,T,T,T,T,T,T,T,T,T,T,T,\"IMPs vs. Par, \"\"DD\"\"\",T,T,");
  // The comma in a player's name comes out as a colon, unlike the comma in the caption, which
  // stays inside its quotes.
  EXPECT_EQ(lines[1], "1,2024.01.01,1,Lee: Ann,\"Bob \"\"Ace\"\"\",Cy,Di,4S S =,,6.00,4S N =,,0,-,,");
  // a standard reader takes every line whole: 15 values and the empty one after the last comma
  if (std::system("/usr/bin/python3 -c 'import csv' 2>/dev/null") == 0) {
    const std::string script = folder.File("fields.py");
    // With newline='' Python leaves the line ends to the csv reader, so a stray break inside a
    // field would show up as a wrong count.
    WriteTextFile(script, {"import csv, sys", "for row in csv.reader(open(sys.argv[1], newline='')): print(len(row), row[4])"});
    std::string out;
    FILE* pipe = popen(("/usr/bin/python3 " + script + " " + csv).c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
    EXPECT_THAT(out, ::testing::StartsWith("16 T\n16 Bob \"Ace\"\n16 Bob\n"));
  }
  EXPECT_EQ(lines[3].substr(lines[3].size() - 6), ",2,-,,") << "an unknown verdict code";
  // The totals stand under the columns they sum: 1234.00 is the tenth field, as the 6.00 of the
  // first deal is, and -8 the thirteenth, as its par value is.
  EXPECT_EQ(lines[6], "IMP Deals,3,,,,,,,,1234.00,1.00,,-8,-2.67,");
  EXPECT_EQ(lines[7], "MP Deals,2,,,,,,,, ,51.25,,-2,-1.00,");
  EXPECT_THROW(WriteScoreBoardCSV(folder.File("no/such/folder.csv"), {}, file.DealList, written, silent),
               std::exception);

  // his teammates' table is no result of his, whatever the filter, and an IMP value not known is none
  // of 0: neither counts for the deals or the sums
  file.Connection.Exec("UPDATE Player SET FP = 0 WHERE IDNo = 1");
  // Only the third deal is left for the IMP line. It counts as a deal with 0.00 IMPs but has no
  // result, so the average against par has nothing to divide by and must still read 0.00. The
  // filter FP>=0 would let the teammates' row in, so the totals have to exclude it themselves.
  file.Connection.Exec("UPDATE Player SET FPIMPs = '-', FPVsPar = '-' WHERE IDNo = 2");
  for (const std::string filter : {"FP>=0", "(FP>=1) "})
    EXPECT_THAT(TotalsStrip(ReadScoreBoardTotals(file, filter))[0],
                ElementsAre("Totals", "IMP Deals", "1", "Total IMPs", "0.00", "Average IMPs", "0.00", "IMPs vs. Par",
                            "0", "Average IMPs vs. Par", "0.00"))
        << filter;
}

TEST(ScoreBoardDateLinks, OnlyAddressesOnTheServicesHostsAndRecentTravellers) {
  const TDateTime today = EncodeDate(2025, 5, 12);
  // The limit lies between the last two dates: a traveller 90 days old still gets a link, one of
  // 91 days none. Live results links carry the 120-day date and open all the same, so age matters
  // for travellers only.
  const std::string recent = FormatPbnDate(today - 45), old = FormatPbnDate(today - 120),
                    edge = FormatPbnDate(today - 90), past = FormatPbnDate(today - 91);
  const struct {
    const char* live;
    const char* service;
    std::string link, date;
    TDateLink::Kind kind;
    // A null address is not compared; an empty one demands that the link has none.
    const char* address;
  } cases[] = {
      {"live.example.org", "bridge.example.com", "123-456", recent, TDateLink::Traveller,
       "https://bridge.example.com/myhands/hands.php?traveller=123-456"},
      {"live.example.org", "bridge.example.com", "12 3&x=1", recent, TDateLink::Traveller,
       "https://bridge.example.com/myhands/hands.php?traveller=12+3%26x%3D1"},
      {"", "bridge.example.com", "123-456", ReplaceAll(edge, ".", "-"), TDateLink::Traveller, nullptr},
      {"", "bridge.example.com", "123-456", past, TDateLink::None, ""},
      {"", "bridge.example.com", "123-456", old, TDateLink::None, ""},
      {"", "bridge.example.com", "123-456", "2025.??.??", TDateLink::None, ""},
      {"", "", "123-456", recent, TDateLink::None, ""},
      {"live.example.org", "", "https://live.example.org/handrecords/1", old, TDateLink::LiveResults,
       "https://live.example.org/handrecords/1"},
      // What opens is the address as it was read: a browser handed the text again could read it apart.
      {"live.example.org", "", "HTTP://Live.Example.org:8080/x", old, TDateLink::LiveResults,
       "http://Live.Example.org:8080/x"},
      {"live.example.org", "", "https:/live.example.org/x", old, TDateLink::LiveResults,
       "https://live.example.org/x"},
      {"live.example.org", "", "https://live.example.org.evil.test/x", old, TDateLink::None, ""},
      {"live.example.org", "", "file:///live.example.org/x", old, TDateLink::None, ""},
      {"live.example.org", "", "javascript:live.example.org", recent, TDateLink::None, ""},
      // The host is what the browser would reach: never the text before an "@" or a "\\".
      {"live.example.org", "", "https://live.example.org:x@evil.example/event/1", old, TDateLink::None, ""},
      {"live.example.org", "", "https://live.example.org@live.example.org/event/1", old, TDateLink::None, ""},
      {"live.example.org", "", "https://evil.example\\@live.example.org/event/1", old, TDateLink::None, ""},
      {"live.example.org", "", "https://live.example.org /x", old, TDateLink::None, ""},
      {"live.example.org:8080", "", "https://live.example.org/x", old, TDateLink::None, ""},
      {"live.example.org:8080", "", "https://live.example.org:8080/x", old, TDateLink::LiveResults,
       "https://live.example.org:8080/x"},
      {"", "", "", recent, TDateLink::None, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link + " " + c.date);
    Options.LiveResultsHost = c.live;
    Options.BridgeServiceHost = c.service;
    // The clock stands at 18:00, so the edge date is 90.75 days back and must still count as 90.
    const TDateLink link = DateLinkOf(c.link, c.date, today + 0.75);
    EXPECT_EQ(link.kind, c.kind);
    if (c.address) {
      EXPECT_EQ(link.address, c.address);
    }
  }
  // This test has no fixture to reset the options, so it does so itself.
  Options = {};
}

TEST(ScoreBoardRanges, TheRowsShownBetweenTwoClicksInEitherDirection) {
  TRowSet rows({"IDNo"});
  for (const char* id : {"7", "3", "6", "4", "9"}) rows.AddRow({id});
  // The range follows the rows as shown, not the numbers: 6 stands between 3 and 4. Clicking
  // upwards, from 9 to 6, still lists them from the top down.
  EXPECT_THAT(ShownRange(rows, "IDNo", "3", "4"), ElementsAre("3", "6", "4"));
  EXPECT_THAT(ShownRange(rows, "IDNo", "9", "6"), ElementsAre("6", "4", "9"));
  EXPECT_THAT(ShownRange(rows, "IDNo", "5", "6"), ElementsAre("6")) << "an anchor no longer shown";
}

TEST(TotalScoreTable, ColumnsQuotedNamesAndThePairs) {
  const std::string header = "PairId\\2R;Names\\40L;TotalPercentage\\6R;Rank\\2R;Table\\2R";
  // The literals are split after the curly quote because a hex escape runs on through hex digits
  // and would swallow the A of Ann. The accented capital shares the byte 80 with the curly quotes,
  // so stripping quotes byte by byte would damage the name.
  const struct {
    std::string name;
    std::vector<std::string> names;
  } cases[] = {
      {"\"Ann Lee - Bob Ray\"", {"Ann Lee - Bob Ray"}},
      {"\xE2\x80\x9C" "Ann Lee\xE2\x80\x9D", {"Ann Lee"}},
      {"\xE2\x80\x9C" "Andr\xC3\xA9 \xC3\x80lvarez\xE2\x80\x9D", {"Andr\xC3\xA9 \xC3\x80lvarez"}},
      {"\"\xC3\x80ke Berg\"", {"\xC3\x80ke Berg"}},
      {"Ann Lee", {"Ann", "Lee"}},  // without quotes, two fields
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows end in a bare carriage return, and the doubled one leaves an empty line that must not
    // become a row.
    const TTotalScoreTable table = ReadTotalScoreTable(header + "\r1 " + c.name + " 55.20 1 3\r\r2 Cy Di 48.10 2 4\r");
    EXPECT_THAT(table.codes, ElementsAre(tcPairID, tcNames, tcTotPct, tcRank)) << "no Table column";
    EXPECT_EQ(table.nameColumn, 1);
    EXPECT_EQ(table.pairIdColumn, 0);
    EXPECT_EQ(table.playerIdColumn, -1);
    ASSERT_EQ(table.rows.size(), 2u);
    if (c.names.size() == 1) {
      EXPECT_THAT(table.rows[0], ElementsAre("1", c.names[0], "55.20", "1"));
      EXPECT_EQ(table.pairs[0].percentage, "55.20");
    } else {
      // Unquoted, the name takes two fields and pushes the rest one to the right: the row is cut
      // to four cells, 55.20 lands under the rank and the rank itself is lost. The pair's
      // percentage is therefore not checked here.
      EXPECT_THAT(table.rows[0], ElementsAre("1", "Ann", "Lee", "55.20"));
    }
    EXPECT_THAT(table.rows[1], ElementsAre("2", "Cy", "Di", "48.10"));
    // The pair number stands before the names, so the shift does not touch it.
    EXPECT_EQ(table.pairs[1].number, "2");
  }
  EXPECT_TRUE(ReadTotalScoreTable("").rows.empty());
  // Without a pair column the first row is numbered 1. The header also does without its backslash
  // parts, and the last row without a closing carriage return.
  EXPECT_EQ(ReadTotalScoreTable("Names;TotalPercentage\rAnn 50").pairs[0].number, "1") << "no pair numbers";
  EXPECT_EQ(TotalScoreCompareKind(tcTotPct), 4);
  EXPECT_EQ(TotalScoreCompareKind(tcRank), 8);
  EXPECT_EQ(TotalScoreCompareKind(tcNames), 1);
}

}  // namespace
