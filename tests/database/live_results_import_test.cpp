// The import of the live results service's pages as a whole: a session's hand records, a single
// hand-viewer link, the database each import replaces, and pages that cannot be read.
#include <gtest/gtest.h>

#include "core/seats.h"
#include "live_results_fixture.h"

TEST_F(LiveImportTest, HandRecordsGiveEveryBoardWithItsDeal) {
  auto server = Serve({{"/records", Ok(HandRecordsPage())}});
  ASSERT_EQ(Import(lpHandRecords, server->Url("/records"), *server), 1);
  EXPECT_TRUE(messages.shown.empty());
  ASSERT_EQ(Count("Game"), 2);
  const struct {
    int id;
    const char *board, *dealer, *vulnerable;
  } boards[] = {{1, "1", "N", "None"}, {2, "3", "S", "E-W"}};
  for (const auto& b : boards) {
    SCOPED_TRACE(b.board);
    EXPECT_EQ(Game(b.id, "Board"), b.board);
    EXPECT_EQ(Game(b.id, "Dealer"), b.dealer);
    EXPECT_EQ(Game(b.id, "Vulnerable"), b.vulnerable);
    EXPECT_EQ(Game(b.id, "Deal"), BoardPageDeals.at(std::stoi(b.board)));
    EXPECT_EQ(Game(b.id, "Event"), "Palo Alto Sectional  -  Open Pairs");
    EXPECT_EQ(Game(b.id, "Site"), "ACBL Live");
    EXPECT_EQ(Game(b.id, "Date"), "2026.04.25");
    EXPECT_EQ(Game(b.id, "Scoring"), "MP");
    for (int seat = North; seat <= West; ++seat) EXPECT_EQ(Game(b.id, SeatNameConst[seat]), SeatNames[seat]);
    EXPECT_EQ(Game(b.id, "Contract"), "");
    EXPECT_EQ(Game(b.id, "Result"), "");
  }
}

TEST_F(LiveImportTest, EachImportReplacesTheLastAndALinkTakesTheLastPagesDate) {
  auto server = Serve({{"/records", Ok(HandRecordsPage())}, {"/recap", Ok(Page(RecapPage))}});
  ASSERT_EQ(Import(lpRecapScores, server->Url("/recap"), *server), 1);
  // The hand records replace the recap while it stands open.
  ASSERT_EQ(Import(lpHandRecords, server->Url("/records"), *server), 1);
  EXPECT_EQ(Count("Game"), 2);
  EXPECT_EQ(Data(1, "Link"), "<none>");

  const std::string link = "https://www.bridgebase.com/tools/handviewer.html?n=sakq&s=s2&b=7";
  links.clear();
  ASSERT_EQ(ImportWebHands(lpHandViewerLink, link, ReadLink()), 1);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].id, "1");
  EXPECT_EQ(links[0].link, link);
  EXPECT_EQ(Count("Game"), 1);
  EXPECT_EQ(Game(1, "Play"), "W,HA");
  EXPECT_EQ(Game(1, "Date"), "2026.04.25");
  EXPECT_TRUE(messages.shown.empty());

  // A link its reader refuses: the reader has said why, and no deal is left.
  ASSERT_EQ(ImportWebHands(lpHandViewerLink, link, ReadLink(0)), 0);
  EXPECT_EQ(Count("Game"), 0);
  EXPECT_EQ(Count("Data"), 0);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LiveImportTest, PagesThatCannotBeReadLeaveNoDeal) {
  const std::vector<std::string> recap = TextLines(Page(RecapPage));
  const std::vector<std::string> scorecard = TextLines(Page(ScorecardPage));
  const std::vector<std::string> records = TextLines(HandRecordsPage());
  // The recap's last row stops after its board cell, its table still closed.
  std::string rowCut = Page(RecapPage);
  const size_t lastBoard = rowCut.find("</td>", rowCut.find("board_num=26'>26</a>"));
  rowCut.erase(lastBoard + 5, rowCut.find("</tbody>") - lastBoard - 5);

  auto server = Serve({{"/recap-half", Ok(JoinLines(recap, recap.size() / 2))},
                       {"/scorecard-half", Ok(JoinLines(scorecard, scorecard.size() / 2))},
                       {"/records-cut", Ok(JoinLines(records, records.size() - 3))},
                       {"/row-cut", Ok(rowCut)},
                       {"/recap", Ok(Page(RecapPage))},
                       {"/records", Ok(HandRecordsPage())},
                       {"/board", Ok(Page(BoardPage(1)))},
                       {"/bad-date", Ok(HandRecordsPage("Jux 25, 2026 - Saturday"))},
                       {"/empty", Ok("")},
                       {"/short", Ok(JoinLines(records, 149))}});
  const struct {
    int kind;
    const char* path;
    std::string message;
  } cases[] = {
      {lpRecapScores, "/recap-half", "Web file not downloaded."},
      {lpRecapScores, "/scorecard-half", "Web file not downloaded."},
      {lpHandRecords, "/records-cut", "Web file not downloaded."},
      {lpRecapScores, "/row-cut", "Web file not downloaded."},
      // Pages of the other kinds.
      {lpHandRecords, "/recap", "Web file not downloaded."},
      {lpRecapScores, "/records", "Web file not downloaded."},
      {lpRecapScores, "/board", "Web file not downloaded."},
      {lpHandRecords, "/board", "Web file not downloaded."},
      {lpRecapScores, "/bad-date", "\"Jux 25, 2026\" is not a valid date"},
      {lpHandRecords, "/missing", "Cannot open URL: " + server->Url("/missing") + " (HTTP status 404)"},
      {lpRecapScores, "/empty", "Unable to access this web site"},
      {lpHandRecords, "/short", "Unable to access this web site"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " as kind " + std::to_string(c.kind));
    messages.shown.clear();
    EXPECT_EQ(Import(c.kind, server->Url(c.path), *server), 0);
    EXPECT_EQ(messages.shown, std::vector<std::string>{c.message});
    ASSERT_TRUE(BridgeFile && BridgeFile->IsOpen());
    EXPECT_EQ(Count("Game"), 0);
    EXPECT_EQ(Count("Data"), 0);
  }
  EXPECT_TRUE(links.empty());
}
