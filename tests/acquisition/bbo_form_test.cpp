// The download dialog driven as a user drives it: a player's hand history through the browser, a
// live results page, a PBN file by address, with a clock, a time zone, a browser and the file
// dialogs of the test's own, and pages served over HTTPS from 127.0.0.1.
#include "acquisition/bbo_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <cmath>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

#include "core/deal_record.h"
#include "core/file_names.h"
#include "core/format_settings.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/text_utils.h"
#include "core/web_fetch.h"
#include "core/text_file_writer.h"
#include "database/bridge_file.h"
#include "database/hand_history.h"
#include "display/bc_button.h"
#include "display/color_progress.h"
#include "display/panel_button.h"
#include "display/radio_group.h"
#include "file_contents.h"
#include "compressed_body.h"
#include "language_texts.h"
#include "local_https_server.h"
#include "silent_name_server.h"
#include "mainwindow/scripted_file_dialog.h"
#include "message_recorder.h"
#include "mounted_disk.h"
#include "temp_home.h"
#include "unwritable.h"
#include "../database/collection_dump.h"
#include "corpus_folder.h"

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

const fs::path HistoryPage = TestData / "html/bbo/myhands_hands_history.html";
const fs::path RecapPage = TestData / "html/acbl-live/recap-NABC242-VZLM-session6-W-EW-7_raw.html";
const fs::path CorpusPbn = TestData / "pbn/collection/Cap98bu1.pbn";

// A moment in UTC as the service's query writes it.
long long UnixAt(year_month_day day, int hour = 0) {
  return duration_cast<seconds>(sys_days{day}.time_since_epoch()).count() + hour * 3600LL;
}

// The value of a key of an address's query, as it stands in the address.
std::string QueryValue(const std::string& address, const std::string& key) {
  const size_t at = address.find("&" + key + "=") != std::string::npos ? address.find("&" + key + "=") + 1
                                                                         : address.find("?" + key + "=") + 1;
  const size_t start = at + key.size() + 1, end = address.find('&', start);
  return address.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

class BBOFormTest : public ::testing::Test {
 protected:
  BBOFormTest() {
    InitDir = home.Path("deals");
    AppDataDir = home.Path("settings");
    Options.DownloadFolder = home.Path("Downloads");
    for (const std::string& folder : {InitDir, AppDataDir, Options.DownloadFolder}) fs::create_directories(folder);
    Options.BridgeServiceHost = "bridge.example";
    Options.BBONames.fill("-");
    SetFileDialogMaker([this] { return std::make_unique<ScriptedDialog>(files); });
    SetClock([this] { return now; });
    SetTimeZoneSource([this] { return zone; });
    SetBusyDelay([this](int ms) { waited += ms; });
    SetDocumentOpener([this](const std::string& address) {
      opened.push_back(address);
      return opens;
    });
  }
  ~BBOFormTest() override { delete form; }

  TBBOForm& Open() {
    delete form;
    form = new TBBOForm;
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
    return *form;
  }
  void Choose(TRadioGroup* group, int item) { group->Item(item)->click(); }
  void SetName(const std::string& name) { form->BBOList->setCurrentText(QString::fromStdString(name)); }
  // The dialog is still there, no result given.
  void ExpectOpen() {
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->result(), 0);
  }

  TempHome home;
  MessageRecorder messages;
  ScriptedFiles files;
  TDateTime now = EncodeDateTime({2026, 12, 14, 10, 30, 5});
  TTimeZoneBias zone;
  int waited = 0;
  bool opens = true;
  std::vector<std::string> opened;
  TBBOForm* form = nullptr;
};

// ---------------------------------------------------------------------------------------------
// The hand history

struct TPeriodCase {
  const char* name;
  TDateParts now;
  TTimeZoneBias zone;
  int item;
  bool monthName;
  long long start, end;
  const char* label;
};

TEST_F(BBOFormTest, PeriodsQueriesAndProposedNames) {
  const TPeriodCase cases[] = {
      {"today an hour ahead of UTC", {2026, 12, 14, 10, 30, 5}, {-60, 0, false}, hpToday, true,
       UnixAt(2026y / 12 / 13, 23), UnixAt(2026y / 12 / 14, 23), "2026-12-14 Monday"},
      {"yesterday at UTC", {2026, 12, 14, 0, 0, 1}, {0, 0, false}, hpYesterday, true,
       UnixAt(2026y / 12 / 13), UnixAt(2026y / 12 / 14), "2026-12-13 Sunday"},
      {"7 days five hours behind", {2026, 12, 14, 23, 59, 0}, {300, 0, false}, hp7Days, true,
       UnixAt(2026y / 12 / 7, 5), UnixAt(2026y / 12 / 15, 5), "2026-12-07 to 2026-12-15"},
      {"14 days", {2026, 12, 14, 12, 0, 0}, {0, 0, false}, hp14Days, false,
       UnixAt(2026y / 11 / 30), UnixAt(2026y / 12 / 15), "2026-11-30 to 2026-12-15"},
      {"item 9 in May is December before", {2026, 5, 20, 9, 0, 0}, {0, 0, false}, hpLastItem, true,
       UnixAt(2025y / 12 / 1), UnixAt(2026y / 1 / 1), "2025-12 December"},
      {"this month in summer time, without its name", {2026, 7, 10, 9, 0, 0}, {-60, -60, true}, hpFirstMonth, false,
       UnixAt(2026y / 6 / 30, 22), UnixAt(2026y / 7 / 31, 22), "2026-07"},
  };
  for (const TPeriodCase& c : cases) {
    SCOPED_TRACE(c.name);
    now = EncodeDateTime(c.now);
    zone = c.zone;
    opened.clear();
    files.proposed.clear();
    Open();
    Choose(form->Period, c.item);
    Choose(form->MonthName, c.monthName ? 0 : 1);
    SetName("John Smith");
    form->GetBBOHands->click();  // the save dialog is cancelled
    ASSERT_EQ(opened.size(), 1u);
    const std::string& address = opened[0];
    EXPECT_TRUE(address.starts_with("https://bridge.example/myhands/hands.php?username=John+Smith&")) << address;
    EXPECT_EQ(QueryValue(address, "start_time"), std::to_string(c.start));
    EXPECT_EQ(QueryValue(address, "end_time"), std::to_string(c.end));
    ASSERT_EQ(files.proposed.size(), 1u);
    EXPECT_EQ(files.proposed[0], std::string("John Smith ") + c.label + ".sql");
    EXPECT_EQ(files.shown[0], InitDir);
    ExpectOpen();
  }
  // The download's name is the local time of the request.
  EXPECT_EQ(QueryValue(opened[0], "download"), "BBO+10+Jul+2026+09-00-00.ddb");
  EXPECT_EQ(waited, 6 * 3000);
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_TRUE(messages.shown.back().starts_with("Unable to download deals for this player.\n\n"));
}

TEST_F(BBOFormTest, NamesStayOneValueAndSafeFileNames) {
  const struct {
    const char* typed;
    const char* query;
    const char* proposed;
  } cases[] = {
      {"A&B #1", "A%26B+%231", "A&B #1 2026-12-14 Monday.sql"},
      {"../../etc/x=y", "..%2F..%2Fetc%2Fx%3Dy", "etcx=y 2026-12-14 Monday.sql"},
  };
  Open();
  Choose(form->Period, hpToday);
  Choose(form->MonthName, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    opened.clear();
    files.proposed.clear();
    SetName(c.typed);
    form->GetBBOHands->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(QueryValue(opened[0], "username"), c.query);
    EXPECT_EQ(QueryValue(opened[0], "start_time"), std::to_string(UnixAt(2026y / 12 / 14)));
    ASSERT_EQ(files.proposed.size(), 1u);
    EXPECT_EQ(files.proposed[0], c.proposed);
  }
  // The names asked for come first in the list, the player last asked for is the fixed player.
  EXPECT_EQ(Options.BBONames[0], "../../etc/x=y");
  EXPECT_EQ(Options.BBONames[1], "A&B #1");
  EXPECT_EQ(Options.FixedPlayer, "../../etc/x=y");

  messages.shown.clear();
  opened.clear();
  SetName("  ");
  form->GetBBOHands->click();
  EXPECT_EQ(messages.shown, std::vector<std::string>{"BBO Name can not be blank"});
  EXPECT_TRUE(opened.empty());
  ExpectOpen();
}

