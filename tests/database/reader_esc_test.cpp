// Esc stops every reader however long its one piece of work: a LIN file of millions of short lines,
// a LIN record of a great many explanations or calls in a hand history or a team page, a club page
// of many lines, a page of many boards, a file or link of many notes; also an Esc pressed before the
// reading began. The window's events run as the reader works, the Esc they bring
// stops it, the report says so and no collection or deal of it is left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/file_dialog.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/progress.h"
#include "core/text_utils.h"
#include "database/bridge_file.h"
#include "database/club_results/club_page_import.h"
#include "database/hand_history.h"
#include "database/live_results/live_import.h"
#include "database/team_results/team_import.h"
#include "database/team_results/team_results_page.h"
#include "database/web_pages/hand_viewer_link.h"
#include "file_contents.h"
#include "live_results_fixture.h"
#include "local_http_server.h"
#include "message_recorder.h"
#include "report_text.h"
#include "team_results_match.h"
#include "temp_folder.h"
#include "corpus_folder.h"

namespace fs = std::filesystem;

namespace {

const std::string Stopped = "The download was stopped (Esc).";

std::string Copies(const std::string& piece, int count) {
  std::string text;
  text.reserve(piece.size() * size_t(count));
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// text with many copies of piece after the first mark.
std::string InsertedAfter(const std::string& text, const std::string& mark, const std::string& piece, int count) {
  const size_t at = text.find(mark);
  if (at == std::string::npos) throw std::runtime_error("no " + mark + " in the fixture");
  return text.substr(0, at + mark.size()) + Copies(piece, count) + text.substr(at + mark.size());
}

// Esc at the first run of the window's events once the reading has begun, unless it was pressed
// before: then the events bring no other.
struct EscAtFirstEvents : ProgressSink {
  void ProcessEvents() override {
    if (!begun()) return;
    ++events;
    if (press) EscPressed = true;
  }
  std::function<bool()> begun;
  bool press = true;
  int events = 0;
};

class ChosenFile : public TFileDialog {
 public:
  explicit ChosenFile(std::string name) : name_(std::move(name)) {}
  bool Execute() override {
    FileName = name_;
    return true;
  }

 private:
  std::string name_;
};

// What a stopped reading left: what its report tells and whether anything of it was kept.
struct TStopped {
  std::vector<std::string> told;
  bool kept = false;
};

class ReaderEsc : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(VORTANIX_TESTDATA)) GTEST_SKIP() << CorpusMissing(VORTANIX_TESTDATA);
    InitDir = folder.File("databases");
    AppDataDir = folder.File("settings");
    Options.DownloadFolder = folder.File("downloads");
    for (const std::string& made : {InitDir, AppDataDir, Options.DownloadFolder}) fs::create_directories(made);
    SetImportProgress(&gauge);
  }
  void TearDown() override {
    SetImportProgress(nullptr);
    BridgeFile.reset();
  }
  bool Exists(const std::string& name) const { return fs::exists(folder.File(name)); }

  TempFolder folder;
  MessageRecorder messages;
  EscAtFirstEvents gauge;
};

