// A pair's recap scores from the live results service: every row of the page with its cells, its
// deal from the row's hand-viewer link or from the board's own page.
#include <gtest/gtest.h>

#include "core/calls.h"
#include "core/file_names.h"
#include "core/text_utils.h"
#include "live_results_fixture.h"

namespace {

// The query keys of a hand-viewer link, values trimmed: "n=cj532...&nn= Brian Platnick &..."
std::map<std::string, std::string> LinkKeys(std::string query) {
  std::map<std::string, std::string> keys;
  for (const std::string& item : SplitToList('&', query)) {
    const size_t equals = item.find('=');
    if (equals != std::string::npos)
      keys[item.substr(0, equals)] = std::string(TrimControls(std::string_view(item).substr(equals + 1)));
  }
  return keys;
}

// One row of the recap page's results table, as its cells show it.
struct TRecapRow {
  int board;
  const char* contract;
  const char* by;
  const char* plus;
  const char* minus;
  const char* matchpoints;
  const char* percent;
};
const TRecapRow RecapRows[] = {
    {1, "6H", "S", "50", "", "30.5", "80"},       {2, "1NT", "N", "", "-120", "21", "55"},
    {3, "3H", "W", "140", "", "28.5", "75"},      {4, "2H", "W", "110", "", "21.5", "57"},
    {5, "2C", "N", "100", "", "21.5", "57"},      {6, "3S", "S", "", "-230", "34.5", "91"},
    {7, "4S", "W", "650", "", "26.5", "70"},      {8, "1NT", "W", "150", "", "36", "95"},
    {9, "3CX", "E", "", "-200", "0.5", "1"},      {10, "7C", "S", "", "-2140", "3.5", "9"},
    {11, "3NT", "N", "", "-460", "33", "87"},     {12, "1NT", "N", "", "-90", "13", "34"},
    {13, "3NT", "S", "", "-600", "11", "29"},     {14, "3CX", "S", "300", "", "21.5", "57"},
    {15, "7H", "S", "", "-2210", "23", "61"},     {16, "2D", "E", "90", "", "28", "74"},
    {17, "5D", "N", "", "-400", "17", "45"},      {18, "2S", "N", "", "-170", "23.5", "62"},
    {19, "3NT", "S", "", "-400", "36", "95"},     {20, "2H", "N", "", "-110", "13", "34"},
    {21, "3NT", "N", "", "-660", "14.5", "38"},   {22, "6NT", "N", "", "-990", "10.5", "28"},
    {23, "4S", "W", "680", "", "28.5", "75"},     {24, "5C", "E", "400", "", "28.5", "75"},
    {25, "4S", "W", "620", "", "36", "95"},       {26, "4S", "E", "680", "", "22", "58"},
};

const std::map<std::string, std::string> VulnerabilityOfLinkKey = {
    {"-", "None"}, {"n", "NS"}, {"e", "EW"}, {"b", "All"}};

// The page without the play cell of its n-th row that has one (from 1).
std::string WithoutPlayCell(std::string page, int n) {
  size_t start = 0;
  for (int i = 0; i < n; ++i) start = page.find("<td><a class=\"btn btn-sm btn-play\"", i == 0 ? 0 : start + 1);
  const std::string end = ">Play&nbsp;</a></td>";
  return page.erase(start, page.find(end, start) + end.size() - start);
}

}  // namespace

