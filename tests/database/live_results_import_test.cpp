// The import of the live results service's pages as a whole: a session's hand records, a single
// hand-viewer link, the database each import replaces, and pages that cannot be read.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <regex>

#include "core/progress.h"
#include "core/seats.h"
#include "core/text_encoding.h"
#include "core/text_utils.h"
#include "core/web_fetch.h"
#include "database/web_pages/hand_viewer_link.h"
#include "language_texts.h"
#include "live_results_fixture.h"
#include "unwritable.h"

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

// The page is read in the code page its header or its meta tag declares: the names stand as meant,
// and every board with them.
TEST_F(LiveImportTest, NamesAreStoredAsThePageMeantThem) {
  const std::string lodz = "\xC5\x81\xC3\xB3" "d\xC5\xBA", munich = "M\xC3\xBCnchen";
  // A page labelled ISO-8859-1 is written in Windows-1252 (its dashes and quotes), as browsers read it.
  const struct {
    std::string header, meta, name;
    const char* codePage;
  } cases[] = {
      {"Content-Type: text/html; charset=windows-1250\r\n", "", lodz, "windows-1250"},
      {"Content-Type: text/html; charset=ISO-8859-1\r\n", "", munich, "windows-1252"},
      {"Content-Type: text/html; charset=utf-8\r\n", "", lodz, "UTF-8"},
      {"", "<meta charset=\"windows-1250\">\n", lodz, "windows-1250"},
      {"", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\n", munich, "windows-1252"},
      {"", "<meta charset=\"utf-8\">\n", lodz, "UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header + c.meta);
    const std::string page = InCodePage(c.meta + ReplaceAll(HandRecordsPage(), "Palo Alto", c.name), c.codePage);
    auto server = Serve({{"/records", {200, page, c.header}}});
    ASSERT_EQ(Import(lpHandRecords, server->Url("/records"), *server), 1);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
    ASSERT_EQ(Count("Game"), 2);
    EXPECT_EQ(Game(1, "Event"), c.name + " Sectional  -  Open Pairs");
  }
}

// A recap page that declares nothing, in the code page of its players' language: every pair's
// names stand as written, with the interface in the language and in English, and are never read
// as the characters of a multi-byte code page.
TEST_F(LiveImportTest, AnUndeclaredPageKeepsItsNamesAsWritten) {
  // The page's own declaration taken out; its players: the pair's, those of each row and of the
  // pairs one can choose.
  std::string page = ReplaceAll(ReplaceAll(Page(RecapPage), "<meta charset=\"utf-8\" />", ""),
                                "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />", "");
  ASSERT_EQ(MetaCharset(page), "");
  std::vector<std::string> names;
  const std::regex pair(
      "> - ([^<&]+) & ([^<]+)</h4>|class=\"vs\">[0-9]+ - ([^<]+) - ([^<]+)</td>|[0-9]+-([^<&]+) & ([^<]+)</option>");
  for (auto match = std::sregex_iterator(page.begin(), page.end(), pair); match != std::sregex_iterator(); ++match)
    for (int group = 1; group <= 6; ++group)
      if (const std::string name = (*match)[group]; !name.empty() && std::ranges::find(names, name) == names.end())
        names.push_back(name);
  ASSERT_GT(names.size(), 60u);
  for (const TLanguageText& text : LanguageTexts()) {
    std::string written = page;
    std::vector<std::string> theirs;  // by the page's names
    for (size_t i = 0; i < names.size(); ++i) {
      theirs.push_back(PlayersOfDeal(text, int(i / 4))[i % 4]);
      written = ReplaceAll(written, names[i], theirs.back());
    }
    const std::string bytes = InCodePage(written, text.codePage);
    ASSERT_FALSE(bytes.empty()) << text.name;
    for (TLang language : {text.language, TLang(0)}) {
      SCOPED_TRACE(std::string(text.name) + " under " + LanguageNames[size_t(language)]);
      LanguageNo = language;
      auto server = Serve({{"/recap", {200, bytes, "Content-Type: text/html\r\n"}}});
      // The rows' play links read as the window reads them: the names are theirs.
      const THandViewerReader readLink = [](const std::string& id, const std::string& link, TImportReport& report) {
        return ReadHandViewerLink(id, link, report, [](THand, int32_t, ContractCode) { return 9; });
      };
      ASSERT_EQ(Import(lpRecapScores, server->Url("/recap"), readLink), 1);
      ASSERT_EQ(Count("Game"), 26);
      // The pair sits East-West; its opponents change with the rows.
      EXPECT_EQ(Game(1, "East"), theirs[0]);
      EXPECT_EQ(Game(1, "West"), theirs[1]);
      for (int board = 1; board <= 26; ++board) {
        for (const char* seat : {"North", "South", "East", "West"}) {
          const std::string name = Game(board, seat);
          EXPECT_NE(std::ranges::find(theirs, name), theirs.end()) << board << " " << seat << ": " << name;
        }
      }
    }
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
  ASSERT_EQ(Import(lpHandViewerLink, link, ReadLink()), 1);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].id, "1");
  EXPECT_EQ(links[0].link, link);
  EXPECT_EQ(Count("Game"), 1);
  EXPECT_EQ(Game(1, "Play"), "W,HA");
  EXPECT_EQ(Game(1, "Date"), "2026.04.25");
  EXPECT_TRUE(messages.shown.empty());

  // A link its reader refuses: the reader has said why, no file is open and the last import's
  // file is as it was.
  ASSERT_EQ(Import(lpHandViewerLink, link, ReadLink(0)), 0);
  EXPECT_FALSE(BridgeFile);
  EXPECT_TRUE(messages.shown.empty());
  BridgeFile = std::make_unique<TBridgeINI>(InitDir + "/ACBLLiveTest.sql");
  EXPECT_EQ(Count("Game"), 1);
}

// A folder that takes no writes: the import says why once, before it fetches anything, and the
// last import's file keeps every byte.
TEST_F(LiveImportTest, AFolderThatTakesNoWritesMakesNoCollection) {
  auto server = Serve({{"/recap", Ok(Page(RecapPage))}});
  ASSERT_EQ(Import(lpRecapScores, server->Url("/recap"), *server), 1);
  BridgeFile.reset();
  const std::string last = InitDir + "/ACBLLiveTest.sql";
  const std::string before = FileContents(last);
  const size_t requests = server->Requests().size();
  messages.shown.clear();
  {
    TUnwritable locked(folder.Path(), {InitDir});
    EXPECT_EQ(Import(lpRecapScores, server->Url("/recap"), *server), 0);
  }
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].find(InitDir), std::string::npos) << messages.shown[0];
  EXPECT_FALSE(BridgeFile);
  EXPECT_EQ(FileContents(last), before);
  EXPECT_EQ(server->Requests().size(), requests);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(InitDir)) left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"ACBLLiveTest.sql"});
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
  const auto noRecap = [&](const char* path) {
    return "This page holds no recap scores that Vortanix can read:\n\n" + server->Url(path);
  };
  const auto noRecords = [&](const char* path) {
    return "This page holds no hand records that Vortanix can read:\n\n" + server->Url(path);
  };
  const struct {
    int kind;
    const char* path;
    std::string message;
  } cases[] = {
      {lpRecapScores, "/recap-half", noRecap("/recap-half")},
      {lpRecapScores, "/scorecard-half", noRecap("/scorecard-half")},
      {lpHandRecords, "/records-cut", noRecords("/records-cut")},
      {lpRecapScores, "/row-cut", noRecap("/row-cut")},
      // Pages of the other kinds.
      {lpHandRecords, "/recap", noRecords("/recap")},
      {lpRecapScores, "/records", noRecap("/records")},
      {lpRecapScores, "/board", noRecap("/board")},
      {lpHandRecords, "/board", noRecords("/board")},
      {lpRecapScores, "/bad-date", "\"Jux 25, 2026\" is not a valid date"},
      {lpHandRecords, "/missing", "Cannot open URL: " + server->Url("/missing") + " (HTTP status 404)"},
      {lpRecapScores, "/empty", "This page came, but holds nothing to read:\n\n" + server->Url("/empty")},
      {lpHandRecords, "/short", "This page came, but holds nothing to read:\n\n" + server->Url("/short")},
  };
  // The last import's collection, which a failed import leaves as it was.
  ASSERT_EQ(Import(lpHandRecords, server->Url("/records"), *server), 1);
  BridgeFile.reset();
  const std::string last = FileContents(InitDir + "/ACBLLiveTest.sql");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " as kind " + std::to_string(c.kind));
    messages.shown.clear();
    EXPECT_EQ(Import(c.kind, server->Url(c.path), *server), 0);
    EXPECT_EQ(messages.shown, std::vector<std::string>{c.message});
    EXPECT_FALSE(BridgeFile);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(InitDir)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"ACBLLiveTest.sql"});
    EXPECT_EQ(FileContents(InitDir + "/ACBLLiveTest.sql"), last);
  }
  EXPECT_TRUE(links.empty());
}