TEST_F(BBOFormTest, TheBrowserSavesTheHistoryAndItIsImported) {
  if (!fs::exists(HistoryPage)) GTEST_SKIP() << CorpusMissing(HistoryPage);
  const fs::path downloads = Options.DownloadFolder;
  fs::create_directories(downloads / "sub");
  for (const char* name : {"BBO 1 Dec 2026 08-00-00.ddb", "BBO.ddb", "notes.ddb", "sub/BBO 2.ddb", "BBO.txt"})
    WriteTextFile((downloads / name).string(), {"older"});
  // The browser saves what the service sends under the name the address asks for.
  SetDocumentOpener([&](const std::string& address) {
    opened.push_back(address);
    size_t badEscapes = 0;
    WriteTextFile((downloads / UrlDecode(std::string_view(QueryValue(address, "download")), badEscapes)).string(),
                  {FileContents(HistoryPage.string())});
    return true;
  });
  const std::string target = InitDir + "/history.sql";
  files.answers.push_back({target});
  Open();
  SetName("jdr9999");
  form->GetBBOHands->click();

  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
  EXPECT_EQ(form->result(), TDialogFrame::mrOK);
  EXPECT_FALSE(form->isVisible());
  ASSERT_TRUE(BridgeFile && BridgeFile->IsOpen());
  EXPECT_EQ(BridgeFile->FileName, target);
  EXPECT_EQ(Options.RecentFiles[0], target);
  EXPECT_EQ(Options.FixedPlayer, "jdr9999");

  // The older downloads of the folder itself are gone; other names and subfolders stay.
  for (const char* gone : {"BBO 1 Dec 2026 08-00-00.ddb", "BBO.ddb"}) EXPECT_FALSE(fs::exists(downloads / gone)) << gone;
  for (const char* kept : {"notes.ddb", "sub/BBO 2.ddb", "BBO.txt"}) EXPECT_TRUE(fs::exists(downloads / kept)) << kept;

  // The same page imported by hand gives the same deals.
  const std::string dialogDump = CollectionDump(*BridgeFile);
  const std::string copy = home.Path("copy.ddb");
  WriteTextFile(copy, {FileContents(HistoryPage.string())});
  ScriptedDialog unused(files);
  TImportReport report;
  ASSERT_TRUE(ImportHandHistory(copy, home.Path("expected.sql"), unused, report));
  EXPECT_EQ(BridgeFile->CountRows("Game"), 2);
  EXPECT_EQ(dialogDump, CollectionDump(*BridgeFile));
}

// ---------------------------------------------------------------------------------------------
// Live results pages and PBN files by address

TEST_F(BBOFormTest, RecapPageTypedInCapitalsOverHttp) {
  if (!fs::exists(RecapPage)) GTEST_SKIP() << CorpusMissing(RecapPage);
  LocalHttpsServer server({{"/event/NABC242/Recap.html?Pair=EW7", {200, FileContents(RecapPage.string())}}});
  Options.LiveResultsHost = server.Host();
  Open();
  form->URLEdit->setText(QString::fromStdString("  HTTP://" + server.Host() + "/event/NABC242/Recap.html?Pair=EW7 "));
  form->ACBLRecapScores->click();

  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
  EXPECT_EQ(form->result(), TDialogFrame::mrOK);
  EXPECT_FALSE(form->isVisible());
  // Only the scheme was lowered: the path and the query went as typed.
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_TRUE(server.Requests()[0].starts_with("GET /event/NABC242/Recap.html?Pair=EW7 HTTP/1.1\r\n"));
  ASSERT_TRUE(BridgeFile && BridgeFile->IsOpen());
  EXPECT_EQ(BridgeFile->FileName, InitDir + "/ACBLLiveTest.sql");
  EXPECT_EQ(BridgeFile->CountRows("Game"), 26);
  EXPECT_EQ(Options.RecentFiles[0], BridgeFile->FileName);
  // Board 1: the link's deal; 6H by South for East-West's +50, one down.
  TRowSet first = BridgeFile->Connection.Select("SELECT Deal, Result, Contract FROM Game WHERE ID = 1");
  EXPECT_TRUE(first.Field("Deal").starts_with("N:KT3.K542.KT.J532 ")) << first.Field("Deal");
  EXPECT_EQ(first.Field("Contract"), "6H");
  EXPECT_EQ(first.Field("Result"), "11");
}

// Hand-viewer links pasted as the browser shows them: the deal each carries, the players' names in
// their case, and from a link without a claim no result made up.
TEST_F(BBOFormTest, SingleGameLinksAsPasted) {
  const fs::path folder = TestData / "lin/handviewer";
  if (!fs::exists(folder)) GTEST_SKIP() << CorpusMissing(folder);
  auto paste = [this](const std::string& link) {
    if (!form || !form->isVisible()) Open();
    form->URLEdit->setText(QString::fromStdString(link));
    form->ACBLSingleGame->click();
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
    EXPECT_EQ(form->result(), TDialogFrame::mrOK);
    return BridgeFile && BridgeFile->CountRows("Game") == 1;
  };
  auto game = [](const std::string& column) {
    return BridgeFile->Connection.Select("SELECT " + column + " FROM Game WHERE ID = 1").Field(0);
  };

  std::string lin(TrimControls(FileContents((folder / "pbntools_deal1_link.txt").string())));
  ASSERT_TRUE(lin.starts_with("https://"));
  ASSERT_TRUE(paste("HTTP://" + lin.substr(8)));
  std::map<std::string, std::string> tags;
  const std::string expectedPbn = FileContents((folder / "pbntools_deal1_expected.pbn").string());
  for (std::string_view line : SplitLines(expectedPbn))
    if (line.starts_with('[') && line.find(" \"") != std::string_view::npos) {
      const size_t blank = line.find(' ');
      tags[std::string(line.substr(1, blank - 1))] = line.substr(blank + 2, line.rfind('"') - blank - 2);
    }
  for (const char* column : {"North", "East", "South", "West", "Contract", "Declarer", "Result", "Dealer"})
    EXPECT_EQ(game(column), tags[column]) << column;
  TFillRecord stored, expected;
  ASSERT_TRUE(stored.SetDeal(game("Deal")) && expected.SetDeal(tags["Deal"]));
  EXPECT_EQ(stored.CardMasks, expected.CardMasks);

  int links = 0;
  const std::string pasted = FileContents((folder / "acbl_live_handviewer_links.txt").string());
  for (std::string_view line : SplitLines(pasted)) {
    const std::string link(TrimControls(line));
    if (link.empty() || link[0] == '#') continue;
    SCOPED_TRACE(link.substr(0, 80));
    ++links;
    ASSERT_TRUE(paste(link));
    ASSERT_TRUE(stored.SetDeal(game("Deal")));
    EXPECT_TRUE(stored.DealIsValid()) << game("Deal");
    const size_t name = link.find("&nn=") + 4;
    EXPECT_EQ(game("North"), TrimControls(link.substr(name, link.find('&', name) - name)));
    if (link.find("&c=") == std::string::npos) {  // "?": not known
      EXPECT_EQ(game("Result"), "?");
      EXPECT_EQ(game("Score"), "?");
    }
  }
  EXPECT_EQ(links, 18);
}

