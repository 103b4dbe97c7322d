// The import of hand-history downloads into a new deal database.
#include "database/hand_history.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

#include "core/comma_text.h"
#include "core/file_names.h"
#include "core/platform.h"
#include "core/options.h"
#include "core/play_state.h"
#include "core/program_values.h"
#include "core/text_utils.h"
#include "database/bridge_file.h"
#include "message_recorder.h"
#include "report_text.h"
#include "temp_folder.h"
#include "unwritable.h"
#include "file_contents.h"
#include "corpus_folder.h"

namespace fs = std::filesystem;

namespace {

// The import, its report told as the window tells it once the import is over.
bool ImportAndTell(const std::string& source, const std::string& target, TFileDialog& dialog) {
  TImportReport report;
  const bool made = ImportHandHistory(source, target, dialog, report);
  TellReport(report);
  return made;
}

const fs::path BboPages = fs::path(VORTANIX_TESTDATA) / "html/bbo";

// Answers the save dialog with the paths given, an empty one for closing it without a choice.
class ScriptedDialog : public TFileDialog {
 public:
  bool Execute() override {
    proposals.push_back(FileName);
    if (answers.empty()) return false;
    FileName = answers.front();
    answers.pop_front();
    return !FileName.empty();
  }
  std::deque<std::string> answers;
  std::vector<std::string> proposals;  // FileName as each showing found it
};

void WriteFile(const std::string& name, const std::string& bytes) {
  fs::create_directories(fs::path(name).parent_path());
  std::ofstream(name, std::ios::binary) << bytes;
}

// A page of the service's layout: the heading naming the user, a day's heading, the rows, the totals.
std::string Page(const std::string& rows, const std::string& user = "jdr9999") {
  return "<html><body><table class=\"body\">\n"
         "\t<tr>\n\t\t<th colspan=\"11\">Hands played by <span class='username'>" + user +
         "</span> since 2020-05-01 00:00:00</th>\n\t</tr>\n"
         "\t<tr>\n\t\t<th colspan=\"11\">2020-05-01</th>\n\t</tr>\n" + rows +
         "\t<tr class=\"even\">\n\t\t<th class=\"totals\" colspan=\"8\">IMPs Total</th>\n"
         "\t\t<td class=\"score\">33.41</td>\n\t</tr>\n</table></body></html>\n";
}

// One hand's row; the user sits where the name cells name him. The page's points (-999) are never stored.
struct THandRow {
  std::string result = "3NS=";
  std::string lin;  // the movie cell's record; none when empty
  std::string imps = "0.50";
  std::string north = "n1", east = "e1";
  std::string row = "mbc";
  std::string Text() const {
    return "\t<tr class=\"" + row + "\">\n\t\t<td class=\"handnum\">1</td>\n\t\t<td>10:00</td>\n"
           "\t\t<td class=\"north\">" + north + "</td>\n\t\t<td class=\"south\">s1</td>\n"
           "\t\t<td class=\"east\">" + east + "</td>\n\t\t<td class=\"west\">w1</td>\n"
           "\t\t<td class=\"result\">" + result + "</td>\n"
           "\t\t<td class=\"negscore\">-999</td>\n\t\t<td class=\"score\">" + imps + "</td>\n" +
           (lin.empty() ? "" : "\t\t<td class=\"movie\"><A href=\"#\" onclick=\"hv_popuplin('" + lin +
                                   "');return false;\">Movie</A></td>\n") +
           "\t</tr>\n";
  }
};

// South's, West's and North's hands of a deal dealt by North ("md|3"), percent-encoded as the pages have them.
const std::string HistoryHands = "SAKQ2HJT9DAK5CQJ9%2CS876H8765DQJ43C52%2CS543HAK43DT98CAK7%2C";
std::string Lin(const std::string& vul, const std::string& calls = "") {
  return "pn|s1,w1,n1,e1|st%7C%7Cmd%7C3" + HistoryHands + "%7Csv%7C" + vul + "%7C" + calls;
}

class HandHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitDir = folder.File("databases");
    fs::create_directories(InitDir);
    Options.DownloadFolder = folder.File("downloads");
    fs::create_directories(Options.DownloadFolder);
  }
  // Writes the page as a download and imports it into the database named for its user.
  bool Import(const std::string& page, const std::string& target = "") {
    const std::string source = Download("BBO hands.ddb", page);
    return ImportAndTell(source, target, dialog);
  }
  std::string Download(const std::string& name, const std::string& page) const {
    const std::string path = Options.DownloadFolder + "/" + name;
    WriteFile(path, page);
    return path;
  }
  // A Game column as stored; "<no row>" when the deal is missing.
  std::string Game(int id, const std::string& column) const {
    TRowSet rows = BridgeFile->Connection.Select("SELECT " + column + " FROM Game WHERE ID = ?", {(long long)id});
    return rows.Eof() ? "<no row>" : rows.Field(0);
  }
  std::string Data(int id, const std::string& key) const {
    return BridgeFile->GetDataValue(std::to_string(id), key, "<none>");
  }
  // Every database file below the test's folder, by its path inside it.
  std::vector<std::string> Databases() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
      if (entry.path().extension() == ".sql") found.push_back(fs::relative(entry.path(), folder.Path()).string());
    return found;
  }

  TempFolder folder;
  MessageRecorder messages;
  ScriptedDialog dialog;
};

