// What the readers make of values no bridge result has and of links full of faults: such values
// are unknown ("?"), and each collection, link or page says so in one message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/options.h"
#include "core/program_values.h"
#include "core/text_utils.h"
#include "database/bridge_file.h"
#include "database/lin_reader.h"
#include "database/pbn_reader.h"
#include "database/team_results/team_import.h"
#include "database/web_pages/hand_viewer_link.h"
#include "live_results_fixture.h"
#include "local_https_server.h"
#include "message_recorder.h"
#include "report_text.h"
#include "team_results_match.h"
#include "temp_folder.h"
#include "corpus_folder.h"

namespace {

const std::string Hands = "n=sakqhakqdakqcakqj&e=s234h234d234c2345&s=s5678h5678d5678c6&w=s9tjh9tjd9tjc789t";
const std::string PbnDeal = "N:AKQJ.AKQ.AKQ.AKQ 2345.234.234.234 6789.5678.5678.56 T.9TJ.9TJ.789TJ";
const std::string Unknown = " is no bridge result: it is read as unknown (\"?\"), as is any other such value of this file.";

std::string Repeated(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

class ReaderFaults : public ::testing::Test {
 protected:
  void SetUp() override { BridgeFile = std::make_unique<TBridgeINI>(folder.File("faults.sql")); }
  void TearDown() override { BridgeFile.reset(); }
  std::string Game(const std::string& id, const std::string& column) const {
    TRowSet rows = BridgeFile->Connection.Select("SELECT " + column + " FROM Game WHERE ID = ?", {DealId(id)});
    return rows.Eof() ? "<no row>" : rows.Field(0);
  }
  void Flush() {
    BridgeFile->FlushGameRow(BridgeFile->PendingID, BridgeFile->DealRec, true);
    BridgeFile->Connection.Commit();
  }

  TempFolder folder;
  MessageRecorder messages;
  TImportReport report;  // of the reading
};

// A score beyond any deal's and a trick count outside 0..13, from every kind of file and
// link, are stored as not known; the first of them is named once for the collection.
TEST_F(ReaderFaults, ValuesNoBridgeResultHasAreUnknownAndSaidOnce) {
  const struct {
    std::string reader;
    std::function<void(TBridgeINI&)> read;
    std::string firstValue;  // as the message names it
    std::vector<std::string> ids;
    bool scoreUnknown = true;
  } cases[] = {
      {"PBN",
       [&](TBridgeINI& file) {
         const std::string pbn = folder.File("faults.pbn");
         std::ofstream(pbn) << "[Board \"1\"]\n[Deal \"" << PbnDeal
                            << "\"]\n[Contract \"4S\"]\n[Declarer \"N\"]\n[Result \"99\"]\n[Score \"NS -4294967716\"]\n\n"
                            << "[Board \"2\"]\n[Deal \"" << PbnDeal
                            << "\"]\n[Contract \"4S\"]\n[Declarer \"N\"]\n[Result \"-1\"]\n[Score \"NS -2147483648\"]\n";
         report = TPbnReader(file, file.DealRec, pbn).Run(LoadText(pbn));
       },
       "Result \"99\" of deal 1",
       {"1", "2"}},
      {"LIN",
       [&](TBridgeINI& file) {
         ImportLin("pn|s,w,n,e|md|3SAKQJHAKQDAKQCAKQ,S2345H234D234C234,S6789H5678D5678C56|sv|o|mb|1S|mb|p|mb|p|mb|p|"
                   "pc|S2|mc|99|",
                   file, "2024.01.01", file.DealRec, report);
         file.Connection.Commit();
       },
       "Result \"99\" of deal 1",
       {"1"}},
      {"hand-viewer link",
       [&](TBridgeINI&) {
         ReadHandViewerLink("1", "https://h/handviewer.html?" + Hands + "&d=n&a=1sppp&c=4294967299", report);
         Flush();
       },
       "Result \"4294967299\" of deal 1",
       {"1"}},
      {"hand-viewer link of a recap row whose score does not fit its contract",
       [&](TBridgeINI& file) {
         file.DealRec.Score = "50";
         file.DealRec.ScoreValue = 50;
         ReadHandViewerLink("1", "https://h/handviewer.html?" + Hands + "&d=n&a=7nppp", report,
                            [](THand, int32_t, ContractCode) { return 23; });
         Flush();
       },
       "Result \"23\" of deal 1",
       {"1"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reader);
    BridgeFile = std::make_unique<TBridgeINI>(folder.File(ReplaceAll(c.reader, " ", "_") + ".sql"));
    report = {};
    c.read(*BridgeFile);
    EXPECT_EQ(Told(report), std::vector<std::string>{c.firstValue + Unknown});
    EXPECT_TRUE(messages.shown.empty()) << "the reader shows nothing";
    for (const std::string& id : c.ids) {
      EXPECT_EQ(Game(id, "Result"), "?") << id;
      EXPECT_EQ(IsUnknownValue(Game(id, "Score")), c.scoreUnknown) << id;
    }
  }
}

// Bad escapes and notes left open, however many, are one message for their link, naming how many
// were passed over; the link is read all the same.
TEST_F(ReaderFaults, ALinkFullOfFaultsSaysSoOnce) {
  const std::string link = "https://h/handviewer.html?" + Hands + Repeated("%zz", 100) + "&d=n&a=1s" +
                           Repeated("(", 50) + "ppp&p=s2" + Repeated("%zz", 20);
  ASSERT_EQ(ReadHandViewerLink("1", link, report), 1);
  Flush();
  EXPECT_EQ(Told(report), std::vector<std::string>{
                              "Unknown error decoding URL (120 bad escapes passed over)\n\nUnknown BBO comment: " +
                              Repeated("(", 50) + "ppp (50 unclosed notes passed over)"});
  EXPECT_EQ(Game("1", "Auction"), "N,1S,Pass,Pass,Pass");
}

}  // namespace

// The other room's page: a score cell beyond any deal's is unknown and said once; the bad escapes
// of all its links are one message for the page.
TEST(ReaderFaultsTeamPage, ScoresOutOfRangeAndBadEscapesOfThePage) {
  if (!std::filesystem::exists(TeamMatchRecords())) GTEST_SKIP() << CorpusMissing(VORTANIX_TESTDATA);
  TempFolder folder;
  MessageRecorder messages;
  FixedPlayerName = "mlang";
  OpenTeamMatch(folder.File("match.sql"));
  MatchEvent = TeamMatchEvent;
  MatchDate = TeamMatchDate;
  const std::string page = ReplaceAll(ReplaceAll(TeamResultsPage(), "<td>-620</td></tr>", "<td>4294967716</td></tr>"),
                                      "lin=", "lin=" + Repeated("%zz", 100));
  LocalHttpsServer server({{TeamMatchLink, {200, page}}});
  Options.TeamResultsHost = server.Host();
  TImportReport report;
  ASSERT_EQ(ImportTeamResults(report), 0);
  EXPECT_TRUE(messages.shown.empty()) << "the reader shows nothing";
  TRowSet six = BridgeFile->Connection.Select("SELECT Score FROM Game WHERE Room = 'Closed' AND Board = '6'");
  ASSERT_FALSE(six.Eof());
  EXPECT_EQ(six.Field(0), "?");
  EXPECT_EQ(Told(report),
            (std::vector<std::string>{"Score \"4294967716\" of deal " +
                                          BridgeFile->Connection.Select("SELECT ID FROM Game WHERE Room = 'Closed' AND "
                                                                        "Board = '6'")
                                              .Field(0) +
                                          Unknown +
                                          // one message for the page: the three boards of the other
                                          // table that carry a link count their escapes
                                          "\n\nUnknown error decoding URL (300 bad escapes passed over)"}));
  BridgeFile.reset();
}

// A recap row's score cell beyond any deal's, either way, is unknown: no score, no tricks read
// from it, said once for the import. The pair sits East-West, whose scores are negated.
TEST_F(LiveImportTest, RecapScoresBeyondAnyDealAreUnknown) {
  std::string page = Repeated("<p>before the title</p>\n", 150) +
                     "<h1>Jul 21, 2024 - Open Pairs</h1>\n<h2>Bench Club</h2>\n<h3>Session 1</h3>\n"
                     "<h4><span class='orange-text'>7EW</span> 7EW - Ann Able &amp; Ben Baker</h4>\n<table>\n<table>\n";
  for (const char* score : {"4294967716", "-2147483648", "99999"})
    page += std::string("<tr><td><a href=\"/event/1/board/1\">1</a></td><td>4S</td><td>N</td><td>") + score +
            "</td><td></td><td>5</td><td>50%</td>\n<td>8NS - Cy Cole &amp; Di Dunn</td></tr>\n";
  page += "</table>\n";
  auto server = Serve({{"/recap", Ok(page)}, {"//event/1/board/1", Ok(Page(BoardPage(1)))}});
  ASSERT_EQ(Import(lpRecapScores, server->Url("/recap"), *server), 1);
  for (int id : {1, 2, 3}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Game(id, "Score"), "?");
    EXPECT_EQ(Game(id, "Result"), "?");
    EXPECT_EQ(Game(id, "Deal"), BoardPageDeals.at(1));
  }
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Score \"EW 4294967716\" of deal 1 is no bridge result: it is read "
                                                     "as unknown (\"?\"), as is any other such value of this file."});
}