// A PBN file by address onto a full disk: the download cannot be kept, which is said naming the
// address the player pasted, never the program's own working file, and nothing is opened.
TEST_F(BBOFormTest, APbnFileByAddressOntoAFullDiskNamesTheAddress) {
  LocalHttpsServer server({{"/files/club.pbn",
                            {200, "[Event \"Club\"]\n[Board \"1\"]\n"
                                  "[Deal \"N:AKQ2.KQ2.K2.KQ2 JT98.JT9.JT9.JT9 7653.A87.A87.A87 4.6543.Q6543.6543\"]\n"}}});
  const std::string address = server.Url("/files/club.pbn");
  // From no room for the download to room for all but the last pages of its collection: the
  // player knows neither working file, only the address.
  const std::vector<std::string> stages = {"The download could not be saved: ",
                                           "The deal database could not be written: ",
                                           "The conversion of this file stopped, so no database was made: "};
  std::set<std::string> met;
  for (size_t pagesLeft = 0; pagesLeft < 8; ++pagesLeft) {
    SCOPED_TRACE(std::to_string(pagesLeft) + " pages left");
    messages.shown.clear();
    TMountedDisk full(AppDataDir, 64 * 1024);
    if (!full.Mounted()) GTEST_SKIP() << full.Why();
    {
      std::ofstream filler(AppDataDir + "/filler", std::ios::binary);
      const std::string block(4096, 'x');
      while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
      }
    }
    fs::resize_file(AppDataDir + "/filler", fs::file_size(AppDataDir + "/filler") - pagesLeft * 4096);
    Open();
    form->PBNurl->setText(QString::fromStdString(address));
    form->PBNBt->click();
    if (BridgeFile) break;  // room enough
    ASSERT_EQ(messages.shown.size(), 1u);
    const auto stage = std::find_if(stages.begin(), stages.end(), [&](const std::string& words) {
      return messages.shown[0] == words + address + "\n\nThe disk is full.";
    });
    EXPECT_NE(stage, stages.end()) << messages.shown[0];
    if (stage != stages.end()) met.insert(*stage);
    ExpectOpen();
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(AppDataDir))
      if (entry.path().filename() != "PBNGame.pbn") left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"filler"});
  }
  EXPECT_EQ(met.size(), stages.size());
}

TEST_F(BBOFormTest, CorpusPbnByAddressReadsAsTheFileItself) {
  if (!fs::exists(CorpusPbn)) GTEST_SKIP() << CorpusMissing(CorpusPbn);
  LocalHttpsServer server({{"/files/Cap98bu1.pbn", {200, FileContents(CorpusPbn.string())}}});
  Open();
  form->PBNurl->setText(QString::fromStdString(server.Url("/files/Cap98bu1.pbn") + " "));
  form->PBNBt->click();
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
  EXPECT_EQ(form->result(), TDialogFrame::mrOK);
  EXPECT_FALSE(form->isVisible());
  ASSERT_TRUE(BridgeFile && BridgeFile->IsOpen());
  EXPECT_EQ(BridgeFile->FileName, AppDataDir + "/PBNGame.sql");
  EXPECT_EQ(Options.RecentFiles[0], BridgeFile->FileName);
  const std::string fetched = CollectionDump(*BridgeFile);
  EXPECT_GT(BridgeFile->CountRows("Game"), 0);

  const std::string copy = home.Path("Cap98bu1.pbn");
  fs::copy_file(CorpusPbn, copy);
  TBridgeINI direct(copy);
  EXPECT_EQ(fetched, CollectionDump(direct));
}

// Every way a server can misbehave, on each road: one clear message, nothing asked of any other
// host, no fetch waiting beyond a few seconds, the dialog still open and working, no collection
// left open or behind, the user's files as they were.
TEST_F(BBOFormTest, BadAnswersLeaveTheDialogUsable) {
  if (!fs::exists(CorpusPbn)) GTEST_SKIP() << CorpusMissing(CorpusPbn);
  LocalHttpsServer elsewhere({{"/page", {200, "another host's page"}}}, "127.0.0.2");
  LocalHttpServer plain({{"/page", {200, "a plain page"}}});
  LocalHttpsServer otherPort({{"/page", {200, "another port's page"}}, {"/event/1", {200, "another port's page"}}});
  std::string garbage;
  for (int i = 0; i < 40000; ++i) garbage += char((i * 7919) % 256);
  std::map<std::string, LocalHttpServer::Reply> routes = {
      {"/good.pbn?from=mail", {200, FileContents(CorpusPbn.string())}},
      {"/short.pbn", {200, "[Event \"x\"]\n[Board \"1\"]\n"}}};
  for (const std::string road : {"", ".pbn"}) {
    routes.insert({{"/empty" + road, {200, ""}},
                   {"/garbage" + road, {200, garbage}},
                   {"/stall" + road, {200, "late", "", 60000}},
                   {"/loop" + road, {302, "", "Location: /loop" + road + "\r\n"}},
                   {"/other-host" + road, {302, "", "Location: " + elsewhere.Url("/page") + "\r\n"}},
                   {"/plain" + road, {301, "", "Location: " + plain.Url("/page") + "\r\n"}},
                   {"/file" + road, {302, "", "Location: file:///etc/hostname\r\n"}},
                   {"/other-port" + road, {302, "", "Location: " + otherPort.Url("/page") + "\r\n"}},
                   {"/endless" + road, LocalHttpServer::Reply::Endless(std::string(4096, 'x'))}});
  }
  LocalHttpsServer server(routes);
  // The backslash trick names the server's own host before the "@" and the other port after it.
  for (const std::string road : {"", ".pbn"})
    server.Add("/backslash" + road, {302, "", "Location: https://" + server.Host() + "\\@" + otherPort.Host() + "/page\r\n"});
  WebMaxBytes = 1 << 20;
  Options.LiveResultsHost = server.Host();
  const std::string mine = InitDir + "/mine.sql";
  WriteTextFile(mine, {"the user's own"});
  const std::string before = FileContents(mine);
  auto cannotOpen = [&](const std::string& path, const std::string& why) {
    return "Cannot open URL: " + server.Url(path) + " (" + why + ")";
  };
  auto redirected = [&](const std::string& path, const std::string& target, const std::string& why) {
    return cannotOpen(path, "it redirects to " + target + why);
  };
  const std::string notOnHost = ", which is not on " + server.Host();

  struct TBad {
    std::string path;
    bool live;  // through "Download Recap Scores", else "Get PBN File"
    std::string message;
  };
  std::vector<TBad> cases = {
      {"/empty", true, "This page came, but holds nothing to read:\n\n" + server.Url("/empty")},
      {"/empty.pbn", false, "The page came empty: " + server.Url("/empty.pbn")},
      {"/short.pbn", false, "This is no PBN file of deals: " + server.Url("/short.pbn")},
      {"/garbage", true, "This page holds no recap scores that Vortanix can read:\n\n" + server.Url("/garbage")},
      {"/garbage.pbn", false, "This is no PBN file of deals: " + server.Url("/garbage.pbn")},
  };
  for (const bool live : {true, false}) {
    const std::string road = live ? "" : ".pbn";
    for (const TBad& c : std::initializer_list<TBad>{
             {"/missing" + road, live, cannotOpen("/missing" + road, "HTTP status 404")},
             {"/stall" + road, live, cannotOpen("/stall" + road, "no answer within 1 seconds")},
             {"/loop" + road, live, cannotOpen("/loop" + road, "it redirects too often")},
             // A pasted PBN address follows a share link to any https host; the live road keeps to its host.
             {"/other-host" + road, live,
              live ? redirected("/other-host" + road, elsewhere.Url("/page"), notOnHost)
                   : "This is no PBN file of deals: " + server.Url("/other-host" + road)},
             {"/other-port" + road, live,
              live ? redirected("/other-port" + road, otherPort.Url("/page"), notOnHost)
                   : "This is no PBN file of deals: " + server.Url("/other-port" + road)},
             {"/backslash" + road, live,
              redirected("/backslash" + road, otherPort.Url("/page"), ", which holds a user name or password")},
             {"/plain" + road, live, redirected("/plain" + road, plain.Url("/page"), ", which is not https")},
             {"/file" + road, live, redirected("/file" + road, "file:///etc/hostname", ", which is not https")},
             {"/endless" + road, live, cannotOpen("/endless" + road, "the answer is larger than 1 MB")}})
      cases.push_back(c);
  }
  Open();
  for (const TBad& c : cases) {
    SCOPED_TRACE(c.path);
    messages.shown.clear();
    // a short limit for the stalled route only: every other answer must arrive, however loaded the machine
    WebStallMs = c.path.starts_with("/stall") ? 300 : 60000;
    (c.live ? form->URLEdit : form->PBNurl)->setText(QString::fromStdString(server.Url(c.path)));
    (c.live ? form->ACBLRecapScores : form->PBNBt)->click();
    EXPECT_EQ(messages.shown, std::vector<std::string>{c.message});
    ExpectOpen();
    EXPECT_FALSE(BridgeFile);
    EXPECT_FALSE(form->Gauge->isVisible());
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(InitDir)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"mine.sql"});
    EXPECT_FALSE(fs::exists(AppDataDir + "/PBNGame.sql"));
  }
  // Addresses the dialog refuses before any fetch.
  const size_t requests = server.Requests().size();
  const struct {
    std::string address;
    bool live;
    std::string message;
  } refused[] = {
      {"ftp://host/x.pbn", true, "URL must start with https:"},
      // Without a scheme an address is taken as https, and then judged by its host.
      {"www.example.org/page", true,
       "Live results are read only from " + server.Host() +
           ", the host of [Options] LiveResultsHost in the settings file Vortanix14 Options.INI:\n\n" +
           "https://www.example.org/page"},
      {"https://host/deals.txt", false, "You need to provide a PBN file"},
      // The file is the one of the path the fetch asks for, not a name in the query or fragment.
      {"https://host/deals.txt?name=x.pbn", false, "You need to provide a PBN file"},
      {"https://host/deals.txt#x.pbn", false, "You need to provide a PBN file"},
      {"https:host/x.pbn", false, "Cannot open URL: https:host/x.pbn (it cannot be read as a web address)"},
      {elsewhere.Url("/event/1"), true,
       "Live results are read only from " + server.Host() +
           ", the host of [Options] LiveResultsHost in the settings file Vortanix14 Options.INI:\n\n" +
           elsewhere.Url("/event/1")},
      {"https://" + server.Host() + ":x@127.0.0.2/event/1", true,
       "Live results are read only from " + server.Host() +
           ", the host of [Options] LiveResultsHost in the settings file Vortanix14 Options.INI:\n\n" +
           "https://127.0.0.2/event/1"},
      {"https://" + server.Host() + "\\@" + otherPort.Host() + "/event/1", true,
       "Live results are read only from " + server.Host() +
           ", the host of [Options] LiveResultsHost in the settings file Vortanix14 Options.INI:\n\n" +
           otherPort.Url("/event/1")},
      {otherPort.Url("/event/1"), true,
       "Live results are read only from " + server.Host() +
           ", the host of [Options] LiveResultsHost in the settings file Vortanix14 Options.INI:\n\n" +
           otherPort.Url("/event/1")},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.address);
    messages.shown.clear();
    (r.live ? form->URLEdit : form->PBNurl)->setText(QString::fromStdString(r.address));
    (r.live ? form->ACBLRecapScores : form->PBNBt)->click();
    EXPECT_EQ(messages.shown, std::vector<std::string>{r.message});
  }
  // Without the live host's key, the key and the file are named before anything is fetched.
  Options.LiveResultsHost.clear();
  messages.shown.clear();
  form->URLEdit->setText(QString::fromStdString(server.Url("/event/1")));
  form->ACBLHandRecords->click();
  EXPECT_EQ(messages.shown, std::vector<std::string>{"No address is set for this service. Set it under [Options] "
                                                     "LiveResultsHost in the settings file Vortanix14 Options.INI"});
  EXPECT_EQ(server.Requests().size(), requests);
  EXPECT_EQ(FileContents(mine), before);
  // Only the PBN road's share links reached the other places, once each.
  EXPECT_EQ(elsewhere.Requests().size(), 1u);
  EXPECT_EQ(otherPort.Requests().size(), 1u);
  EXPECT_TRUE(plain.Requests().empty());

  // Still usable: a good file now, whose address has a query.
  messages.shown.clear();
  form->PBNurl->setText(QString::fromStdString(server.Url("/good.pbn?from=mail")));
  form->PBNBt->click();
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
  EXPECT_EQ(form->result(), TDialogFrame::mrOK);
}