// ---------------------------------------------------------------------------------------------
// The service's pages

TEST_F(HandHistoryTest, HandHistoryOfTheService) {
  const fs::path sample = BboPages / "myhands_hands_history.html";
  if (!fs::exists(sample)) GTEST_SKIP() << CorpusMissing(sample);
  const std::string source = Download("BBO_jdr9999.ddb", FileContents(sample));
  ASSERT_TRUE(ImportAndTell(source, "", dialog));
  ASSERT_TRUE(BridgeFile);
  EXPECT_EQ(BridgeFile->FileName, InitDir + "/jdr9999.sql");
  EXPECT_TRUE(dialog.proposals.empty());
  EXPECT_EQ(BridgeFile->CountRows("Game"), 2);

  const struct {
    const char* column;
    std::string hand1, hand2;
  } columns[] = {
      {"Event", "BBO Hands", "BBO Hands"},
      {"Site", "On line", "On line"},
      {"Date", "2020.05.01", "2020.05.01"},
      {"Room", "Open", "Open"},
      {"Board", "1", "2"},
      {"North", "jaak99", "jaak99"},
      {"South", "jdr9999", "jdr9999"},
      {"East", "myriam1745", "myriam1745"},
      {"West", "sisse1745", "sisse1745"},
      {"Contract", "3C", "3NT"},
      {"Declarer", "N", "S"},
      {"Result", "9", "10"},
      {"Vulnerable", "None", "NS"},
      {"Score", "110", "630"},
      {"Scoring", "IMP", "IMP"},
      {"ScoreIMP", "0.87", "10.20"},
      {"Dealer", "N", "E"},
      {"Deal", "N:A.AKT53.J2.AQ532 KJ9742.964.Q6.T6 T853.82.97543.98 Q6.QJ7.AKT8.KJ74",
       "E:T6.94.A643.AQT98 AK75.K653.Q82.J2 J842.QJ72.T9.654 Q93.AT8.KJ75.K73"},
      {"Auction", "N,1H,\"2S $15\",Pass,2NT,3C,Pass,Pass,Pass",
       "E,Pass,1C,Pass,\"1S $15\",Pass,1NT,Pass,3NT,Pass,Pass,Pass"},
  };
  for (const auto& c : columns) {
    EXPECT_EQ(Game(1, c.column), c.hand1) << c.column;
    EXPECT_EQ(Game(2, c.column), c.hand2) << c.column;
  }
  EXPECT_TRUE(Game(1, "Play").starts_with("E,CT,C8,C4,CQ,H4,H2,H7,HA,"));
  EXPECT_TRUE(Game(2, "Play").starts_with("W,HQ,H8,H9,HK,"));  // 3NT by South
  EXPECT_EQ(SplitCommaText(Game(1, "Play")).size(), 53u);  // the leader, then all 52 cards
  EXPECT_EQ(Data(1, "Time"), "14:39");
  EXPECT_EQ(Data(2, "Time"), "14:43");
  // The traveller's link replaces the hand viewer's.
  EXPECT_EQ(Data(1, "Link"), "M-1586231644-81246407&username=jdr9999");
  EXPECT_EQ(Data(2, "TeamLink"), "<none>");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(fs::exists(source));
}