TEST_F(ReaderEsc, EveryReaderHeedsEscWithinItsLongestPiece) {
  const THandViewerReader readLink = [](const std::string& id, const std::string& link, TImportReport& report) {
    return ReadHandViewerLink(id, link, report);
  };
  const std::string hands = "SAKQ2HJT9DAK5CQJ9,S876H8765DQJ43C52,S543HAK43DT98CAK7,";
  const struct {
    std::string reader;
    std::function<TStopped()> read;
    // Until then, the window's events bring no Esc: the page's fetch, which Esc stops as well.
    std::function<bool()> begun = [] { return true; };
  } cases[] = {
      {"LIN file of millions of short lines",
       [&] {
         const std::string lin = folder.File("short.lin");
         std::ofstream(lin) << Copies("a\n", 3000000) << "md|3" + hands + "|mb|1C|mb|p|mb|p|mb|p|";
         TBridgeINI file(lin);
         return TStopped{Told(file.Report), file.IsOpen() || Exists("short.sql")};
       }},
      {"hand history whose record holds a million calls",
       [&] {
         const std::string page = FileContents(std::string(VORTANIX_TESTDATA) + "/html/bbo/myhands_hands_history.html");
         const std::string source = Options.DownloadFolder + "/BBO hands.ddb";
         std::ofstream(source, std::ios::binary) << InsertedAfter(page, "mb%7C2S%21%7C", "mb%7Cp%7C", 1000000);
         TImportReport report;
         ChosenFile dialog(folder.File("calls.sql"));
         const bool made = ImportHandHistory(source, folder.File("calls.sql"), dialog, report);
         return TStopped{Told(report), made || Exists("calls.sql") || BridgeFile != nullptr};
       }},
      {"PBN file of many deals",
       [&] {
         const std::string pbn = folder.File("many.pbn");
         std::ofstream out(pbn);
         for (int board = 1; board <= 6000; ++board)
           out << "[Board \"" << board
               << "\"]\n[Deal \"N:AKQJ.AKQ.AKQ.AKQ 2345.234.234.234 6789.5678.5678.56 T.9TJ.9TJ.789TJ\"]\n\n";
         out.close();
         TBridgeINI file(pbn);
         return TStopped{Told(file.Report), file.IsOpen() || Exists("many.sql")};
       }},
      {"LIN file of one call's explanations",
       [&] {
         const std::string lin = folder.File("explained.lin");
         std::ofstream(lin) << "md|3" + hands + "|mb|1C!|" + Copies("an|n|", 20000) + "mb|p|";
         TBridgeINI file(lin);
         return TStopped{Told(file.Report), file.IsOpen() || Exists("explained.sql")};
       }},
      {"hand history whose record explains a call many times",
       [&] {
         const std::string page = FileContents(std::string(VORTANIX_TESTDATA) + "/html/bbo/myhands_hands_history.html");
         const std::string source = Options.DownloadFolder + "/BBO hands.ddb";
         std::ofstream(source, std::ios::binary) << InsertedAfter(page, "mb%7C2S%21%7C", "an%7Cn%7C", 20000);
         TImportReport report;
         ChosenFile dialog(folder.File("history.sql"));
         const bool made = ImportHandHistory(source, folder.File("history.sql"), dialog, report);
         return TStopped{Told(report), made || Exists("history.sql") || BridgeFile != nullptr};
       }},
      {"team page whose link explains a call many times",
       [&] {
         FixedPlayerName = "mlang";
         OpenTeamMatch(folder.File("match.sql"));
         MatchEvent = TeamMatchEvent;
         MatchDate = TeamMatchDate;
         TeamPage = InsertedAfter(TeamResultsPage(), "mb%7C4C%7C", "an%7Cn%7C", 20000);
         BridgeFile->DealRec.ID = "1";
         TImportReport report;
         EXPECT_EQ(ReadTeamResultsPage(*BridgeFile, report), 2);
         TBDB& file = *BridgeFile;
         // Nothing of the closed room, nor values of a deal that was never written.
         const bool kept =
             file.Connection.Select("SELECT 1 FROM Game WHERE Room = 'Closed'").Count() > 0 ||
             file.Connection.Select("SELECT 1 FROM Data WHERE ID > 0 AND ID NOT IN (SELECT ID FROM Game)").Count() > 0;
         return TStopped{Told(report), kept};
       }},
      {"club page of many lines",
       [&] {
         const std::string page = folder.File("club.html");
         std::ofstream(page) << InsertedAfter(FileContents(std::string(VORTANIX_TESTFIXTURES) +
                                                           "/club_results/composer.html"),
                                              "\n", "<p>a line of no board</p>\n", 20000);
         TImportReport report;
         ChosenFile dialog(folder.File("club.sql"));
         const bool made = ImportClubPage(page, "https://club/results/241113", dialog, report);
         return TStopped{Told(report), made || Exists("club.sql")};
       }},
      {"live page of many boards",
       [&] {
         const std::string page = HandRecordsPage();
         const size_t first = page.find("<span>Dlr"), end = page.find("</body>");
         LocalHttpServer server(
             {{"/records", {200, page.substr(0, first) + Copies(page.substr(first, end - first), 400) + page.substr(end)}}});
         TImportReport report;
         const int made = ImportWebHands(lpHandRecords, server.Url("/records"), readLink, report);
         return TStopped{Told(report), made != 0 || !fs::is_empty(InitDir)};
       },
       [] { return BridgeFile && !BridgeFile->PendingID.empty(); }},
      {"pasted link of many notes",
       [&] {
         const std::string link = "https://h/handviewer.html?n=sakqjt98765432&e=hakqj1098765432&s=dakqjt98765432"
                                  "&w=cakqjt98765432&d=n&a=1s" + Copies("(n)", 20000) + "ppp";
         TImportReport report;
         const int made = ImportWebHands(lpHandViewerLink, link, readLink, report);
         return TStopped{Told(report), made != 0 || !fs::is_empty(InitDir)};
       }},
  };
  // Esc at the first events of the reading, and Esc pressed before the reading began, since the
  // command did: no piece of the reading forgets it.
  for (const bool pressedBefore : {false, true})
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.reader) + (pressedBefore ? ", Esc pressed before" : ""));
    EscPressed = pressedBefore;
    gauge.press = !pressedBefore;
    gauge.events = 0;
    gauge.begun = c.begun;
    InitDir = folder.File("databases");  // the club page's import moves it to the file chosen
    const TStopped stopped = c.read();
    EXPECT_TRUE(EscPressed);
    EXPECT_EQ(stopped.told.size(), 1u) << ::testing::PrintToString(stopped.told);
    const std::string said = stopped.told.empty() ? "" : stopped.told[0];
    // An Esc already pressed ends a page's fetch before the page comes.
    const bool fetchStopped = pressedBefore && said.starts_with("The download was stopped: ");
    if (!fetchStopped) {
      EXPECT_GT(gauge.events, 0) << "the reading ran the window's events";
    }
    EXPECT_TRUE(said == Stopped || fetchStopped || said.starts_with("The conversion of this file was stopped (Esc)"))
        << said;
    EXPECT_FALSE(stopped.kept);
    EXPECT_TRUE(messages.shown.empty()) << "the reader shows nothing";
    BridgeFile.reset();
  }
  EscPressed = false;
}

}  // namespace