// While a page is slow to come the window paints, with its gauge in front, and Esc stops the
// download: one message, no collection, the dialog still open.
// Each paint of the gauge counts; the first one presses Esc as a person would.
struct TEscAtFirstPaint : QObject {
  int count = 0;
  QWidget* target = nullptr;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && static_cast<QWidget*>(watched)->isVisible() && ++count == 1)
      QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    return false;
  }
};

TEST_F(BBOFormTest, EscStopsADownloadWhileTheWindowPaints) {
  LocalHttpsServer server({{"/event/1/summary", {200, "late", "", 60000}}});
  Options.LiveResultsHost = server.Host();
  WebStallMs = 60000;
  TEscAtFirstPaint paints;
  Open();
  paints.target = form->URLEdit;
  form->Gauge->installEventFilter(&paints);
  form->URLEdit->setText(QString::fromStdString(server.Url("/event/1/summary")));
  form->ACBLRecapScores->click();
  EXPECT_GE(paints.count, 1);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"The download was stopped: " + server.Url("/event/1/summary")});
  ExpectOpen();
  EXPECT_FALSE(form->Gauge->isVisible());
  EXPECT_FALSE(BridgeFile);
  EXPECT_TRUE(fs::is_empty(InitDir));
}

// A PBN file of one deal written on one line is a PBN file of deals.
TEST_F(BBOFormTest, AOneLinePbnFileIsRead) {
  const std::string deal = "N:AKQ2.KQ2.K2.KQ2 JT98.JT9.JT9.JT9 7653.A87.A87.A87 4.6543.Q6543.6543";
  LocalHttpsServer server({{"/one.pbn", {200, "[Event \"Club\"][Board \"1\"][Dealer \"N\"][Vulnerable \"None\"][Deal \"" +
                                                  deal + "\"]"}}});
  Open();
  form->PBNurl->setText(QString::fromStdString(server.Url("/one.pbn")));
  form->PBNBt->click();
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
  EXPECT_EQ(form->result(), TDialogFrame::mrOK);
  ASSERT_TRUE(BridgeFile && BridgeFile->IsOpen());
  EXPECT_EQ(BridgeFile->CountRows("Game"), 1);
  EXPECT_EQ(BridgeFile->Connection.Select("SELECT Deal FROM Game").Field(0), deal);
}

// A PBN file by any address: a site's own move to https is followed, the file is read in the code
// page its header declares, and one that came without a length and ends inside an auction is not
// taken for whole.
TEST_F(BBOFormTest, APastedPbnAddressReachesItsFileInItsCodePage) {
  const std::string deal = "N:AKQ2.KQ2.K2.KQ2 JT98.JT9.JT9.JT9 7653.A87.A87.A87 4.6543.Q6543.6543";
  const auto pbn = [&](const std::string& event, const std::string& auction) {
    return "[Event \"" + event + "\"]\r\n[Board \"1\"]\r\n[Dealer \"N\"]\r\n[Vulnerable \"None\"]\r\n[Deal \"" + deal +
           "\"]\r\n[Auction \"N\"]\r\n" + auction + "\r\n";
  };
  const std::string polish = "\xC5\x81ukasz Kra\xC5\x9Bniewski", latin = "M\xC3\xBCller Caf\xC3\xA9";
  LocalHttpsServer secure({{"/f/pl.pbn", {200, pbn("\xA3ukasz Kra\x9Cniewski", "1NT Pass Pass Pass"),
                                          "Content-Type: text/plain; charset=windows-1250\r\n"}},
                           {"/f/de.pbn", {200, pbn("M\xFCller Caf\xE9", "Pass Pass Pass Pass"),
                                          "Content-Type: application/octet-stream; charset=ISO-8859-1\r\n"}},
                           {"/f/utf8.pbn", {200, pbn(polish, "AP"), "Content-Type: text/plain; charset=utf-8\r\n"}},
                           {"/f/cut.pbn", LocalHttpServer::Reply::Cut(pbn("Cut", "1NT Pass"), false)}});
  LocalHttpServer plain({});
  const struct {
    std::string path, event;  // event: as stored; "" when nothing is imported
  } cases[] = {{"/f/pl.pbn", polish}, {"/f/de.pbn", latin}, {"/f/utf8.pbn", polish}, {"/f/cut.pbn", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    plain.Add(c.path, {301, "", "Location: " + secure.Url(c.path) + "\r\n"});
    messages.shown.clear();
    BridgeFile.reset();
    Open();
    form->PBNurl->setText(QString::fromStdString(plain.Url(c.path)));
    form->PBNBt->click();
    if (c.event.empty()) {
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0], "The file came incomplete, its last deal cut short; please try again: " + plain.Url(c.path));
      ExpectOpen();
      EXPECT_FALSE(BridgeFile && BridgeFile->IsOpen());
      continue;
    }
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
    ASSERT_TRUE(BridgeFile && BridgeFile->IsOpen());
    EXPECT_EQ(BridgeFile->Connection.Select("SELECT Event FROM Game").Field(0), c.event);
  }
}