// The service's list of one tournament's hands has the table of a hand history under another
// heading, so it gives no database; read under the history's heading, its hands show the user at
// East.
TEST_F(HandHistoryTest, TournamentHandsWithTheUserEastWest) {
  const fs::path sample = BboPages / "tourney-2026/hands-list-81382-kemistry.html";
  if (!fs::exists(sample)) GTEST_SKIP() << CorpusMissing(sample);
  const std::string page = FileContents(sample);
  EXPECT_FALSE(Import(page));
  EXPECT_TRUE(Databases().empty());

  ASSERT_TRUE(Import(ReplaceAll(page, "Tourney 81382-1777478400- played by", "Hands played by")));
  EXPECT_EQ(BridgeFile->FileName, InitDir + "/kemistry.sql");
  EXPECT_EQ(BridgeFile->CountRows("Game"), 12);
  EXPECT_EQ(Game(1, "Event"), "#81382 ACBL Wed Noon ET Speedball (GIB)");
  EXPECT_EQ(Data(1, "TeamLink"), "/v2/tview.php?t=81382-1777478400&u=kemistry");
  EXPECT_EQ(Data(2, "TeamLink"), "<none>");  // written once, with the first traveller
  EXPECT_EQ(Data(1, "Link"), "81382-1777478400-32138245&username=kemistry");
  EXPECT_EQ(Game(1, "Date"), "2026.04.29");
  // The IMPs of the user's side, stored for North-South: 3.00 and -4.28 on the page.
  EXPECT_EQ(Game(1, "ScoreIMP"), "-3.00");
  EXPECT_EQ(Game(5, "ScoreIMP"), "4.28");
  // 4H by South with 13 tricks, all vulnerable.
  EXPECT_EQ(Game(4, "Contract"), "4H");
  EXPECT_EQ(Game(4, "Declarer"), "S");
  EXPECT_EQ(Game(4, "Result"), "13");
  EXPECT_EQ(Game(4, "Score"), "710");
  // The robot the page calls "GiB" has its hidden name in the record.
  EXPECT_EQ(Game(7, "North"), "~~M45927");
  EXPECT_TRUE(Game(2, "Auction").starts_with("E,Pass,Pass,1C,Pass,1S,Pass,1NT=1=,")) << Game(2, "Auction");
  EXPECT_EQ(Data(2, "Note1"), "14+ to 17");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(HandHistoryTest, PagesWithoutAHandHistoryMakeNothing) {
  std::vector<fs::path> pages = {BboPages / "tourney-2026/tournament-81382-tview.html",
                                 BboPages / "tourney-2026/traveller-81382-32138245.html"};
  if (fs::is_directory(BboPages / "skyclub_2196"))
    for (const auto& entry : fs::directory_iterator(BboPages / "skyclub_2196")) pages.push_back(entry.path());
  if (!fs::exists(pages[0])) GTEST_SKIP() << CorpusMissing(BboPages);
  ASSERT_EQ(pages.size(), 15u);
  for (const fs::path& page : pages) {
    SCOPED_TRACE(page.filename().string());
    EXPECT_FALSE(Import(FileContents(page)));
    EXPECT_FALSE(BridgeFile);
  }
  EXPECT_TRUE(Databases().empty());
  EXPECT_TRUE(dialog.proposals.empty());
  EXPECT_TRUE(messages.shown.empty());
}

// ---------------------------------------------------------------------------------------------
// The cells

TEST_F(HandHistoryTest, ResultCells) {
  const struct {
    std::string cell, contract, declarer, result;
  } cases[] = {
      {"4<span style=\"color:black\">&spades;</span>E-1", "4S", "E", "9"},
      {"4<span style=\"color:black\">\xE2\x99\xA0</span>E-1", "4S", "E", "9"},
      {"3NS=", "3NT", "S", "9"},
      {"PASS", "Pass", "?", "0"},
      {"P", "Pass", "?", "0"},
      {"4SXXS+1", "4SXX", "S", "11"},
      {"2<span style=\"color:red\">&hearts;</span>XW-3", "2HX", "W", "5"},
      {"1<span style=\"color:red\">\xE2\x99\xA6</span>N-", "1D", "N", "7"},
      {"5<span style=\"color:black\">&clubs;</span>S+", "5C", "S", "11"},
  };
  std::string rows;
  for (const auto& c : cases) {
    THandRow row;
    row.result = c.cell;
    rows += row.Text();
  }
  ASSERT_TRUE(Import(Page(rows)));
  for (int i = 0; i < int(std::size(cases)); ++i) {
    SCOPED_TRACE(cases[i].cell);
    EXPECT_EQ(Game(i + 1, "Contract"), cases[i].contract);
    EXPECT_EQ(Game(i + 1, "Declarer"), cases[i].declarer);
    EXPECT_EQ(Game(i + 1, "Result"), cases[i].result);
  }
}

// A trick count outside 0 to 13 is a result not known, for that hand only, and said once.
TEST_F(HandHistoryTest, ImpossibleResultsAreNotKnown) {
  std::string rows;
  rows += THandRow{.result = "4<span style=\"color:black\">&spades;</span>N-12", .lin = Lin("o")}.Text();
  rows += THandRow{.result = "7NS+7", .lin = Lin("b")}.Text();
  rows += THandRow{.result = "4SN+4294967296", .lin = Lin("o")}.Text();  // no wrap to 10 tricks
  rows += THandRow{.result = "3NS=", .lin = Lin("o")}.Text();
  ASSERT_TRUE(Import(Page(rows)));
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Result \"4SN-12\" of deal 1 is no bridge result: it is read as "
                                                     "unknown (\"?\"), as is any other such value of this file."});
  ASSERT_EQ(BridgeFile->CountRows("Game"), 4);
  const std::pair<std::string, std::string> unknown[] = {{"4S", "N"}, {"7NT", "S"}, {"4S", "N"}};
  for (int id : {1, 2, 3}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Game(id, "Contract"), unknown[id - 1].first);
    EXPECT_EQ(Game(id, "Declarer"), unknown[id - 1].second);
    EXPECT_EQ(Game(id, "Result"), "?");
    EXPECT_EQ(Game(id, "Score"), "?");
    EXPECT_EQ(Game(id, "ScoreIMP"), "0.50");
  }
  EXPECT_EQ(Game(4, "Result"), "9");
  EXPECT_EQ(Game(4, "Score"), "400");
}