// A board page that does not answer ends the import at once, with one message: the boards after
// it are not asked for, and no file is left behind. Another host's whole link in a board cell is
// kept as its path alone; the service's own stays whole.
TEST_F(LiveImportTest, AStalledBoardPageEndsTheImport) {
  std::string page = Page(ScorecardPage);
  const std::string path = "//event/2604321/2501/2/board-detail/A?board_num=";
  auto stalled = Serve({{"/scorecard", Ok(page)},
                        {path + "1", Ok(Page(BoardPage(1)))},
                        {path + "2", {200, "too late", "", 60000}}});
  // one limit for every page of the import: short against the stall, long enough for the pages that answer
  WebStallMs = 2000;
  EXPECT_EQ(Import(lpRecapScores, stalled->Url("/scorecard"), *stalled), 0);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Cannot open URL: " + stalled->Url("/") + path.substr(1) + "2" +
                                                     " (no answer within 2 seconds)"});
  EXPECT_EQ(stalled->Requests().size(), 3u);
  EXPECT_FALSE(BridgeFile);
  EXPECT_TRUE(std::filesystem::is_empty(InitDir));
}

TEST_F(LiveImportTest, BoardLinksOnlyLeadToTheService) {
  const std::string path = "/event/2604321/2501/2/board-detail/A?board_num=";
  std::map<std::string, LocalHttpServer::Reply> boards;
  for (const auto& [board, deal] : BoardPageDeals) boards.emplace("/" + path + std::to_string(board), Ok(Page(BoardPage(board))));
  auto service = Serve(boards);
  const std::string host = "127.0.0.1:" + std::to_string(service->Port());
  std::string page = Page(ScorecardPage);
  const std::pair<int, std::string> cells[] = {{1, "https://evil.example" + path + "1"},
                                               {3, "https://" + host + path + "3"},
                                               {6, "https://" + host + ":x@evil.example" + path + "6"}};
  for (const auto& [board, link] : cells) {
    const std::string relative = "href=\"" + path + std::to_string(board) + "\"";
    ASSERT_NE(page.find(relative), std::string::npos);
    page.replace(page.find(relative), relative.size(), "href=\"" + link + "\"");
  }
  auto pages = Serve({{"/scorecard", Ok(page)}});
  ASSERT_EQ(Import(lpRecapScores, pages->Url("/scorecard"), ReadLink(), service->Url("/")), 1);
  EXPECT_EQ(Data(1, "Link"), path + "1");
  EXPECT_EQ(Data(3, "Link"), cells[1].second);
  EXPECT_EQ(Data(6, "Link"), path + "6");
  // Each board's deal came from the service, whatever its cell named.
  for (const auto& [board, deal] : BoardPageDeals) EXPECT_EQ(Game(board, "Deal"), deal);
}

