// The club results pages of the three publishing tools read into a new collection: each deal's
// tags and results table, the marks that name the reader, the text routines, and cut pages.
// VORTANIX_REWRITE_DUMPS=1 writes the kept dumps anew; review them with git diff.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <tuple>

#include "collection_dump.h"
#include "core/file_names.h"
#include "core/html_results_table.h"
#include "core/numbers.h"
#include "core/text_utils.h"
#include "database/bridge_file.h"
#include "database/club_results/club_page.h"
#include "database/club_results/club_page_text.h"
#include "message_recorder.h"
#include "report_text.h"
#include "program_state_test.h"
#include "temp_folder.h"
#include "corpus_folder.h"

namespace fs = std::filesystem;

namespace {

const fs::path Pages = fs::path(VORTANIX_TESTFIXTURES) / "club_results";
const fs::path ClubDumps = fs::path(VORTANIX_TESTFIXTURES) / "dumps" / "club_results";

std::vector<std::string> PageLines(const std::string& name) { return LoadTextAsUtf8((Pages / name).string()); }

// The deals the fixture pages show, by board.
const std::map<int, std::string> PageDeals = {
    {1, "N:A9854.Q5.K95.KQ5 .KJT843.QT62.T64 J6.972.A874.A973 KQT732.A6.J3.J82"},
    {2, "N:A863.K653.43.J54 KT5.A8.QJ76.7632 4.Q972.AK85.AKQ9 QJ972.JT4.T92.T8"},
    {3, "N:KT4.8532.AKJ86.K J872.T6.T943.A52 53.AJ97.Q5.QT963 AQ96.KQ4.72.J874"},
    {4, "N:AT85.Q6.Q9873.QJ K763.KJ9.JT54.75 J.AT8753.K.T9864 Q942.42.A62.AK32"},
    {5, "N:965.96.Q964.T762 J3.743.AKJT.J943 AK74.KJT.753.AQ5 QT82.AQ852.82.K8"},
    {6, "N:Q532.Q743.J4.K74 T84.65.AKT653.83 9.AKT92.Q987.J62 AKJ76.J8.2.AQT95"},
    {7, "N:J8.K7.T842.Q9732 9754.QJ82.AQ6.K6 AKQ62.A94.5.AJT4 T3.T653.KJ973.85"},
    {8, "N:AJ3.AQ732.KT2.K3 98.T85.AQJ.Q8654 KT765.J964.7654. Q42.K.983.AJT972"},
    {9, "N:Q8.KJ97.K9642.K8 A96.Q82.AJ85.976 KJ54.T543.3.A543 T732.A6.QT7.QJT2"},
    {10, "N:A92.QT8764.T8.97 QJ43.A2.76.AJ863 865.3.AJ95432.K5 KT7.KJ95.KQ.QT42"},
    {12, "N:5.KJ6.AQJ764.K72 K983.QT9532.K93. AT76..T5.QJT9643 QJ42.A874.82.A85"}};

class ClubPageTest : public ProgramStateTest {
 protected:
  // The page read as the download dialog reads it into a new collection, committed when read.
  bool Read(const std::vector<std::string>& lines, const std::string& fixedPlayer = "Ann SMITH") {
    file.reset();
    fs::remove(folder.File("club.sql"));
    file = std::make_unique<TBridgeINI>(folder.File("club.sql"));
    EXPECT_TRUE(file->IsOpen());
    TImportReport report;
    const bool read = ReadClubPage(lines, FindClubPageMark(lines), *file, fixedPlayer, "2024.11.13", report);
    if (read) file->Connection.Commit();
    TellReport(report);
    return read;
  }
  // The column as stored, "?" and empty apart.
  std::string Game(int id, const std::string& column) const {
    return file->Connection.Select("SELECT " + column + " FROM Game WHERE ID=?", {(long long)id}).Field(0);
  }
  std::string Data(int id, const std::string& key) const { return file->GetDataValue(IntToStr(id), key, "<none>"); }
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (TRowSet rows = file->Connection.Select("SELECT ID FROM Game ORDER BY ID"); !rows.Eof(); rows.Next())
      ids.push_back(std::stoi(rows.Field(0)));
    return ids;
  }