TEST_F(HandHistoryTest, ScoresForNorthSouth) {
  std::string rows;
  // The user (e1 upper-cased E1) at East: IMPs and percentages turn to North-South's view.
  rows += THandRow{.result = "4<span style=\"color:black\">&spades;</span>E-1", .lin = Lin("e"), .imps = "3.5"}.Text();
  rows += THandRow{.result = "4SE-1", .lin = Lin("o"), .imps = "61.2%"}.Text();
  rows += THandRow{.lin = Lin("b"), .imps = "61.2%", .north = "e1", .east = "x"}.Text();
  rows += THandRow{.lin = Lin("n"), .imps = "&nbsp;", .east = "x"}.Text();
  rows += THandRow{.lin = "pn|s1,w1,n1,e1|st%7C%7Cmd%7C3" + HistoryHands + "%7C", .imps = "-1", .east = "x"}.Text();
  rows += THandRow{.lin = "", .imps = "0.125", .east = "x"}.Text();
  rows += THandRow{.lin = "", .imps = "12.125%", .east = "x"}.Text();
  ASSERT_TRUE(Import(Page(rows, "e1")));
  EXPECT_EQ(Game(6, "ScoreIMP"), "0.13");  // a half of the last decimal goes away from zero
  EXPECT_EQ(Game(7, "ScorePercentage"), "12.13");
  EXPECT_EQ(Game(1, "ScoreIMP"), "-3.50");
  EXPECT_EQ(Game(1, "Scoring"), "IMP");
  EXPECT_EQ(Game(2, "ScorePercentage"), "38.80");
  EXPECT_EQ(Game(2, "Scoring"), "MP");
  EXPECT_EQ(Game(3, "ScorePercentage"), "61.20");
  EXPECT_EQ(Game(4, "ScoreIMP"), "0.00");
  EXPECT_EQ(Game(5, "ScoreIMP"), "-1.00");
  // The page's points never count: the contract's score once the vulnerability is read.
  EXPECT_EQ(Game(1, "Score"), "100");  // 4S by East one down, East-West vulnerable
  EXPECT_EQ(Game(2, "Score"), "50");
  EXPECT_EQ(Game(3, "Score"), "600");  // 3NT by South, all vulnerable
  EXPECT_EQ(Game(4, "Score"), "600");
  EXPECT_EQ(Game(5, "Score"), "?");  // a record without its vulnerability
}