// Esc ends a long read as it ends a fetch, with one message and no collection left: a pasted link
// of many notes within its reading, a recap page between its rows.
TEST_F(LiveImportTest, EscStopsALongRead) {
  struct EscGauge : ProgressSink {
    int escAtPosition = -1;  // Esc comes as the gauge reaches it; -1: at the first pump
    void SetPosition(int position) override {
      if (position == escAtPosition) EscPressed = true;
    }
    void ProcessEvents() override {
      if (escAtPosition < 0) EscPressed = true;
    }
  } gauge;
  SetImportProgress(&gauge);
  std::string notes;
  for (int n = 0; n < 10000; ++n) notes += "(n)";
  const std::string link = "https://h/handviewer.html?n=sakqjt98765432&e=hakqj1098765432&s=dakqjt98765432"
                           "&w=cakqjt98765432&d=n&a=1s" + notes + "ppp";
  const THandViewerReader readLink = [](const std::string& id, const std::string& text, TImportReport& linkReport) {
    return ReadHandViewerLink(id, text, linkReport);
  };
  const std::vector<std::string> stopped = {"The download was stopped (Esc)."};
  EXPECT_EQ(Import(lpHandViewerLink, link, readLink), 0);
  EXPECT_EQ(messages.shown, stopped);
  EXPECT_FALSE(BridgeFile);
  EXPECT_TRUE(std::filesystem::is_empty(InitDir));

  messages.shown.clear();
  EscPressed = false;
  gauge.escAtPosition = 1;
  auto server = Serve({{"/recap", Ok(Page(RecapPage))}});
  EXPECT_EQ(Import(lpRecapScores, server->Url("/recap"), *server), 0);
  EXPECT_EQ(messages.shown, stopped);
  EXPECT_EQ(links.size(), 1u);  // the first row only
  EXPECT_FALSE(BridgeFile);
  EXPECT_TRUE(std::filesystem::is_empty(InitDir));
}