  TempFolder folder;
  MessageRecorder messages;
  std::unique_ptr<TBridgeINI> file;
};

const std::vector<int> PageBoards = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};

TEST_F(ClubPageTest, EveryKindOfPageGivesOneDealPerBoardWithItsTags) {
  const struct {
    const char* page;
    TClubPageKind kind;
    const char *event, *site, *date, *scoring;
    bool scores;  // the fixed player's rows give the contract and declarer
  } pages[] = {
      {"composer.html", cpBridgeComposer, "Monday Afternoon Pairs ", "-", "2024.11.12", "MP", true},
      {"composer_hand.html", cpBridgeComposer, "Monday Afternoon Pairs | 2 | A", "Anytown Bridge Club", "2024.11.12",
       "IMP", true},
      {"acblmerge.html", cpACBLmerge, "Monday Afternoon ", "", "2024.11.12", "MP", false},
      {"diagram.html", cpDiagram, "Monday Afternoon ", "", "2024.11.12", "MP", false},
  };
  for (const auto& p : pages) {
    SCOPED_TRACE(p.page);
    const std::vector<std::string> lines = PageLines(p.page);
    EXPECT_EQ(FindClubPageMark(lines).Kind, p.kind);
    ASSERT_TRUE(Read(lines));
    EXPECT_TRUE(messages.shown.empty());
    // Board 11 is missing, so board 12 is not read; no deal is ID 0.
    EXPECT_EQ(Ids(), std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    for (int board : Ids()) {
      SCOPED_TRACE(board);
      EXPECT_EQ(Game(board, "Board"), IntToStr(board));
      EXPECT_EQ(Game(board, "Deal"), PageDeals.at(board));
      EXPECT_EQ(Game(board, "Dealer"), std::string(1, "NESW"[(board - 1) % 4]));
      EXPECT_EQ(Game(board, "Vulnerable"), (std::vector<std::string>{"None", "NS", "EW", "Both", "NS", "EW", "Both",
                                                                      "None", "EW", "Both"}[size_t(board - 1)]));
      EXPECT_EQ(Game(board, "Event"), p.event);
      EXPECT_EQ(Game(board, "Site"), p.site);
      EXPECT_EQ(Game(board, "Date"), p.date);
      EXPECT_EQ(Game(board, "Scoring"), p.scoring);
      // an ACBLmerge page has no results tables
      if (p.kind == cpACBLmerge) {
        EXPECT_EQ(file->Connection.Select("SELECT Value FROM Data WHERE ID=? AND Key='HTMLScores'", {(long long)board})
                      .Field(0),
                  "?");
      }
    }
    // The fixed player's row of 8 cells on board 2, of 5 on board 5 (no contract there), none on board 1.
    for (const auto& [board, contract, declarer] : std::vector<std::tuple<int, std::string, std::string>>{
             {2, "4H", "S"}, {5, "", ""}, {1, "?", "?"}}) {
      SCOPED_TRACE(board);
      EXPECT_EQ(Game(board, "Contract"), p.scores ? contract : "?");
      EXPECT_EQ(Game(board, "Declarer"), p.scores ? declarer : "?");
    }
    ExpectKeptDump(ClubDumps / (std::string(p.page) + ".dump"), CollectionDump(*file));
  }
}

TEST_F(ClubPageTest, AComposerPagesResultsTableReadsBackAsItsCells) {
  const std::vector<std::vector<std::string>> board2 = {
      {"4H", "S", "+1", "450", "", "4", "1", "Ann Smith - Bob Jones"},
      {"2SX", "E", "-1", "100", "", "1", "3", "Eve Green - Finn Black"}};
  for (const char* page : {"composer.html", "composer_hand.html"}) {
    SCOPED_TRACE(page);
    ASSERT_TRUE(Read(PageLines(page)));
    for (auto& row : ScoreCells) row.fill("");
    TImportReport report;
    ASSERT_EQ(HtmlTableToGrid(Data(2, "HTMLScores"), report), 2);
    EXPECT_TRUE(report.Quiet());
    EXPECT_EQ(std::vector<std::string>(ScoreHeaders.begin(), ScoreHeaders.begin() + 8),
              (std::vector<std::string>{"Contract", "Declarer", "Result", "NS", "EW", "Matchpoints", "Pair", "Names"}));
    for (size_t r = 0; r < 2; ++r)
      EXPECT_EQ(std::vector<std::string>(ScoreCells[r].begin(), ScoreCells[r].begin() + 8), board2[r]);
    EXPECT_EQ(ScoreCells[2][0], "");
  }
}

TEST_F(ClubPageTest, TheMarkLineNamesTheReader) {
  const struct {
    std::vector<std::string> lines;
    TClubPageKind kind;
    size_t line;
  } cases[] = {
      {{"<html>", "<!-- Created by ACBLmerge --> BridgeComposer Version 5"}, cpACBLmerge, 1},
      {{"x", "BridgeComposer Version 5", "Created by ACBLmerge"}, cpBridgeComposer, 1},
      {{"<!-- Board 1: Diagram -->", "Created by ACBLmerge"}, cpDiagram, 0},
      // the mark is exact: another case or another board names nothing
      {{"<!-- board 1: diagram -->", "bridgecomposer version", "<!-- Board 10: Diagram -->"}, cpNone, 0},
      {{}, cpNone, 0},
  };
  for (const auto& c : cases) {
    const TClubPageMark mark = FindClubPageMark(c.lines);
    EXPECT_EQ(mark.Kind, c.kind) << c.lines.size();
    EXPECT_EQ(mark.Line, c.line) << c.lines.size();
  }
  EXPECT_TRUE(PageHasHtml401({"<html>", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">"}));
  EXPECT_FALSE(PageHasHtml401({"<!DOCTYPE html>"}));

  const fs::path today = fs::path(VORTANIX_TESTDATA) / "html/club-results/my-acbl-sample-club-game-2.html";
  if (!fs::exists(today)) GTEST_SKIP() << CorpusMissing(today);
  const std::vector<std::string> lines = LoadTextAsUtf8(today.string());
  ASSERT_GT(lines.size(), 100u);
  EXPECT_EQ(FindClubPageMark(lines).Kind, cpNone);
  EXPECT_FALSE(PageHasHtml401(lines));
}

TEST_F(ClubPageTest, TheAddressDateComesFromTheAddressesLastPart) {
  EXPECT_EQ(AddressDateText("https://club.example/results/2024/11/241112.html"), "2024.11.12");
  EXPECT_EQ(AddressDateText("241112"), "2024.11.12");
  EXPECT_EQ(AddressDateText("https://club.example/results/2411"), "2024.11.");
  EXPECT_EQ(AddressDateText("https://club.example/"), "20..");
}

TEST_F(ClubPageTest, DiagramLinesGiveTheirHands) {
  const std::string span = "<span style=\"margin-top: 0; margin-bottom: 0\">";
  auto suit = [&](const char* marker, const char* holding) {
    return std::string("<span>") + marker + "</span>" + span + holding + "</span><br>";
  };
  const struct {
    std::string line, hand;
  } cases[] = {
      {"<td>" + suit("&spades;", "A K 10 5") + suit("&hearts;", "Q J 2") + suit("&diams;", "&mdash;") +
           suit("&clubs;", "9 8 7 6 5 4"),
       "AKT5.QJ2..987654"},
      // the spade marker at the fifth character: each suit still from its own marker
      {"<td>&spades;" + span + "K 10 4</span>" + suit("&hearts;", "8 5 3 2") + suit("&diams;", "A K J 8 6") +
           suit("&clubs;", "K"),
       "KT4.8532.AKJ86.K"},
      // suits in another order, and a line without the clubs
      {suit("&clubs;", "A") + suit("&diams;", "K") + suit("&hearts;", "Q") + suit("&spades;", "J"), "J.Q.K.A"},
      {suit("&spades;", "A") + suit("&hearts;", "K") + suit("&diams;", "Q"), "A.K.Q."},
  };
  for (const auto& c : cases) EXPECT_EQ(DiagramHandText(c.line), c.hand) << c.line;
  EXPECT_EQ(DiagramSuitText(cases[0].line, 0), "A K T 5.");
  EXPECT_EQ(DiagramSuitText(cases[0].line, 3), "9 8 7 6 5 4");
}

TEST_F(ClubPageTest, TheTextRoutinesCutTheirValues) {
  EXPECT_EQ(TextAfterTag("EVENT> Monday Pairs \t| SESSION> 2 | SECTION> A", "EVENT>"), "Monday Pairs");
  EXPECT_EQ(TextAfterTag("EVENT> Monday Pairs | SESSION> 2 | SECTION> A", "SECTION>"), "A");
  EXPECT_EQ(TextAfterTag("EVENT> Monday Pairs", "CLUB>"), "");

  for (const auto& [text, vul] : std::vector<std::pair<std::string, std::string>>{
           {"Bo", "Both"}, {"N-", "NS"}, {"E-", "EW"}, {"No", "None"}, {"", "None"}, {"bo", "None"}})
    EXPECT_EQ(VulFromText(text), vul) << text;

  std::vector<std::string> cells = {"old"};
  TableCellsToList("<tr><td class=\"c\">4<span style=\"color: red\">&hearts;</span>&times;</td><td>&minus;50</td>"
                   "<td>1&thinsp;&clubs;</td><td></td><td>&spades;&diams;</td><td>cut",
                   cells);
  EXPECT_EQ(cells, (std::vector<std::string>{"4HX", "-50", "1C", "", "SD", "cut"}));

  const struct {
    const char* row;
    const char* name;
    const char *contract, *declarer;
  } rows[] = {
      {"<tr><td>4&spades;</td><td>N</td><td>=</td><td>420</td><td></td><td>1</td><td>2</td><td>Ann Smith</td>", "ann smith",
       "4S", "N"},
      {"<tr><td>420</td><td></td><td>1</td><td>2</td><td>Ann Smith</td>", "ann smith", "", ""},
      {"<tr><td>4&spades;</td><td>N</td><td>=</td><td>Ann Smith</td>", "ann smith", "?", "?"},
      {"<tr><td>4&spades;</td><td>N</td><td>=</td><td>420</td><td></td><td>1</td><td>2</td><td>Bob Jones</td>", "ann smith",
       "?", "?"},
      {"<tr><td>4&spades;</td><td>N</td><td>=</td><td>420</td><td></td><td>1</td><td>2</td><td>Bob Jones</td>", "", "?",
       "?"},
      // a name whose letters the page writes as references
      {"<tr><td>3NT</td><td>S</td><td>=</td><td>400</td><td></td><td>1</td><td>2</td><td>Ann M&uuml;ller</td>",
       "ann m\xC3\xBCller", "3NT", "S"},
      {"<tr><td>3NT</td><td>S</td><td>=</td><td>400</td><td></td><td>1</td><td>2</td><td>Pat O&#146;Brien</td>",
       "pat o\xE2\x80\x99" "brien", "3NT", "S"},
  };
  for (const auto& r : rows) {
    TClubResult result;
    ResultRowText(r.name, r.row, cells, result);
    EXPECT_EQ(result.Contract, r.contract) << r.row;
    EXPECT_EQ(result.Declarer, r.declarer) << r.row;
  }
}

TEST_F(ClubPageTest, ClubDatesReadEnglishMonthsAndReportWhatIsNoDate) {
  const struct {
    const char* text;
    const char* date;
    bool reported;
  } cases[] = {
      {"November 12, 2024", "2024.11.12", false},
      {"Mar 5, 2025 Flight A", "2025.03.05", false},
      {"September 30, 2024", "2024.09.30", false},
      {"Movember 12, 2024", "2024.01.12", true},  // the month is January then
      {"February 30, 2024", "", true},
      {"November 12 2024", "", true},
      {"November, 2024", "", true},
      {"", "", true},
  };
  for (const auto& c : cases) {
    TImportReport report;
    EXPECT_EQ(ClubDateText(c.text, report), c.date) << c.text;
    if (c.reported) EXPECT_EQ(Told(report), std::vector<std::string>{std::string(c.text) + " is an illegal date"});
    else EXPECT_TRUE(report.Quiet()) << c.text;
  }
}

// Without the lines from the first that holds `from` up to the next that holds `to`.
std::vector<std::string> WithoutLines(std::vector<std::string> lines, const std::string& from, const std::string& to) {
  auto start = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(from) != l.npos; });
  auto end = std::find_if(start + 1, lines.end(), [&](const std::string& l) { return l.find(to) != l.npos; });
  lines.erase(start, end);
  return lines;
}