TEST_F(HandHistoryTest, TournamentRowsNameTheEvents) {
  const std::string tourney =
      "\t<tr class=\"tourneySummary\">\n\t\t<td class=\"tourneyName\" colspan=\"6\"><a "
      "href=\"https://webutil.bridgebase.com/v2/tview.php?t=1-2&u=e1\" target=\"_blank\">Speedball</a></td>\n\t</tr>\n";
  const std::string traveller =
      "\t\t<td class=\"traveller\"><A HREF=\"/myhands/hands.php?traveller=1-2-3&amp;username=e1\">T</A></td>\n";
  THandRow row;
  row.row = "tourney";
  const std::string hand = ReplaceAll(row.Text(), "\t</tr>\n", traveller + "\t</tr>\n");
  const std::string club =
      "\t<tr class=\"tourneySummary\">\n\t\t<td class=\"tourneyName\"><a href=\"http://club.org/t?x=1\">Club</a></td>\n";
  ASSERT_TRUE(Import(Page(tourney + hand + tourney + hand + hand + tourney + hand + club + hand +
                          "\t<tr class=\"mbc\">\n" + hand)));
  // The same name twice in a row stays two events.
  const std::string events[] = {"Speedball", "Speedball *", "Speedball *", "Speedball", "Club", "BBO Hands"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Game(i + 1, "Event"), events[i]) << i + 1;
  EXPECT_EQ(Data(1, "TeamLink"), "/v2/tview.php?t=1-2&u=e1");
  EXPECT_EQ(Data(3, "TeamLink"), "<none>");
  EXPECT_EQ(Data(5, "TeamLink"), "|http://club.org/t?x=1");  // a link to another site
  EXPECT_EQ(Data(1, "Link"), "1-2-3&username=e1");
}

TEST_F(HandHistoryTest, LinRecordOfTheMovieCell) {
  std::string rows;
  rows += THandRow{.lin = Lin("o", "mb%7C1C%21%7Can%7Cstrong%7Cmb%7Cp%7Cmb%7C1H%21%7Cmb%7Cp%7Cmb%7Cp%7Cmb%7Cp%7C")}.Text();
  // Without the bar after the last value, as it stands at the end of a cell, the last pair is not read.
  rows += THandRow{.lin = "pn|s1,w1,n1,e1|md|3" + HistoryHands + "|sv|o|mb|p|mb|p|mb|1N|mb|p|mb|p|mb|p"}.Text();
  ASSERT_TRUE(Import(Page(rows)));
  EXPECT_EQ(Game(1, "Auction"), "N,1C=1=,Pass,\"1H $15\",Pass,Pass,Pass");
  EXPECT_EQ(Data(1, "Note1"), "strong");
  EXPECT_EQ(Game(2, "Auction"), "N,Pass,Pass,1NT,Pass,Pass");
  EXPECT_TRUE(messages.shown.empty());
}

// ---------------------------------------------------------------------------------------------
// Where the database goes