// A PBN file served without a character set, written by a club's program in the code page of its
// language: every name and event stands as written, with the interface in the language and in
// English.
TEST_F(BBOFormTest, AnUndeclaredPbnFileKeepsItsNamesAsWritten) {
  LocalHttpServer server({});
  constexpr int deals = 30;
  for (const TLanguageText& text : LanguageTexts()) {
    const std::string path = "/f/" + std::string(text.name) + ".pbn";
    server.Add(path, {200, InCodePage(PbnOfLanguage(text, deals), text.codePage), "Content-Type: text/plain\r\n"});
    for (TLang language : {text.language, TLang(0)}) {
      SCOPED_TRACE(std::string(text.name) + " under " + LanguageNames[size_t(language)]);
      LanguageNo = language;
      messages.shown.clear();
      BridgeFile.reset();
      Open();
      form->PBNurl->setText(QString::fromStdString(server.Url(path)));
      form->PBNBt->click();
      EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
      ASSERT_TRUE(BridgeFile && BridgeFile->IsOpen());
      TRowSet rows = BridgeFile->Connection.Select("SELECT Event, North, East, South, West FROM Game ORDER BY ID");
      for (int deal = 0; deal < deals; ++deal, rows.Next()) {
        ASSERT_FALSE(rows.Eof());
        std::vector<std::string> stored;
        for (int column = 0; column < 5; ++column) stored.push_back(rows.Field(column));
        std::vector<std::string> written = PlayersOfDeal(text, deal);
        written.insert(written.begin(), EventOfDeal(text, deal));
        EXPECT_EQ(stored, written) << deal;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Answers as servers give them, addresses as players paste them, a line without a name server

// Each file of a folder with its bytes.
std::map<std::string, std::string> FolderBytes(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    files[entry.path().filename().string()] = FileContents(entry.path().string());
  return files;
}

// What a road fetched and imported, or the one message it said; the player's collections stay
// byte for byte where it failed, and nothing is made from a work file.
struct TRoadCase {
  std::string pasted;
  bool live;            // through "Download Recap Scores", else "Get PBN File"
  std::string message;  // "" when the collection is made
};

class BBOFormRoads : public BBOFormTest {
 protected:
  BBOFormRoads() { WriteTextFile(InitDir + "/mine.sql", {"the user's own"}); }

  // Each case on a fresh dialog; made collections are dumped for the caller, in the order made.
  std::vector<std::string> Run(const std::vector<TRoadCase>& cases) {
    std::vector<std::string> dumps;
    for (const TRoadCase& c : cases) {
      SCOPED_TRACE((c.live ? "live road: " : "PBN road: ") + c.pasted);
      messages.shown.clear();
      BridgeFile.reset();
      fs::remove(AppDataDir + "/PBNGame.sql");
      const auto before = FolderBytes(InitDir);
      Open();
      (c.live ? form->URLEdit : form->PBNurl)->setText(QString::fromStdString(c.pasted));
      (c.live ? form->ACBLRecapScores : form->PBNBt)->click();
      if (c.message.empty()) {
        EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
        EXPECT_EQ(form->result(), TDialogFrame::mrOK);
        if (!BridgeFile || !BridgeFile->IsOpen()) {
          ADD_FAILURE() << "no collection made";
          continue;
        }
        dumps.push_back(CollectionDump(*BridgeFile));
        EXPECT_EQ(FolderBytes(InitDir).at("mine.sql"), before.at("mine.sql"));
        continue;
      }
      EXPECT_EQ(messages.shown, std::vector<std::string>{c.message});
      ExpectOpen();
      EXPECT_FALSE(BridgeFile);
      EXPECT_FALSE(form->Gauge->isVisible());
      EXPECT_EQ(FolderBytes(InitDir), before);
      EXPECT_FALSE(fs::exists(AppDataDir + "/PBNGame.sql"));
    }
    return dumps;
  }
};

// A server may compress an answer that did not ask for it, send it in chunks, answer with no
// page, or show the file inside a web page: the file is imported where a browser would get it,
// the same as served plainly, and else one sentence names the address.
TEST_F(BBOFormRoads, AnswersAsServersGiveThem) {
  for (const fs::path& corpus : {CorpusPbn, RecapPage})
    if (!fs::exists(corpus)) GTEST_SKIP() << CorpusMissing(corpus);
  const std::string pbn = FileContents(CorpusPbn.string()), recap = FileContents(RecapPage.string());
  const auto coded = [](const std::string& text, const std::string& coding) {
    return LocalHttpServer::Reply(200, CompressedBody(text, coding), "Content-Encoding: " + coding + "\r\n");
  };
  // A code host's view of a file: the file inside a page, its quotes escaped.
  const std::string view =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><title>week12.pbn</title></head><body><table>\n"
      "<tr><td>[Event &quot;Club&quot;]</td></tr>\n<tr><td>[Deal &quot;N:AKQ2.KQ2.K2.KQ2 JT98.JT9.JT9.JT9 "
      "7653.A87.A87.A87 4.6543.Q6543.6543&quot;]</td></tr>\n</table></body></html>\n";
  LocalHttpsServer server({{"/f/plain.pbn", {200, pbn}},
                           {"/f/gzip.pbn", coded(pbn, "gzip")},
                           {"/f/deflate.pbn", coded(pbn, "deflate")},
                           {"/f/br.pbn", coded(pbn, "br")},
                           {"/f/chunked.pbn", LocalHttpServer::Reply::Chunked(pbn)},
                           {"/f/chunked-gzip.pbn",
                            LocalHttpServer::Reply::Chunked(CompressedBody(pbn, "gzip"), "Content-Encoding: gzip\r\n")},
                           // A page's pre-formatted block that holds the file as it is.
                           {"/f/saved.pbn", {200, "<pre>\r\n" + pbn + "</pre>\r\n", "Content-Type: text/html\r\n"}},
                           {"/f/none.pbn", {204, ""}},
                           {"/f/unchanged.pbn", {304, ""}},
                           {"/blob/main/week12.pbn", {200, view, "Content-Type: text/html; charset=utf-8\r\n"}},
                           {"/blob/main/packed.pbn", coded(view, "gzip")},
                           {"/live/plain", {200, recap}},
                           {"/live/gzip", coded(recap, "gzip")},
                           {"/live/br", coded(recap, "br")},
                           {"/live/chunked", LocalHttpServer::Reply::Chunked(recap)},
                           {"/live/none", {204, ""}},
                           {"/live/unchanged", {304, ""}}});
  Options.LiveResultsHost = server.Host();
  const auto url = [&](const std::string& path) { return server.Url(path); };
  const std::string nothing = " (the server answered that it has nothing to send here (HTTP status 204))";
  const std::string unchanged = " (the server answered that the page has not changed, and sent none (HTTP status 304))";
  const std::string webPage = "This is a web page, not the PBN file; the page's link to the file itself (often \"Raw\" "
                              "or \"Download\") gives it: ";
  std::vector<TRoadCase> pbnCases, liveCases;
  for (const char* coding : {"plain", "gzip", "deflate", "br", "chunked", "chunked-gzip", "saved"})
    pbnCases.push_back({url("/f/" + std::string(coding) + ".pbn"), false, ""});
  for (const char* coding : {"plain", "gzip", "br", "chunked"}) liveCases.push_back({url("/live/" + std::string(coding)), true, ""});
  const std::vector<std::string> pbnDumps = Run(pbnCases), liveDumps = Run(liveCases);
  ASSERT_EQ(pbnDumps.size(), pbnCases.size());
  ASSERT_EQ(liveDumps.size(), liveCases.size());
  for (const std::string& dump : pbnDumps) EXPECT_EQ(dump, pbnDumps[0]);
  for (const std::string& dump : liveDumps) EXPECT_EQ(dump, liveDumps[0]);
  EXPECT_NE(liveDumps[0].find("6H"), std::string::npos);

  Run({{url("/f/none.pbn"), false, "Cannot open URL: " + url("/f/none.pbn") + nothing},
       {url("/f/unchanged.pbn"), false, "Cannot open URL: " + url("/f/unchanged.pbn") + unchanged},
       {url("/blob/main/week12.pbn"), false, webPage + url("/blob/main/week12.pbn")},
       {url("/blob/main/packed.pbn"), false, webPage + url("/blob/main/packed.pbn")},
       {url("/live/none"), true, "Cannot open URL: " + url("/live/none") + nothing},
       {url("/live/unchanged"), true, "Cannot open URL: " + url("/live/unchanged") + unchanged}});
}

// Addresses as mail and chat give them: in delimiters, with invisible marks or Unicode white space
// at either end, without a scheme, with a blank in the path. Each reaches its file on either road;
// one that still cannot be read is said so, and nothing is fetched for it.
TEST_F(BBOFormRoads, AddressesAsMailAndChatGiveThem) {
  if (!fs::exists(RecapPage)) GTEST_SKIP() << CorpusMissing(RecapPage);
  const std::string deal = "N:AKQ2.KQ2.K2.KQ2 JT98.JT9.JT9.JT9 7653.A87.A87.A87 4.6543.Q6543.6543";
  const std::string week = "[Event \"Week 12\"]\r\n[Board \"1\"]\r\n[Dealer \"N\"]\r\n[Vulnerable \"None\"]\r\n[Deal \"" +
                           deal + "\"]\r\n";
  LocalHttpsServer server({{"/f/week12.pbn", {200, week}},
                           {"/f/week%2012.pbn", {200, week}},
                           {"/live/recap", {200, FileContents(RecapPage.string())}}});
  Options.LiveResultsHost = server.Host();
  const std::string nbsp = "\xC2\xA0", ideographic = "\xE3\x80\x80", zeroWidth = "\xE2\x80\x8B", bom = "\xEF\xBB\xBF";
  const std::string file = server.Url("/f/week12.pbn"), page = server.Url("/live/recap");
  std::vector<TRoadCase> cases;
  for (const bool live : {false, true}) {
    const std::string url = live ? page : file, bare = url.substr(std::string("https://").size());
    for (const std::string& pasted :
         {"<" + url + ">", "\"" + url + "\"", "<URL:" + url + ">", url + nbsp, ideographic + url + ideographic,
          zeroWidth + url + zeroWidth, bom + url + "\r\n", nbsp + "<" + url + ">" + nbsp, bare, "//" + bare})
      cases.push_back({pasted, live, ""});
    const std::string badPort = "https://127.0.0.1:99999" + url.substr(url.find('/', 8));
    cases.push_back({"<" + badPort + ">", live, "Cannot open URL: " + badPort + " (it cannot be read as a web address)"});
  }
  cases.push_back({"https://" + server.Host() + "/f/week 12.pbn", false, ""});
  cases.push_back({"<" + server.Url("/f/") + "\r\n  week12.pbn>", false, ""});
  // What must not change: an address of another file, and nothing pasted at all.
  cases.push_back({"<" + server.Url("/f/week12.txt") + ">", false, "You need to provide a PBN file"});
  cases.push_back({nbsp + " " + zeroWidth, false, "You need to provide a PBN file"});
  cases.push_back({"<ftp://" + server.Host() + "/f/week12.pbn>", true, "URL must start with https:"});
  const std::vector<std::string> dumps = Run(cases);
  size_t made = 0;
  for (const TRoadCase& c : cases) made += c.message.empty();
  EXPECT_EQ(dumps.size(), made);
  // Only the readable addresses were asked for, each as a browser sends it.
  const auto requests = server.Requests();
  EXPECT_EQ(requests.size(), made);
  for (const std::string& request : requests)
    EXPECT_TRUE(request.starts_with("GET /f/week12.pbn HTTP/1.1\r\n") || request.starts_with("GET /f/week%2012.pbn ") ||
                request.starts_with("GET /live/recap HTTP/1.1\r\n"))
        << request;
}

// When the name server does not answer (Wi-Fi without a connection, a VPN's name server gone),
// either road ends at its own bound and says so, and Esc ends it at once: the program is never
// held for the system's resolver (a minute here).
TEST_F(BBOFormRoads, ADeadLineIsSaidSoAndEscEndsItAtOnce) {
  TSilentNameServer line(home.Path("silent_name_server"));
  if (!line.Ready()) GTEST_SKIP() << line.Why();
  Options.LiveResultsHost = "live.club.example";
  const std::string file = "https://pbn.club.example/week12.pbn", page = "https://live.club.example/event/1/summary";
  const std::string offline = " (the name server did not answer within 5 seconds: this computer may be offline)";
  Run({{"<" + file + ">", false, "Cannot open URL: " + file + offline},
       {page + "\xC2\xA0", true, "Cannot open URL: " + page + offline}});
  for (const bool live : {false, true}) {
    SCOPED_TRACE(live ? "live road" : "PBN road");
    messages.shown.clear();
    const auto before = FolderBytes(InitDir);
    TEscAtFirstPaint paints;
    Open();
    QLineEdit* edit = live ? form->URLEdit : form->PBNurl;
    paints.target = edit;
    form->Gauge->installEventFilter(&paints);
    edit->setText(QString::fromStdString(live ? page : file));
    (live ? form->ACBLRecapScores : form->PBNBt)->click();
    EXPECT_GE(paints.count, 1);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"The download was stopped: " + (live ? page : file)});
    ExpectOpen();
    EXPECT_FALSE(BridgeFile);
    EXPECT_EQ(FolderBytes(InitDir), before);
  }
}

// ---------------------------------------------------------------------------------------------
// Club results by date

const fs::path ClubPages = fs::path(VORTANIX_TESTFIXTURES) / "club_results";

// The eight date buttons as the dialog shows them: name, caption, year.
std::vector<std::string> DateButtonTexts(const TBBOForm& form) {
  std::vector<std::string> texts;
  for (const TPanelButton* b : form.DateButtons)
    texts.push_back(b->objectName().toStdString() + " " + b->Caption() + " " + std::to_string(b->Tag));
  return texts;
}

void ClickDate(TBBOForm& form, int age, Qt::MouseButton mouse) {
  QTest::mouseClick(form.DateButtons[age], mouse);
}

TEST_F(BBOFormTest, DateButtonsShowTodayAndTheWeekBeforeWhileATemplateIsSet) {
  Options.ClubGames.fill("-");
  Options.NightGames.fill("-");
  Open();
  EXPECT_FALSE(form->ClubDates->isVisible());
  Options.NightGames[3] = "https://club.example/||.htm";
  now = EncodeDateTime({2027, 1, 3, 23, 59, 0});  // a Sunday
  Open();
  EXPECT_TRUE(form->ClubDates->isVisible());
  EXPECT_EQ(DateButtonTexts(*form),
            (std::vector<std::string>{"Date1_0 1-3 2027", "Date7_1 1-2 2027", "Date6_2 1-1 2027", "Date5_3 12-31 2026",
                                      "Date4_4 12-30 2026", "Date3_5 12-29 2026", "Date2_6 12-28 2026",
                                      "Date1_7 12-27 2026"}));
}

TEST_F(BBOFormTest, ADateButtonFetchesItsGameAndOpensTheNewCollection) {
  const std::string composer = FileContents((ClubPages / "composer.html").string());
  LocalHttpsServer server({{"/day/2026/12/261214.htm", {200, composer}}, {"/night/2026/12/261208.htm", {200, composer}}});
  Options.ClubGames.fill("-");
  Options.NightGames.fill("-");
  Options.ClubGames[2] = server.Url("/day/") + "||.htm";      // Mondays
  // Tuesdays, the setting's blank ignored, and a plain address fetched over https as on the live road
  Options.NightGames[3] = " http://" + server.Host() + "/night/||.htm";
  Options.FixedPlayer = "Ann*Smith";
  const std::string chosen = InitDir + "/monday.sql";
  files.answers.push_back({chosen});
  Open();

  // Tuesday's left button has no day game; Monday's right button no evening game.
  ClickDate(*form, 6, Qt::LeftButton);
  ClickDate(*form, 0, Qt::RightButton);
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_TRUE(messages.shown.empty());

  ClickDate(*form, 0, Qt::LeftButton);
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_TRUE(server.Requests()[0].starts_with("GET /day/2026/12/261214.htm HTTP/")) << server.Requests()[0];
  EXPECT_EQ(files.proposed, std::vector<std::string>{"AnnSmith 2026.12.14.sql"});
  EXPECT_EQ(files.shown, std::vector<std::string>{home.Path("deals")});
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
  EXPECT_EQ(form->result(), TDialogFrame::mrOK);
  ASSERT_TRUE(BridgeFile);
  EXPECT_EQ(BridgeFile->FileName, chosen);
  EXPECT_EQ(BridgeFile->CountRows("Game"), 10);
  EXPECT_EQ(Options.RecentFiles[0], chosen);
  for (const auto& entry : fs::directory_iterator(InitDir))
    EXPECT_FALSE(IsScratchFileName(entry.path().string())) << entry.path() << " left";

  // The evening game of a week ago, by the right button.
  BridgeFile.reset();
  files.answers.push_back({InitDir + "/tuesday"});
  Open();
  ClickDate(*form, 6, Qt::RightButton);
  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_TRUE(server.Requests()[1].starts_with("GET /night/2026/12/261208.htm HTTP/")) << server.Requests()[1];
  EXPECT_EQ(form->result(), TDialogFrame::mrOK);
  ASSERT_TRUE(BridgeFile);
  EXPECT_EQ(BridgeFile->FileName, InitDir + "/tuesday.sql");
}

// A club page is read in the code page its header or its meta tag declares.
TEST_F(BBOFormTest, AClubPageIsReadInItsDeclaredCodePage) {
  const std::string composer = FileContents((ClubPages / "composer.html").string());
  const std::string lodz = "\xC5\x81\xC3\xB3" "d\xC5\xBA", munich = "M\xC3\xBCnchen";
  const struct {
    std::string header, meta, name, meant;
  } cases[] = {
      {"Content-Type: text/html; charset=windows-1250\r\n", "", "\xA3\xF3" "d\x9F", lodz},
      {"Content-Type: text/html; charset=ISO-8859-1\r\n", "", "M\xFCnchen", munich},
      {"", "<meta charset=\"windows-1250\">", "\xA3\xF3" "d\x9F", lodz},
      {"", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">", "M\xFCnchen", munich},
      {"", "<meta charset=\"utf-8\">", lodz, lodz},
  };
  Options.ClubGames.fill("-");
  Options.NightGames.fill("-");
  Options.FixedPlayer = "Ann*Smith";
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header + c.meta);
    const std::string page =
        ReplaceAll(ReplaceAll(composer, "<head>", "<head>" + c.meta), "Monday Afternoon Pairs", c.name + " Pairs");
    LocalHttpsServer server({{"/day/2026/12/261214.htm", {200, page, c.header}}});
    Options.ClubGames[2] = server.Url("/day/") + "||.htm";
    files.answers.push_back({InitDir + "/club" + std::to_string(++run) + ".sql"});
    BridgeFile.reset();
    messages.shown.clear();
    Open();
    ClickDate(*form, 0, Qt::LeftButton);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
    ASSERT_TRUE(BridgeFile);
    EXPECT_EQ(TrimControls(BridgeFile->Connection.Select("SELECT Event FROM Game").Field(0)), c.meant + " Pairs");
  }
}

