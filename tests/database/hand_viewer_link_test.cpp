#include "database/web_pages/hand_viewer_link.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "core/dates.h"
#include "core/numbers.h"
#include "core/play_state.h"
#include "core/text_utils.h"
#include "database/bridge_file.h"
#include "file_contents.h"
#include "message_recorder.h"
#include "temp_folder.h"
#include "corpus_folder.h"

namespace fs = std::filesystem;

namespace {


std::vector<std::string> FileLines(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One seat holds each suit: North spades, East hearts, South diamonds, West clubs.
const std::string OneSuitHands = "n=sakqjt98765432&e=hakqj1098765432&s=dakqjt98765432&w=cakqjt98765432";
const std::string OneSuitDeal = "N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432";

class HandViewerLink : public ::testing::Test {
 protected:
  void SetUp() override {
    SetClock([] { return EncodeDate(2026, 12, 14); });
    BridgeFile = std::make_unique<TBridgeINI>(folder.File("links.sql"));
  }
  // Reads the link as deal id and writes its row as the import does.
  int Read(const std::string& link, const std::string& id = "1", const TRowTricks& rowTricks = nullptr) {
    report = {};
    const int result = ReadHandViewerLink(id, link, report, rowTricks);
    BridgeFile->FlushGameRow(id, BridgeFile->DealRec, true);
    BridgeFile->Connection.Commit();
    return result;
  }
  // The texts the link's report notes, in order.
  std::vector<std::string> Notes() const {
    std::vector<std::string> texts;
    for (const auto& note : report.Notes) texts.push_back(note.first);
    return texts;
  }
  TImportReport report;  // of the last link read
  std::string Game(const std::string& id, const std::string& column) const {
    TRowSet rows = BridgeFile->Connection.Select("SELECT " + column + " FROM Game WHERE ID = ?", {DealId(id)});
    return rows.Eof() ? "<no row>" : rows.Field(0);
  }
  // The deal's Data values as key=value.
  std::map<std::string, std::string> Data(const std::string& id) const {
    std::map<std::string, std::string> values;
    for (TRowSet rows = BridgeFile->Connection.Select("SELECT Key, Value FROM Data WHERE ID = ?", {DealId(id)});
         !rows.Eof(); rows.Next())
      values[rows.Field(0)] = rows.Field(1);
    return values;
  }

  TempFolder folder;
  MessageRecorder messages;
};

TEST(HandFromQuery, SuitsInPbnOrder) {
  const struct {
    std::string value, hand;
  } cases[] = {
      {"cj532dk10sk103hk542", "KT3.K542.KT.J532"},
      {"caq1094d-----sq962haqj8", "Q962.AQJ8..AQT94"},
      {"SAKQ", "AKQ..."},
      {"HT9D", ".T9.."},
      {"", "..."},
  };
  for (const auto& c : cases) EXPECT_EQ(HandFromQuery(c.value), c.hand) << c.value;
}

// The short keys, each to its tag: names trimmed, the hands as a deal from North, the auction with
// its notes, the play laid out by the seats that hold the cards, the claim's result and score.
TEST_F(HandViewerLink, ShortKeysMakeOneDeal) {
  const std::string link = "https://h/tools/handviewer.html?" + OneSuitHands +
                           "&nn= Ann  Lee &en=Bo&sn=Cy&wn=Di&d=n&v=n&b=7&tbt=y&myhand=x&zz=1&c=9"
                           "&a=1s{five spades}ppp&p={lead}h2d2{count}c2s2sah3{low}{again}d3c3";
  ASSERT_EQ(Read(link), 1);
  EXPECT_TRUE(messages.shown.empty());
  const std::map<std::string, std::string> expected = {
      {"North", "Ann  Lee"}, {"East", "Bo"}, {"South", "Cy"}, {"West", "Di"},
      {"Dealer", "N"}, {"Vulnerable", "NS"}, {"Board", "7"}, {"Deal", OneSuitDeal},
      {"Auction", "N,1S=1=,Pass,Pass,Pass"}, {"Contract", "1S"}, {"Declarer", "N"},
      // played: trick 1 led by East, trick 2 by North, each laid out East to North
      {"Play", "E,H2,D2=2=,C2,S2,H3=3==4=,D3,C3,SA"},
      {"Site", "Online"}, {"Scoring", "MP"}, {"Room", "Open"}, {"Result", "9"}, {"Score", "NS 140"}};
  for (const auto& [column, value] : expected) EXPECT_EQ(Game("1", column), value) << column;
  EXPECT_EQ(Data("1"), (std::map<std::string, std::string>{{"Note1", "five spades"},
                                                           {"PlayNote1", "lead"},
                                                           {"PlayNoteD2", "count"},
                                                           {"PlayNoteH3", "low"},
                                                           {"PlayNote4", "again"}}));
  EXPECT_EQ(BridgeFile->DealRec.ResultTricks, 9);
  EXPECT_EQ(DeclarerTricks, 9);
}

TEST_F(HandViewerLink, SplitsAtBarsWhenAmpersandsGiveFewerThanFiveItems) {
  ASSERT_EQ(Read("https://h/handviewer.html?n=sakqjt98765432|e=hakqj1098765432|s=dakqjt98765432|"
                 "w=cakqjt98765432|d=e|b=3"),
            1);
  EXPECT_EQ(Game("1", "Deal"), OneSuitDeal);
  EXPECT_EQ(Game("1", "Dealer"), "E");
  EXPECT_EQ(Game("1", "Board"), "3");
}

// The results summary a live results page puts into the play: it ends the play; its contract
// stands only where the link has no auction; it is no note.
TEST_F(HandViewerLink, ResultsSummaryInThePlay) {
  const std::string summary =
      "{<p><a href=\"https://live.acbl.org\">ACBL Live</a></p><p><b>Final Contract:</b> 4%21Sx = Score: 590 "
      "<b>Optimal Contract:</b> %20%2B450 5%21H-NS</p>}";
  const struct {
    const char* name;
    std::string keys, contract, play;
  } cases[] = {
      {"auction beats summary", "&d=s&a=p3nppp&p=s2" + summary + "s3", "3NT", "N,S2,-,-,-"},
      {"summary without auction", "&d=s&p=" + summary, "4SX", "?"},
      {"summary with its contract in bold", "&d=s&p={https://x Final Contract: <b>2D</b> = Score: 90}", "2D", "?"},
      {"summary without a contract", "&d=s&p={https://x Score: 90}", "?", "?"},
  };
  int id = 0;
  for (const auto& c : cases) {
    const std::string deal = IntToStr(++id);
    ASSERT_EQ(Read("https://h/handviewer.html?" + OneSuitHands + c.keys, deal), 1) << c.name;
    EXPECT_EQ(Game(deal, "Contract"), c.contract) << c.name;
    EXPECT_EQ(Game(deal, "Play"), c.play) << c.name;
    EXPECT_TRUE(Data(deal).empty()) << c.name;
  }
  EXPECT_TRUE(messages.shown.empty());
}

// A table cell's anchor: its address is the attribute as a browser reads it, entities decoded,
// and neither its ">" nor its "&" cut the summary in p={...}.
TEST_F(HandViewerLink, AnchorAddressAsABrowserReadsIt) {
  const std::string cell =
      "<a class=\"btn\" href=\"http://h/tools/handviewer.html?n=sakqjt98765432&amp;e=hakqj1098765432&amp;"
      "s=dakqjt98765432&w=cakqjt98765432&amp;nn=Pat O&#39;Brien&amp;d=e&amp;"
      "p={&lt;p&gt;&lt;b&gt;Event:&lt;/b&gt; Mixed %26 Open&lt;/p&gt;&lt;a href=&quot;https://x&quot;&gt;x&lt;/a&gt;"
      "&lt;b&gt;Final Contract:&lt;/b&gt; 4%21S = Score: 620}\">Play&nbsp;</a>";
  ASSERT_EQ(Read(cell), 1);
  EXPECT_EQ(Game("1", "North"), "Pat O'Brien");
  EXPECT_EQ(Game("1", "Deal"), OneSuitDeal);
  EXPECT_EQ(Game("1", "Dealer"), "E");
  EXPECT_EQ(Game("1", "Contract"), "4S");
  EXPECT_TRUE(Data("1").empty());
  EXPECT_TRUE(messages.shown.empty());
}

// However the cell's anchor writes its address, and however many attributes the tag has, the
// address read is its first href's, and the elements after it are text that is not read.
TEST_F(HandViewerLink, AnchorsOfManyForms) {
  const std::string link = "https://h/handviewer.html?" + OneSuitHands + "&amp;d=s";
  std::string attributes;
  for (int n = 0; n < 50000; ++n) attributes += " d" + std::to_string(n) + "=\"" + std::to_string(n) + "\"";
  const std::string cells[] = {
      "<a" + attributes + " href=\"" + link + "\">Play</a>",
      "<A TITLE=\"href=x\" HREF='" + link + "' href=\"https://h/other.html?n=x\">Play</A>",
      "<a href=" + link + ">Play</a>" + std::string(20000, '<') + "<span " + attributes,
      "<td class=\"x\"><a data-href=\"no\"\n href=\"" + link + "\"" + attributes + ">Play</a>",
  };
  int id = 0;
  for (const std::string& cell : cells) {
    const std::string deal = IntToStr(++id);
    ASSERT_EQ(Read(cell, deal), 1) << cell.substr(0, 80);
    EXPECT_EQ(Game(deal, "Deal"), OneSuitDeal) << cell.substr(0, 80);
    EXPECT_EQ(Game(deal, "Dealer"), "S") << cell.substr(0, 80);
  }
  EXPECT_TRUE(messages.shown.empty());
}

// Without a claim the result comes from the results row's score, and without one nothing is made up.
TEST_F(HandViewerLink, TricksFromClaimRowScoreOrNone) {
  const std::string link = "https://h/handviewer.html?" + OneSuitHands + "&d=n&v=b&a=p4hppp&p=s2";
  ASSERT_EQ(Read(link, "1"), 1);
  EXPECT_TRUE(IsUnknownValue(Game("1", "Result")));
  EXPECT_TRUE(IsUnknownValue(Game("1", "Score")));

  // The row's score as the recap reader leaves it: its text, and the number for North-South.
  BridgeFile->DealRec.Score = "-650";
  BridgeFile->DealRec.ScoreValue = -650;
  std::vector<std::tuple<THand, int32_t, ContractCode>> asked;
  ASSERT_EQ(Read(link, "2",
                 [&](THand declarer, int32_t score, ContractCode code) {
                   asked.emplace_back(declarer, score, code);
                   return 10;
                 }),
            1);
  EXPECT_EQ(asked, (std::vector<std::tuple<THand, int32_t, ContractCode>>{{East, -650, StrToBid("4H")}}));
  EXPECT_EQ(Game("2", "Result"), "10");
  EXPECT_EQ(Game("2", "Score"), "NS -650");

  // A claim wins over the row, whatever the cards played; East-West are vulnerable.
  ASSERT_EQ(Read(link + "&c=10", "3", [](THand, int32_t, ContractCode) { return 4; }), 1);
  EXPECT_EQ(Game("3", "Result"), "10");
  EXPECT_EQ(Game("3", "Score"), "NS -620");
}

TEST_F(HandViewerLink, BadInput) {
  // No query: nothing stored.
  EXPECT_EQ(ReadHandViewerLink("1", "https://h/handviewer.html", report), 0);
  EXPECT_EQ(Notes(), std::vector<std::string>{"Invalid URL"});
  EXPECT_EQ(BridgeFile->CountRows("Game"), 0);
  EXPECT_EQ(BridgeFile->CountRows("Data"), 0);

  // An unreadable call is shown once and skipped; a note left open in the auction is shown and read
  // on after its opening character.
  messages.shown.clear();
  ASSERT_EQ(Read("https://h/handviewer.html?" + OneSuitHands + "&d=w&a=1sz9p(open", "2"), 1);
  EXPECT_EQ(Notes(), (std::vector<std::string>{"Unknown bids 1sz9p(open", "Unknown BBO comment: (open"}));
  EXPECT_EQ(Game("2", "Auction"), "W,1S,Pass,Pass");

  // A note in parentheses ends at its own closing character, so the call after it stays a call.
  messages.shown.clear();
  ASSERT_EQ(Read("https://h/handviewer.html?" + OneSuitHands + "&d=n&a=(opening)1h{x}ppp", "3"), 1);
  EXPECT_EQ(Game("3", "Auction"), "N,1H=2=,Pass,Pass,Pass");
  EXPECT_EQ(Data("3"), (std::map<std::string, std::string>{{"Note1", "opening"}, {"Note2", "x"}}));
  EXPECT_TRUE(report.Quiet());
  EXPECT_TRUE(messages.shown.empty()) << "the reader shows nothing";
}

// A lin= link goes to the LIN reader whole and gives the deal its converter's PBN shows, the
// players' names in their case.
TEST_F(HandViewerLink, LinRecordAsItsExpectedPbn) {
  const fs::path folder = TestData / "lin/handviewer";
  if (!fs::exists(folder)) GTEST_SKIP() << CorpusMissing(folder);
  const std::string link = std::string(TrimControls(FileContents((folder / "pbntools_deal1_link.txt").string())));
  ASSERT_EQ(ReadHandViewerLink("1", link, report), 1);
  EXPECT_TRUE(report.Quiet());
  ASSERT_EQ(BridgeFile->CountRows("Game"), 1);

  std::map<std::string, std::string> tags;
  const std::regex tag(R"re(^\[(\w+) "(.*)"\])re");
  for (const std::string& line : FileLines(folder / "pbntools_deal1_expected.pbn"))
    if (std::smatch m; std::regex_search(line, m, tag)) tags[m[1]] = m[2];
  for (const std::string column : {"North", "East", "South", "West", "Contract", "Declarer", "Result", "Dealer"})
    EXPECT_EQ(Game("1", column), tags[column]) << column;
  TFillRecord stored, expected;
  ASSERT_TRUE(stored.SetDeal(Game("1", "Deal")));
  ASSERT_TRUE(expected.SetDeal(tags["Deal"]));
  EXPECT_EQ(stored.CardMasks, expected.CardMasks);
}

// Every stored short-key link: a whole deal, the contract of its auction the one its own results
// summary names, the players as the link names them.
TEST_F(HandViewerLink, EveryStoredLink) {
  const fs::path file = TestData / "lin/handviewer/acbl_live_handviewer_links.txt";
  if (!fs::exists(file)) GTEST_SKIP() << CorpusMissing(file);
  const std::regex summary(R"(Final Contract:</b> ([^ ]+) =)"), name(R"([?&]nn=([^&]*)&)"), board(R"(&b=(\d+)&)");
  int id = 0;
  for (const std::string& link : FileLines(file)) {
    if (link.empty() || link[0] == '#') continue;
    const std::string deal = IntToStr(++id);
    SCOPED_TRACE(link.substr(0, 100));
    ASSERT_EQ(Read(link, deal), 1);
    TFillRecord stored;
    EXPECT_TRUE(stored.SetDeal(Game(deal, "Deal")) && stored.DealIsValid()) << Game(deal, "Deal");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(link, m, summary));
    EXPECT_EQ(Game(deal, "Contract"), ReplaceAll(m[1], "%21", ""));
    ASSERT_TRUE(std::regex_search(link, m, name));
    EXPECT_EQ(Game(deal, "North"), std::string(TrimControls(m[1].str())));
    ASSERT_TRUE(std::regex_search(link, m, board));
    EXPECT_EQ(Game(deal, "Board"), m[1].str());
    EXPECT_TRUE(Data(deal).empty());
  }
  EXPECT_EQ(id, 18);
  EXPECT_TRUE(messages.shown.empty());
}

// The Play cells of a recap page, as its table gives them (lines trimmed and joined): the address
// is the anchor's attribute with its entities decoded, so the summary in p={...} stays one value,
// and the deal is the one the page's own expected links give.
TEST_F(HandViewerLink, RecapPagePlayCells) {
  const fs::path folder = TestData / "html/acbl-live";
  if (!fs::exists(folder)) GTEST_SKIP() << CorpusMissing(folder);
  const std::string page = FileContents((folder / "recap-NABC242-VZLM-session6-W-EW-7_raw.html").string());
  std::vector<std::string> cells;
  for (size_t at = page.find("<a class=\"btn btn-sm btn-play\""); at != std::string::npos;
       at = page.find("<a class=\"btn btn-sm btn-play\"", at + 1)) {
    std::string cell;
    std::istringstream lines(page.substr(at, page.find("</a>", at) + 4 - at));
    for (std::string line; std::getline(lines, line);) cell += TrimControls(line);
    cells.push_back(cell);
  }
  std::vector<std::string> expectedLinks;
  for (const std::string& line : FileLines(folder / "recap-NABC242-VZLM-session6-W-EW-7_expected_links.txt"))
    if (line.starts_with("{ghand "))
      expectedLinks.push_back("https://h/handviewer.html?" + line.substr(7, line.size() - 8));
  ASSERT_EQ(cells.size(), 26u);
  ASSERT_EQ(expectedLinks.size(), 26u);

  for (size_t row = 0; row < cells.size(); ++row) {
    const std::string deal = IntToStr(row + 1), other = IntToStr(row + 101);
    SCOPED_TRACE("row " + deal);
    ASSERT_EQ(Read(cells[row], deal), 1);
    ASSERT_EQ(Read(expectedLinks[row], other), 1);
    // The expected links correct the page's vulnerability, which the results reader takes from the board.
    for (const std::string column :
         {"North", "East", "South", "West", "Deal", "Dealer", "Board", "Auction", "Contract", "Declarer"})
      EXPECT_EQ(Game(deal, column), Game(other, column)) << column;
    EXPECT_TRUE(Data(deal).empty());
  }
  const std::map<std::string, std::string> first = {
      {"North", "Brian Platnick"}, {"South", "Danny Sprung"}, {"Board", "1"}, {"Vulnerable", "None"},
      {"Deal", "N:KT3.K542.KT.J532 AJ754.97.Q87.876 Q962.AQJ8..AQT94 8.T63.AJ965432.K"},
      {"Contract", "6H"}, {"Declarer", "S"}, {"Play", "?"}};
  for (const auto& [column, value] : first) EXPECT_EQ(Game("1", column), value) << column;
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