TEST_F(HandHistoryTest, UserNamesMakeOnlyFileNames) {
  InitDir = folder.File("databases/user");
  fs::create_directories(InitDir);
  const struct {
    std::string user, file;
  } cases[] = {
      {"../../evil", "evil.sql"},     {"a/b\\c", "abc.sql"},          {"..", "BBO hands.sql"},
      {"....", "BBO hands.sql"},      {"./.", "BBO hands.sql"},       {"x\x01\x1b..y\x7f", "xy.sql"},
      {"", "BBO hands.sql"},          {"Jan Kowalski", "Jan Kowalski.sql"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user);
    ASSERT_TRUE(Import(Page(THandRow{}.Text(), c.user)));
    EXPECT_EQ(BridgeFile->FileName, InitDir + "/" + c.file);
    ResetBridgeFile();
    EXPECT_EQ(Databases(), std::vector<std::string>{"databases/user/" + c.file});
    fs::remove(InitDir + "/" + c.file);
  }
  // The save dialog proposes the same names.
  InitDir = folder.File("missing");
  dialog.answers = {""};
  EXPECT_FALSE(Import(Page(THandRow{}.Text(), "../up")));
  EXPECT_EQ(dialog.proposals, std::vector<std::string>{"up.sql"});
}

TEST_F(HandHistoryTest, SaveDialogWithoutTheFolderOfDatabases) {
  InitDir = folder.File("missing");
  const std::string page = Page(THandRow{}.Text());
  // Closed without a choice: nothing is made.
  EXPECT_FALSE(Import(page));
  EXPECT_EQ(dialog.proposals, std::vector<std::string>{"jdr9999.sql"});
  EXPECT_EQ(dialog.InitialDir, DownloadsFolder());
  EXPECT_EQ(dialog.DefaultExt, ".sql");
  EXPECT_EQ(dialog.Filter, "Bridge Files (*.sql)|*.sql");
  EXPECT_TRUE(Databases().empty());
  EXPECT_TRUE(messages.shown.empty());

  // An existing file is replaced only when the user says so; "No" shows the dialog again.
  const std::string kept = folder.File("kept.sql"), chosen = folder.File("chosen.sql");
  WriteFile(kept, "mine");
  dialog = ScriptedDialog();
  dialog.answers = {kept, chosen};
  messages.answers = {false};
  ASSERT_TRUE(Import(page));
  EXPECT_EQ(messages.asked, std::vector<std::string>{"Replace this existing file?\r\n\r\n" + kept});
  EXPECT_EQ(BridgeFile->FileName, chosen);
  EXPECT_EQ(FileContents(kept), "mine");
  ResetBridgeFile();

  dialog.answers = {kept};
  messages.answers = {true};
  ASSERT_TRUE(Import(page));
  EXPECT_EQ(BridgeFile->FileName, kept);
  EXPECT_EQ(BridgeFile->CountRows("Game"), 1);
  ResetBridgeFile();

  // The database always gets its own extension; a file of another kind is not touched.
  const std::string text = folder.File("notes.txt");
  WriteFile(text, "text");
  dialog.answers = {text};
  ASSERT_TRUE(Import(page));
  EXPECT_EQ(BridgeFile->FileName, folder.File("notes.sql"));
  EXPECT_EQ(FileContents(text), "text");
  EXPECT_EQ(messages.asked.size(), 2u);

  // A target the caller names needs no dialog.
  dialog = ScriptedDialog();
  ASSERT_TRUE(Import(page, folder.File("given.sql")));
  EXPECT_EQ(BridgeFile->FileName, folder.File("given.sql"));
  EXPECT_TRUE(dialog.proposals.empty());
}

// ---------------------------------------------------------------------------------------------
// Bad input