// Bounds of a whole import: boards whose pages come slowly, Esc, and links that each hold a fault.
namespace {

// Records the gauge's captions; presses Esc while it shows the caption named.
struct LiveImportGauge : ProgressSink {
  explicit LiveImportGauge(std::string escAt = "") : escAt(std::move(escAt)) { SetImportProgress(this); }
  ~LiveImportGauge() override { SetImportProgress(nullptr); }
  void SetCaption(const std::string& caption) override { captions.push_back(caption); }
  void ProcessEvents() override {
    if (!captions.empty() && captions.back() == escAt) EscPressed = true;
  }
  std::string escAt;
  std::vector<std::string> captions;
};

}  // namespace

// Board pages that come, then one that takes longer than the whole import may: the import ends
// there with the boards that came, says how many in one message, and asks for no board after it.
// Esc on a slow board page says the download was stopped, and keeps nothing.
TEST_F(LiveImportTest, SlowBoardPagesEndWithinTheImportsBound) {
  const std::string path = "//event/2604321/2501/2/board-detail/A?board_num=";
  std::map<std::string, LocalHttpServer::Reply> routes = {{"/scorecard", Ok(Page(ScorecardPage))}};
  for (int board = 1; board <= 26; ++board)
    routes.emplace(path + std::to_string(board), LocalHttpServer::Reply(200, Page(BoardPage(1)), "", board < 3 ? 0 : 60000));
  auto server = Serve(routes);
  WebStallMs = 60000;  // only the import's own bound ends the wait
  // The pages that answer must come within it, however loaded the machine (8 seconds were too
  // few in a whole test run), and it must end before the 20 seconds one page may take.
  LiveImportSeconds = 18;
  {
    LiveImportGauge gauge;
    ASSERT_EQ(Import(lpRecapScores, server->Url("/scorecard"), *server), 1) << ::testing::PrintToString(messages.shown);
    EXPECT_THAT(gauge.captions, ::testing::ElementsAre("Reading board 1 of 26", "Reading board 2 of 26",
                                                       "Reading board 3 of 26"));
  }
  EXPECT_EQ(messages.shown, std::vector<std::string>{"The import was ended after 18 seconds: 2 of 26 boards came."});
  EXPECT_EQ(Count("Game"), 2);
  EXPECT_EQ(server->Requests().size(), 4u);

  messages.shown.clear();
  LiveImportSeconds = 600;
  LiveImportGauge esc("Reading board 3 of 26");
  EXPECT_EQ(Import(lpRecapScores, server->Url("/scorecard"), *server), 0);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"The download was stopped: " + server->Url("/") + path.substr(1) + "3"});
  EXPECT_FALSE(BridgeFile);
}

// Every row's link holds a bad escape: one message for the page, which counts them.
TEST_F(LiveImportTest, AFaultInEveryLinkGivesOneMessageForThePage) {
  const std::string page = ReplaceAll(Page(RecapPage), "handviewer.html?", "handviewer.html?x=%zz&");
  auto server = Serve({{"/recap", Ok(page)}});
  const THandViewerReader realReader = [](const std::string& id, const std::string& link, TImportReport& linkReport) {
    return ReadHandViewerLink(id, link, linkReport);
  };
  ASSERT_EQ(Import(lpRecapScores, server->Url("/recap"), realReader, server->Url("/")), 1);
  EXPECT_EQ(Count("Game"), 26);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Unknown error decoding URL (26 times)"});
  EXPECT_EQ(report.Notes, (std::vector<std::pair<std::string, int>>{{"Unknown error decoding URL", 26}}));
}