TEST_F(ClubPageTest, PageVariantsTheReadersMeet) {
  // Without a fixed player no row is his.
  ASSERT_TRUE(Read(PageLines("composer.html"), ""));
  EXPECT_EQ(Game(2, "Contract"), "?");
  EXPECT_EQ(Game(2, "Declarer"), "?");

  // A header without a session: the recap's first line and the address's date.
  std::vector<std::string> lines = PageLines("composer.html");
  for (std::string& line : lines)
    if (line.starts_with("<h1 class=\"bchd\">")) line = "<h1 class=\"bchd\">Club game</h1>";
  ASSERT_TRUE(Read(lines));
  EXPECT_EQ(Game(1, "Event"), "Monday Afternoon Pairs");
  EXPECT_EQ(Game(1, "Date"), "2024.11.13");

  // The event as the page shows it, its letters written as references.
  lines = PageLines("composer.html");
  for (std::string& line : lines)
    if (line.starts_with("<h1 class=\"bchd\">"))
      line = ReplaceAll(line, "Monday Afternoon Pairs", "Pary &#321;&oacute;d&#378; &amp; Krak&oacute;w");
  ASSERT_TRUE(Read(lines));
  EXPECT_EQ(Game(1, "Event"), "Pary \xC5\x81\xC3\xB3" "d\xC5\xBA & Krak\xC3\xB3w ");

  // Without a recap nothing is read, which is no failure.
  lines = PageLines("composer.html");
  std::erase_if(lines, [](const std::string& l) { return l.find("bcrecap") != l.npos; });
  ASSERT_TRUE(Read(lines));
  EXPECT_EQ(file->CountRows("Game"), 0);

  // A board without a results section keeps no scores; the others keep theirs.
  lines = WithoutLines(PageLines("composer.html"), "<!-- Board 2: Results -->", "<!-- Board 3: Diagram -->");
  ASSERT_TRUE(Read(lines));
  EXPECT_EQ(Data(2, "HTMLScores"), "?");
  EXPECT_EQ(Game(2, "Contract"), "?");
  EXPECT_NE(Data(3, "HTMLScores").find("Eve Green"), std::string::npos);

  // Board 1 without results does not take board 10's.
  lines = WithoutLines(PageLines("diagram.html"), "RESULTS OF BOARD 1<", "<!-- Board 2: Diagram -->");
  ASSERT_TRUE(Read(lines));
  EXPECT_EQ(Data(1, "HTMLScores"), "?");
  EXPECT_EQ(Data(10, "HTMLScores").substr(0, 24), "\"RESULTS OF BOARD 10</b>");
  EXPECT_EQ(Data(2, "HTMLScores"),
            "\"RESULTS OF BOARD 2</b>\",\"  NS  EW  Contract  By  Result  NS Score  EW Score\","
            "\"   2   4  3NT \"\"x\"\"   S   -1                50\",</pre>");

  // A composer board without its dealer line ends the page; the boards before it are written. The
  // search runs on to the page's end, so the last boards show it.
  for (const char* page : {"composer.html", "diagram.html"}) {
    lines = PageLines(page);
    for (size_t i = 0, board = 0; i < lines.size(); ++i)
      if (lines[i].find("Deals<") != std::string::npos && ++board >= 10) lines[i] = "<tr><td></td>";
    if (page == std::string("composer.html")) {
      ASSERT_TRUE(Read(lines));
      EXPECT_EQ(Ids(), std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
      EXPECT_EQ(Game(9, "Deal"), PageDeals.at(9));
    } else {
      // a diagram page's board without it is a failure
      EXPECT_FALSE(Read(lines));
    }
  }
  EXPECT_TRUE(messages.shown.empty());
}

size_t LastLineHolding(const std::vector<std::string>& lines, const std::string& mark) {
  for (size_t i = lines.size(); i-- > 0;)
    if (lines[i].find(mark) != std::string::npos) return i;
  return std::string::npos;
}

// Whether a reader should take the page cut there: a composer page fails only inside a results
// table, a diagram page when its title or a board's diagram is incomplete.
bool CutPageReads(std::vector<std::string> lines, TClubPageKind kind) {
  if (FindClubPageMark(lines).Kind != kind) return false;
  // Board 11 is missing, so nothing from board 12 on is read.
  if (const size_t unread = LastLineHolding(lines, "<!-- Board 12:"); unread != std::string::npos) lines.resize(unread);
  const size_t marker = LastLineHolding(lines, ": Diagram -->");
  if (kind == cpBridgeComposer) {
    const size_t results = LastLineHolding(lines, ": Results -->");
    return results == std::string::npos || results < marker || LastLineHolding(lines, "</table>") > results + 1;
  }
  const size_t pre = LastLineHolding(lines, "<Pre>");
  if (pre == std::string::npos || pre + 3 >= lines.size()) return false;
  if (marker == std::string::npos) return true;
  const size_t dealer = LastLineHolding(lines, "Deals<");
  if (dealer == std::string::npos || dealer < marker) return false;
  int hands = 0;
  for (size_t i = dealer; i < lines.size(); ++i) hands += lines[i].find(">&spades;") != std::string::npos;
  return hands >= 4;
}

// Each page cut after each of its lines: no line past the cut is read (each cut page is a vector
// of its own size, so the sanitizer sees a read beyond it), the reader fails only where the page
// lacks what it must hold, and a page read holds only boards whose tags the full page gives.
TEST_F(ClubPageTest, CutPagesEndTheReadingCleanly) {
  const struct {
    const char* page;
    TClubPageKind kind;
  } pages[] = {{"composer.html", cpBridgeComposer},
               {"composer_hand.html", cpBridgeComposer},
               {"acblmerge.html", cpACBLmerge},
               {"diagram.html", cpDiagram}};
  for (const auto& p : pages) {
    SCOPED_TRACE(p.page);
    const std::vector<std::string> full = PageLines(p.page);
    ASSERT_TRUE(Read(full));
    std::map<int, std::string> fullEvents;
    for (int board : Ids()) fullEvents[board] = Game(board, "Event");
    // The boards repeat one form: the page's start with its first three boards, and its end, hold every case.
    const size_t fourth = LastLineHolding(full, "<!-- Board 4: Diagram -->"), tenth = LastLineHolding(full, "<!-- Board 10:");
    for (size_t cut = 0; cut < full.size(); cut = cut == fourth ? tenth : cut + 1) {
      SCOPED_TRACE(cut);
      const std::vector<std::string> lines(full.begin(), full.begin() + std::ptrdiff_t(cut));
      const bool read = Read(lines);
      ASSERT_EQ(read, CutPageReads(lines, p.kind));
      if (!read) continue;  // the caller removes the file
      for (int board : Ids()) {
        EXPECT_EQ(Game(board, "Deal"), PageDeals.at(board));
        EXPECT_EQ(Game(board, "Event"), fullEvents.at(board));
      }
    }
  }
  EXPECT_TRUE(messages.shown.empty());
  // An empty page: no reader finds a board.
  TBridgeINI empty(folder.File("empty.sql"));
  TImportReport report;
  EXPECT_TRUE(ReadClubPage({}, {cpBridgeComposer, 0}, empty, "Ann Smith", "", report));
  EXPECT_FALSE(ReadClubPage({}, {cpDiagram, 0}, empty, "Ann Smith", "", report));
  EXPECT_FALSE(ReadClubPage({}, {cpACBLmerge, 0}, empty, "Ann Smith", "", report));
  EXPECT_EQ(empty.CountRows("Game"), 0);
}

}  // namespace