TEST_F(HandHistoryTest, FilesWithoutATable) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"binary", std::string("\x00\x01\xFF\xFE\x89PNG\r\n\x1a\n\x00\x00", 14) + std::string(300, '\x9C')},
      {"heading without the user", "<th colspan=\"11\">Hands played by someone</th>\n<td class=\"handnum\">1</td>\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(Import(c.bytes));
    EXPECT_FALSE(BridgeFile);
  }
  EXPECT_TRUE(Databases().empty());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(HandHistoryTest, PageCutInTheTable) {
  const fs::path sample = BboPages / "myhands_hands_history.html";
  if (!fs::exists(sample)) GTEST_SKIP() << CorpusMissing(sample);
  const std::string page = FileContents(sample);
  // Cut in the middle of the second hand's record: the hands read so far are kept.
  ASSERT_TRUE(Import(page.substr(0, page.find("md%7C4S57KAH") + 20)));
  EXPECT_EQ(BridgeFile->CountRows("Game"), 2);
  EXPECT_EQ(Game(1, "Score"), "110");
  EXPECT_EQ(Game(1, "Deal"), "N:A.AKT53.J2.AQ532 KJ9742.964.Q6.T6 T853.82.97543.98 Q6.QJ7.AKT8.KJ74");
  EXPECT_EQ(Game(2, "Contract"), "3NT");
  EXPECT_EQ(Game(2, "Deal"), "");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(HandHistoryTest, FailedImportLeavesNoDatabase) {
  const std::string good = THandRow{.lin = Lin("o")}.Text();
  const struct {
    std::string lin, message;
  } cases[] = {
      {"pn|s1,w1,n1,e1|md|9" + HistoryHands + "|", "dealer digit out of range: 9"},
      {"pn|s1,w1,n1,e1|md|3" + HistoryHands + "|mb||mb|p|", "empty call"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lin);
    messages.shown.clear();
    const std::string source = Download("BBO hands.ddb", Page(good + THandRow{.lin = c.lin}.Text()));
    EXPECT_FALSE(ImportAndTell(source, "", dialog));
    EXPECT_FALSE(BridgeFile);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"An error occurred during download.\n\n" + c.message});
    EXPECT_FALSE(fs::exists(InitDir + "/jdr9999.sql"));
    EXPECT_FALSE(fs::exists(InitDir + "/jdr9999.sql-journal"));
    EXPECT_TRUE(fs::exists(source));
  }
  // A source that cannot be read.
  messages.shown.clear();
  EXPECT_FALSE(ImportAndTell(folder.File("gone.ddb"), "", dialog));
  EXPECT_EQ(messages.shown,
            std::vector<std::string>{"An error occurred during download.\n\nCannot read " + folder.File("gone.ddb")});
  EXPECT_TRUE(Databases().empty());
}