// Each road builds its collection in a folder; one that takes no writes is named in one box, with
// the reason, and nothing is made there. The club page and the PBN file are read as fetched: the
// test thread that cannot write cannot read the test server's certificate either, nor a file
// outside the folder lent to it, the checkout's folders above being closed to others.
TEST_F(BBOFormTest, ACollectionThatCannotBeMadeSaysWhyInOneBox) {
  LocalHttpsServer server({{"/recap", {200, "<html>no recap</html>"}}});
  Options.LiveResultsHost = server.Host();
  const std::string open = InitDir + "/open.sql";
  const std::string pbn = Options.DownloadFolder + "/club.pbn";
  const std::string page = home.Write("composer.html", FileContents((ClubPages / "composer.html").string()));
  const std::string locked = "A deal database cannot be made in this folder: " + InitDir + "\n\nPermission denied";
  const struct {
    const char* road;
    std::string folder;  // the one that takes no writes
    std::function<void()> run;
    std::string message;
  } roads[] = {
      {"a live recap page", InitDir,
       [&] {
         form->URLEdit->setText(QString::fromStdString(server.Url("/recap")));
         form->ACBLRecapScores->click();
       },
       locked},
      {"a club game's page", InitDir,
       [&] {
         files.answers.push_back({InitDir + "/monday.sql"});
         form->WorkFileName = page;
         form->WebAddress = "https://club.example/results/261214.htm";
         EXPECT_FALSE(form->ParseACBL());
       },
       locked},
      {"a PBN file by address", Options.DownloadFolder,
       [&] {
         form->WorkFileName = pbn;
         form->WebAddress = "https://club.example/week12.pbn";
         EXPECT_FALSE(form->ParsePBN());
       },
       // the player knows the download by its address, not by the dialog's working file
       std::string("The deals of this file cannot be read here: https://club.example/week12.pbn") +
           "\n\nA PBN or LIN file is read into a deal database beside it, and no file can be made there. You may "
           "not write in its folder.\n\nCopy the file into a folder you may write to (your documents, say) and "
           "open it there."},
  };
  WriteTextFile(pbn, {"[Event \"Club\"]", "[Board \"1\"]",
                      "[Deal \"N:AKQ2.KQ2.K2.KQ2 JT98.JT9.JT9.JT9 7653.A87.A87.A87 4.6543.Q6543.6543\"]"});
  Open();
  for (const auto& c : roads) {
    SCOPED_TRACE(c.road);
    BridgeFile = std::make_unique<TBridgeINI>(open);
    const std::string before = FileContents(open);
    messages.shown.clear();
    {
      TUnwritable locked(home.Path(), {c.folder});
      c.run();
    }
    EXPECT_EQ(messages.shown, std::vector<std::string>{c.message});
    ExpectOpen();
    EXPECT_EQ(FileContents(open), before);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(InitDir)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"open.sql"});
  }
}