TEST_F(LiveImportTest, RecapPageRowsWithTheirPlayLinks) {
  auto server = Serve({{"/recap", Ok(Page(RecapPage))}});
  const std::string root = server->Url("/");
  ASSERT_EQ(Import(lpRecapScores, server->Url("/recap"), *server), 1);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
  ASSERT_TRUE(BridgeFile && BridgeFile->IsOpen());
  EXPECT_EQ(BridgeFile->FileName, InitDir + "/ACBLLiveTest.sql");
  EXPECT_EQ(PairDirection, "EW");
  EXPECT_EQ(LiveDateText, "2024.07.21");
  EXPECT_EQ(Count("Game"), 26);
  ASSERT_EQ(links.size(), 26u);
  EXPECT_EQ(server->Requests().size(), 1u) << "every row has its link: no board page is fetched";

  const std::vector<std::string> expectedLinks =
      TextLines(Page("recap-NABC242-VZLM-session6-W-EW-7_expected_links.txt"));
  for (const TRecapRow& row : RecapRows) {
    SCOPED_TRACE("board " + std::to_string(row.board));
    const int id = row.board;
    const std::string score = *row.plus ? row.plus : row.minus;
    EXPECT_EQ(Game(id, "Event"), "VON ZEDTWITZ LIFE MASTER PAIRS Scores  -  Sunday 3:30 pm");
    EXPECT_EQ(Game(id, "Date"), "2024.07.21");
    EXPECT_EQ(Game(id, "Board"), std::to_string(row.board));
    EXPECT_EQ(Game(id, "Contract"), row.contract);
    EXPECT_EQ(Game(id, "Declarer"), row.by);
    EXPECT_EQ(Game(id, "Score"), "EW " + score);
    EXPECT_EQ(Game(id, "Scoring"), "MP");
    EXPECT_EQ(Game(id, "ScoreMP"), std::string("EW ") + row.matchpoints);
    EXPECT_EQ(Game(id, "ScorePercentage"), std::string("EW ") + row.percent);
    EXPECT_EQ(Game(id, "Play"), "W,HA");
    EXPECT_EQ(Data(id, "Link"), root + "/event/NABC242/VZLM/6/board-detail/W?board_num=" + std::to_string(row.board));

    // The link reader saw the row's link and the row's values.
    const TLinkCall& call = links[size_t(id - 1)];
    EXPECT_EQ(call.id, std::to_string(id));
    EXPECT_EQ(call.board, row.board);
    EXPECT_EQ(call.scoreNS, -std::stoi(score)) << "the East-West pair's score seen from North-South";
    EXPECT_EQ(call.declarer, StrToSeat(row.by));
    EXPECT_EQ(call.code, StrToBid(row.contract));
    ASSERT_TRUE(call.link.starts_with("<a class=\"btn btn-sm btn-play\" href=\"http://www.bridgebase.com/tools/"
                                      "handviewer.html?"));
    ASSERT_TRUE(call.link.ends_with("}\">Play&nbsp;</a>"));
    const std::string query = call.link.substr(call.link.find('?') + 1);
    const auto keys = LinkKeys(query.substr(0, query.find("&tbt=")));
    const std::string& expected = expectedLinks[size_t(id - 1)];
    auto expectedKeys = LinkKeys(expected.substr(7, expected.size() - 8));  // inside "{ghand " and "}"
    // The page's own vulnerability key can be wrong (board 2): the board number's is stored.
    EXPECT_EQ(Game(id, "Vulnerable"), VulnerabilityOfLinkKey.at(expectedKeys.at("v")));
    expectedKeys.erase("v");
    for (const auto& [key, value] : expectedKeys) EXPECT_EQ(keys.at(key), value) << key;
  }
  EXPECT_EQ(links[1].link.find("&v=-&"), links[1].link.find("&v=")) << "board 2's link says not vulnerable";
}