// The user's name comes from the page: a database of that name in the folder is replaced only
// after a question that names it whole, and only by an import that is whole. A cancel, a No or a
// failed import leaves it with its bytes and nothing beside it.
TEST_F(HandHistoryTest, ADatabaseOfTheUsersNameIsReplacedOnlyAfterYesAndByAWholeImport) {
  const std::string mine = InitDir + "/jdr9999.sql";
  WriteFile(mine, "mine");
  const std::string good = Page(THandRow{}.Text());
  const std::string bad = Page(THandRow{.lin = "pn|s1,w1,n1,e1|md|9" + HistoryHands + "|"}.Text());
  const struct {
    std::string page;
    std::deque<std::string> answers;
    std::deque<bool> replies;
    bool made;
  } cases[] = {
      {good, {}, {}, false},               // the dialog closed
      {good, {mine, ""}, {false}, false},  // No, then the dialog closed
      {bad, {mine}, {true}, false},        // Yes, and the import fails
      {good, {mine}, {true}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("case " + std::to_string(&c - cases));
    dialog = ScriptedDialog();
    dialog.answers = c.answers;
    messages.answers = c.replies;
    messages.asked.clear();
    EXPECT_EQ(Import(c.page), c.made);
    ASSERT_FALSE(dialog.proposals.empty());
    EXPECT_EQ(dialog.proposals[0], "jdr9999.sql");
    EXPECT_EQ(dialog.InitialDir, InitDir);
    EXPECT_EQ(messages.asked, std::vector<std::string>(c.replies.size(), "Replace this existing file?\r\n\r\n" + mine));
    EXPECT_EQ(Databases(), std::vector<std::string>{"databases/jdr9999.sql"}) << "no scratch file left";
    if (!c.made) {
      EXPECT_EQ(FileContents(mine), "mine");
    }
  }
  ASSERT_TRUE(BridgeFile);
  EXPECT_EQ(BridgeFile->FileName, mine);
  EXPECT_EQ(BridgeFile->CountRows("Game"), 1);
}

// ---------------------------------------------------------------------------------------------
// The clean-up of the download folder

TEST_F(HandHistoryTest, OtherDownloadsAreDeleted) {
  const fs::path downloads = Options.DownloadFolder;
  const fs::path outside = folder.File("outside");
  for (const char* name : {"BBO1.ddb", "BBO2.ddb", "BBO.ddb", "sub/deeper/BBO3.ddb", "notes.ddb", "BBO4.txt",
                           "bbo5.ddb", "BBO6.DDB", "BBO7.ddb.bak", "BBOdir.ddb/inside.txt"})
    WriteFile((downloads / name).string(), "x");
  WriteFile((outside / "BBOout.ddb").string(), "x");
  fs::create_symlink(outside / "BBOout.ddb", downloads / "BBOlink.ddb");
  fs::create_directory_symlink(outside, downloads / "linked");
  // The source is named here in another spelling of its path.
  const std::string source = (downloads / "sub/../BBO1.ddb").string();
  WriteFile((downloads / "BBO1.ddb").string(), Page(THandRow{}.Text()));

  ASSERT_TRUE(ImportAndTell(source, "", dialog));
  for (const char* gone : {"BBO2.ddb", "BBO.ddb"})
    EXPECT_FALSE(fs::exists(downloads / gone)) << gone;
  // The subfolders are the user's own.
  for (const char* kept : {"BBO1.ddb", "notes.ddb", "BBO4.txt", "bbo5.ddb", "BBO6.DDB", "BBO7.ddb.bak",
                           "BBOdir.ddb/inside.txt", "sub/deeper/BBO3.ddb", "linked/BBOout.ddb"})
    EXPECT_TRUE(fs::exists(downloads / kept)) << kept;
  EXPECT_TRUE(fs::is_symlink(downloads / "BBOlink.ddb"));
  EXPECT_TRUE(fs::exists(outside / "BBOout.ddb"));

  // Not after an import that made nothing: the older downloads may be all the user has.
  WriteFile((downloads / "BBO8.ddb").string(), "x");
  EXPECT_FALSE(ImportAndTell(Download("BBO9.ddb", "no table"), "", dialog));
  for (const char* kept : {"BBO1.ddb", "BBO8.ddb", "BBO9.ddb"}) EXPECT_TRUE(fs::exists(downloads / kept)) << kept;
}

TEST_F(HandHistoryTest, DownloadsThatCannotBeDeletedLeaveTheImportAsItIs) {
  const fs::path downloads = Options.DownloadFolder;
  const std::string source = Download("BBO3.ddb", Page(THandRow{}.Text()));
  for (const char* name : {"BBO1.ddb", "BBO2.ddb"}) WriteFile((downloads / name).string(), "x");
  {
    TUnwritable locked(folder.Path(), {downloads});
    EXPECT_TRUE(ImportAndTell(source, "", dialog));
  }
  for (const char* name : {"BBO1.ddb", "BBO2.ddb"}) EXPECT_TRUE(fs::exists(downloads / name)) << name;
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace

namespace {

// A download whose collection would go into a folder that takes no writes: named once, with the
// reason, and nothing made there.
TEST_F(HandHistoryTest, AFolderThatTakesNoWritesIsNamedAndNothingIsMade) {
  const std::string source = Download("BBO3.ddb", Page(THandRow{}.Text()));
  {
    TUnwritable locked(folder.Path(), {InitDir});
    EXPECT_FALSE(ImportAndTell(source, "", dialog));
  }
  EXPECT_EQ(messages.shown,
            std::vector<std::string>{"A deal database cannot be made in this folder: " + InitDir + "\n\nPermission denied"});
  EXPECT_TRUE(Databases().empty());
  EXPECT_TRUE(fs::exists(source));
}

}  // namespace