TEST_F(BBOFormTest, AClubPageThatCannotBeReadMakesNoCollection) {
  const std::string diagram = FileContents((ClubPages / "diagram.html").string());
  // Cut within the second board's hands: the reader gives up.
  const size_t second = diagram.find("<!-- Board 2: Diagram -->");
  ASSERT_NE(second, std::string::npos);
  const std::string cut = diagram.substr(0, diagram.find("&hearts", diagram.find("&spades", second)));
  const fs::path sample = TestData / "html/club-results/my-acbl-sample-club-game-2.html";
  if (!fs::exists(sample)) GTEST_SKIP() << CorpusMissing(sample);
  LocalHttpsServer server({{"/g/2026/12/261214.htm", {200, FileContents(sample.string())}},
                           {"/g/2026/12/261213.htm", {200, diagram}},
                           {"/g/2026/12/261212.htm", {200, cut}},
                           {"/g/2026/12/261211.htm", {200, ""}},
                           {"/g/2026/12/261210.htm", {200, "late", "", 20000}},
                           {"/g/2026/12/261209.htm", {302, "", "Location: /g/2026/12/261209.htm\r\n"}},
                           {"/g/2026/12/261207.htm", {302, "", "Location: file:///etc/hostname\r\n"}}});
  Options.ClubGames.fill(server.Url("/g/") + "||.htm");
  Options.NightGames.fill("file:///etc/||");
  const std::string mine = InitDir + "/mine.sql";
  WriteTextFile(mine, {"the user's own"});
  const std::string before = FileContents(mine);
  const std::string downloading = "Downloading error";
  const std::string notOurs =
      "Vortanix can only read hand diagrams from BridgeComposer, from ACBLmerge and from plain diagram pages.";
  auto cannotOpen = [&](const std::string& day, const std::string& why) {
    return "Cannot open URL: " + server.Url("/g/2026/12/2612" + day + ".htm") + " (" + why + ")";
  };
  struct TBad {
    const char* name;
    int age;
    Qt::MouseButton mouse;
    std::vector<std::string> answers;  // the save dialog's
    std::vector<bool> replies;         // to "Replace this existing file?"
    std::vector<std::string> messages;
  } cases[] = {
      {"not a page of the three kinds", 0, Qt::LeftButton, {mine}, {}, {notOurs}},
      {"the save dialog cancelled", 1, Qt::LeftButton, {}, {}, {downloading}},
      {"an existing file kept", 1, Qt::LeftButton, {mine}, {false}, {downloading}},
      {"a page cut mid-board over an existing file", 2, Qt::LeftButton, {mine}, {true}, {downloading}},
      {"an empty answer", 3, Qt::LeftButton, {}, {}, {"The page came empty: " + server.Url("/g/2026/12/261211.htm")}},
      {"a stalling server", 4, Qt::LeftButton, {}, {}, {cannotOpen("10", "no answer within 1 seconds")}},
      {"a redirect loop", 5, Qt::LeftButton, {}, {}, {cannotOpen("09", "it redirects too often")}},
      {"a 404", 6, Qt::LeftButton, {}, {}, {cannotOpen("08", "HTTP status 404")}},
      {"a redirect off the web", 7, Qt::LeftButton, {}, {},
       {cannotOpen("07", "it redirects to file:///etc/hostname, which is not https")}},
      {"a template off the web", 0, Qt::RightButton, {}, {},
       {"A club results address must start with http:// or https://\n\nfile:///etc/2026/12/261214"}},
  };
  Open();
  for (const TBad& c : cases) {
    SCOPED_TRACE(c.name);
    messages.shown.clear();
    messages.asked.clear();
    files.answers.clear();
    for (const std::string& answer : c.answers) files.answers.push_back({answer});
    messages.answers = {c.replies.begin(), c.replies.end()};
    BridgeFile = std::make_unique<TBridgeINI>(InitDir + "/open.sql");
    WebStallMs = c.age == 4 ? 300 : 60000;  // only the stalling server's answer is not to wait for
    ClickDate(*form, c.age, c.mouse);
    ASSERT_EQ(messages.shown.size(), c.messages.size()) << (messages.shown.empty() ? "" : messages.shown[0]);
    EXPECT_EQ(messages.shown, c.messages);
    ExpectOpen();
    // The collection on screen stays open, the user's file as it was, nothing half made beside it.
    ASSERT_TRUE(BridgeFile);
    EXPECT_EQ(BridgeFile->FileName, InitDir + "/open.sql");
    EXPECT_EQ(FileContents(mine), before);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(InitDir)) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"mine.sql", "open.sql"}));
  }
  // Nothing was asked of any other address than the test server's own.
  for (const std::string& request : server.Requests()) EXPECT_TRUE(request.starts_with("GET /g/2026/12/2612")) << request;
}