TEST_F(LiveImportTest, ScorecardRowsTakeTheirDealsFromTheBoardPages) {
  // The page's play links stand in a menu the rows are not read from: each row fetches its board's
  // page at the page's own path behind the service's root, two slashes and all.
  const std::string path = "//event/2604321/2501/2/board-detail/A?board_num=";
  std::map<std::string, LocalHttpServer::Reply> routes = {{"/scorecard", Ok(Page(ScorecardPage))}};
  for (const auto& [board, deal] : BoardPageDeals) routes.emplace(path + std::to_string(board), Ok(Page(BoardPage(board))));
  auto server = Serve(routes);
  ASSERT_EQ(Import(lpRecapScores, server->Url("/scorecard"), *server), 1);
  // 23 boards have no page here: one message for the import, and the collection holds the boards
  // that came with their deals.
  EXPECT_EQ(messages.shown, std::vector<std::string>{"23 of 26 boards came without their deal (the board's page "
                                                     "could not be read) and are left out."});
  EXPECT_TRUE(links.empty());
  EXPECT_EQ(report.RowsKept, 3);
  EXPECT_EQ(report.RowsDropped, 23);
  EXPECT_EQ(report.Dealless.size(), 23u);
  ASSERT_EQ(Count("Game"), 3);
  for (TRowSet rows = BridgeFile->Connection.Select("SELECT Deal FROM Game"); !rows.Eof(); rows.Next()) {
    TFillRecord rec;
    EXPECT_TRUE(rec.SetDeal(rows.Field(0)) && rec.DealIsValid()) << rows.Field(0);
  }

  const std::vector<std::string> requests = server->Requests();
  ASSERT_EQ(requests.size(), 27u);
  EXPECT_TRUE(requests[0].starts_with("GET /scorecard HTTP/1.1\r\n"));
  for (int board = 1; board <= 26; ++board) {
    const std::string& request = requests[size_t(board)];
    EXPECT_TRUE(request.starts_with("GET " + path + std::to_string(board) + " HTTP/1.1\r\n")) << request;
    EXPECT_EQ(request.find("File="), std::string::npos) << "no local path is sent";
    if (BoardPageDeals.contains(board)) {
      EXPECT_EQ(Data(board, "Link"), server->Url("/") + path.substr(1) + std::to_string(board));
    }
  }

  const struct {
    int board;
    const char *dealer, *vulnerable, *contract, *declarer, *score, *result, *north, *south;
  } rows[] = {
      {1, "N", "None", "4S", "S", "EW -420", "10", "William Watson", "Bonnie Macbride"},
      {3, "S", "EW", "2S", "N", "EW -110", "8", "Rory Xiao", "Bo Xiao"},
      {6, "E", "EW", "2S", "W", "EW 110", "8", "Weilong Shen", "Vasisht Ganesh"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("board " + std::to_string(row.board));
    EXPECT_EQ(Game(row.board, "Deal"), BoardPageDeals.at(row.board));
    EXPECT_EQ(Game(row.board, "Dealer"), row.dealer);
    EXPECT_EQ(Game(row.board, "Vulnerable"), row.vulnerable);
    EXPECT_EQ(Game(row.board, "Contract"), row.contract);
    EXPECT_EQ(Game(row.board, "Declarer"), row.declarer);
    EXPECT_EQ(Game(row.board, "Score"), row.score);
    EXPECT_EQ(Game(row.board, "Result"), row.result);
    EXPECT_EQ(Game(row.board, "Room"), "Open");
    EXPECT_EQ(Game(row.board, "Event"), "Open Pairs Scores  -  Saturday 2:30 pm");
    EXPECT_EQ(Game(row.board, "North"), row.north);
    EXPECT_EQ(Game(row.board, "South"), row.south);
    // The pair's caption is inside the orange tag, its names joined by an entity.
    EXPECT_EQ(Game(row.board, "East"), "Rick Wilson");
    EXPECT_EQ(Game(row.board, "West"), "Andrew Rowberg");
  }
  // A board whose page could not be read is not there, nor its notes.
  EXPECT_EQ(Game(12, "Board"), "<no row>");
  EXPECT_EQ(Data(12, "Link"), "<none>");
  // The last page fetched is kept where the user's settings are.
  EXPECT_EQ(LoadTextAsUtf8(AppDataDir + "/One ACBLLiveHand.html"), TextLines(Page(BoardPage(6))));
}

TEST_F(LiveImportTest, ARowWithoutItsLinkTakesNothingFromTheRowBefore) {
  // Rows 2 to 5 of the recap page without their play links: row 2's board page is there, row 3's
  // breaks off inside its diagram, row 4's has no dealer and row 5's is missing.
  std::string page = Page(RecapPage);
  for (int row = 2; row <= 5; ++row) page = WithoutPlayCell(page, 2);
  const std::string path = "//event/NABC242/VZLM/6/board-detail/W?board_num=";
  const std::vector<std::string> board3 = TextLines(Page(BoardPage(3)));
  auto server = Serve({{"/recap", Ok(page)},
                       {path + "2", Ok(Page(BoardPage(1)))},
                       {path + "3", Ok(JoinLines(board3, 228))},
                       {path + "4", Ok(Page(ScorecardPage))}});
  ASSERT_EQ(Import(lpRecapScores, server->Url("/recap"), *server), 1) << messages.shown.back();
  EXPECT_EQ(messages.shown, std::vector<std::string>{"3 of 26 boards came without their deal (the board's page "
                                                     "could not be read) and are left out."});
  EXPECT_EQ(links.size(), 22u);
  EXPECT_EQ(server->Requests().size(), 5u);
  EXPECT_EQ(Game(1, "Play"), "W,HA");
  EXPECT_EQ(Game(2, "Play"), "");
  EXPECT_EQ(Game(2, "Deal"), BoardPageDeals.at(1));
  // 1NT by North made with an overtrick: 120 to North-South.
  EXPECT_EQ(Game(2, "Result"), "8");
  EXPECT_EQ(Game(2, "North"), "Brian Platnick");
  EXPECT_EQ(Game(2, "South"), "Danny Sprung");
  EXPECT_EQ(Game(2, "East"), "Adam Wildavsky");
  EXPECT_EQ(Game(2, "West"), "Ron Gerard");
  for (int id : {3, 4, 5}) EXPECT_EQ(Game(id, "Board"), "<no row>");
  EXPECT_EQ(Game(6, "Play"), "W,HA");
}

TEST_F(LiveImportTest, ANorthSouthPairSitsNorthAndSouth) {
  // The scorecard page as a North-South pair's: the pair's names and the opponents' change sides.
  std::string page = Page(ScorecardPage);
  page.replace(page.find(">4EW<"), 5, ">4NS<");
  auto server = Serve({{"/scorecard", Ok(page)},
                       {"//event/2604321/2501/2/board-detail/A?board_num=1", Ok(Page(BoardPage(1)))}});
  ASSERT_EQ(Import(lpRecapScores, server->Url("/scorecard"), *server), 1);
  EXPECT_EQ(PairDirection, "NS");
  EXPECT_EQ(Game(1, "North"), "Rick Wilson");
  EXPECT_EQ(Game(1, "South"), "Andrew Rowberg");
  EXPECT_EQ(Game(1, "East"), "William Watson");
  EXPECT_EQ(Game(1, "West"), "Bonnie Macbride");
  EXPECT_EQ(Game(1, "Score"), "NS -420");
  EXPECT_EQ(Game(1, "ScorePercentage"), "NS 50");
  // Minus 420 to North-South for South's 4S: eight down.
  EXPECT_EQ(Game(1, "Result"), "2");
}