// ---------------------------------------------------------------------------------------------
// The window

TEST_F(BBOFormTest, ShowingSettingsKeysAndOtherButtons) {
  Options.BBONames = {"alice", "bob", "-", "-", "-", "-", "-", "-"};
  Options.DownloadPeriod = 7;
  Options.MonthName = false;
  Options.LiveResultsHost = "live.example";
  Options.ProblemSiteHost = "problems.example";
  zone = {-60, 0, false};
  Open();
  EXPECT_EQ(FormatSettings.ShortDateFormat, "yyyy-mm-dd");
  // The list's empty places are not offered as names.
  EXPECT_EQ(form->BBOList->count(), 2);
  EXPECT_EQ(form->BBOList->currentText(), "alice");
  EXPECT_TRUE(form->BBOList->hasFocus() || form->BBOList->lineEdit()->hasFocus());
  ASSERT_EQ(form->Period->Count(), 10);
  const char* items[] = {"Today", "Yesterday", "7 days", "14 days", "December", "November", "October", "September",
                         "August", "July"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(form->Period->Item(i)->text().toStdString(), items[i]);
  EXPECT_EQ(form->Period->ItemIndex(), 7);
  EXPECT_EQ(form->MonthName->ItemIndex(), 1);
  EXPECT_EQ(form->Period->toolTip().toStdString(), "UTC: 2026-12-14 09:30:05");
  EXPECT_EQ(form->URLEdit->text().toStdString(), "http://live.example/handrecords/2204102/04201330");
  EXPECT_EQ(form->DLFedit->text().toStdString(), Options.DownloadFolder);
  EXPECT_EQ(form->width(), 952);
  EXPECT_GE(form->height(), 493);

  // The services' buttons open their home pages; the problem site's label its page.
  QTest::mouseClick(form->BBOBut, Qt::LeftButton);
  QTest::mouseClick(form->ACBLLiveBut, Qt::LeftButton);
  QTest::mouseClick(form->Label13, Qt::LeftButton);
  // each as the web library reads it, its path written out
  EXPECT_EQ(opened,
            (std::vector<std::string>{"http://bridge.example/", "http://live.example/", "http://problems.example/"}));
  opens = false;
  opened.clear();
  QTest::mouseClick(form->BBOBut, Qt::LeftButton);
  EXPECT_EQ(opened, (std::vector<std::string>{"http://bridge.example/", "https://bridge.example/"}));

  // A zoom key works with the focus in the name's box; Esc closes with 11.
  Options.Zooming = true;
  const int height = form->height();
  QTest::keyClick(form->BBOList->lineEdit(), Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
  EXPECT_EQ(Options.ZoomDownload, 10);
  EXPECT_EQ(form->BBOList->currentText(), "alice") << "the box took the key as text";
  EXPECT_EQ(form->AppliedZoom(), 10);
  EXPECT_EQ(form->width(), 952);
  EXPECT_GT(form->height(), height);
  Choose(form->Period, 2);
  Choose(form->MonthName, 0);
  form->DLFedit->setText(QString::fromStdString(home.Path("elsewhere")));
  QTest::keyClick(form->URLEdit, Qt::Key_Escape);
  EXPECT_EQ(form->result(), TDialogFrame::mrClose);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Options.DownloadPeriod, 2);
  EXPECT_TRUE(Options.MonthName);
  EXPECT_EQ(Options.DownloadFolder, home.Path("elsewhere"));
  EXPECT_GT(Options.DownloadsFormRect.Right, Options.DownloadsFormRect.Left);

  // Shown again: as left.
  Open();
  EXPECT_EQ(form->Period->ItemIndex(), 2);
  EXPECT_EQ(form->MonthName->ItemIndex(), 0);
  EXPECT_EQ(form->DLFedit->text().toStdString(), home.Path("elsewhere"));
  EXPECT_EQ(form->AppliedZoom(), 10);

  form->OpenCustomDealer->click();
  EXPECT_EQ(form->result(), TBBOForm::mrCustomDealer);
}

TEST_F(BBOFormTest, ScreenshotsAtZoom0And30) {
  Options.BBONames = {"alice", "bob", "-", "-", "-", "-", "-", "-"};
  Options.ClubGames.fill("https://club.example/||.htm");
  Options.LiveResultsHost = "live.example";
  Options.ProblemSiteHost = "problems.example";
  const QString folder = QCoreApplication::applicationDirPath() + "/";
  for (int zoom : {0, 30}) {
    Options.ZoomDownload = zoom;
    Open();
    QTest::qWait(100);
    // Nothing is cut off: every control fits in its parent.
    for (QWidget* w : form->findChildren<QWidget*>()) {
      if (!w->isVisible() || !w->parentWidget() || w->isWindow()) continue;
      EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << w->metaObject()->className() << " " << w->objectName().toStdString() << " in "
          << w->parentWidget()->objectName().toStdString() << " at " << zoom;
      if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap()) {
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString() << " at " << zoom;
      }
    }
    const QImage shot = form->grab().toImage();
    ASSERT_TRUE(shot.save(folder + QString("download_dialog_zoom%1_").arg(zoom) + QGuiApplication::platformName() +
                          ".png"));
    // Every text reads on what it stands on: its colour against the pixel at its corner.
    auto luminance = [](const QColor& c) {
      auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
      return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    int texts = 0;
    for (QWidget* w : form->findChildren<QWidget*>()) {
      if (!w->isVisible() || !(qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w) || qobject_cast<QRadioButton*>(w)))
        continue;
      const QColor text = w->palette().color(QPalette::WindowText);
      const QColor ground = shot.pixelColor(w->mapTo(form, QPoint(1, 1)));
      const double a = luminance(text) + 0.05, b = luminance(ground) + 0.05;
      EXPECT_GE(std::max(a, b) / std::min(a, b), 4.5) << w->objectName().toStdString() << " at " << zoom;
      ++texts;
    }
    EXPECT_GT(texts, 20);
  }
  // As a download shows it: the gauge and its note in the place kept for them.
  const int height = form->height();
  form->Gauge->SetMaxValue(26);
  form->Gauge->SetProgress(10);
  form->Gauge->show();
  form->GaugeNote->show();
  QTest::qWait(50);
  EXPECT_EQ(form->height(), height);
  EXPECT_GE(form->GaugeNote->width(), form->GaugeNote->sizeHint().width());
  ASSERT_TRUE(form->grab().save(folder + "download_dialog_gauge_" + QGuiApplication::platformName() + ".png"));
}

}  // namespace
