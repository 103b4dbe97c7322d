// The import of a team match's other room from the service's results page, served over https on
// 127.0.0.1: the closed-room rows it writes, what it asks for, and the pages it must not trust.
#include "database/team_results/team_import.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/options.h"
#include "core/program_values.h"
#include "core/text_utils.h"
#include "core/web_fetch.h"
#include "database/bridge_file.h"
#include "local_https_server.h"
#include "message_recorder.h"
#include "team_results_match.h"
#include "temp_folder.h"
#include "corpus_folder.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace {

// The whole request line with its line end, so that StartsWith accepts this path alone: a longer
// path or another method fails, while the headers that follow are left open.
const std::string PageRequest = "GET " + TeamMatchLink + " HTTP/1.1\r\n";

// Each test opens a database holding one team match, starts a local server and puts its host into
// Options.TeamResultsHost before calling the import. What the import did can then be read from its
// return code, the report, the server's request list, readRuns and the closed rows, and the
// recorder tells whether a message was shown on the way.
class TeamResults : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the corpus records there is no match to open, so the test ends here before a
    // database is made. TearDown runs even after a skip, and resetting an empty pointer does
    // nothing.
    if (!std::filesystem::exists(TeamMatchRecords())) GTEST_SKIP() << CorpusMissing(VORTANIX_TESTDATA);
    FixedPlayerName = "mlang";
    OpenTeamMatch(folder.File("match.sql"));
    MatchEvent = TeamMatchEvent;
    MatchDate = TeamMatchDate;
    // A marker in the open file's lines: the tests expect to find exactly this one element again
    // after an import.
    BridgeFile->Lines = {"kept"};
    SetTeamResultsRead([this] { ++readRuns; });
  }
  // Closes the database while its folder still exists, as gtest calls TearDown before the fixture
  // is destroyed and the folder member removes its directory.
  void TearDown() override { BridgeFile.reset(); }

  TImportReport report;  // of the last import

  // The closed rows by ID, each as its columns.
  std::map<std::string, std::map<std::string, std::string>> ClosedRows() const {
    // String keys sort as text, so "10" and "11" come before "6" and the query's ORDER BY does not
    // survive in the result. Look rows up by ID, or sort them again by number.
    std::map<std::string, std::map<std::string, std::string>> rows;
    TRowSet set = BridgeFile->Connection.Select("SELECT * FROM Game WHERE Room = 'Closed' ORDER BY ID");
    for (; !set.Eof(); set.Next())
      for (const char* column : {"Board", "West", "North", "East", "South", "Deal", "Declarer", "Contract", "Result",
                                 "Auction", "Play", "Score", "ScoreIMP", "Lead"})
        rows[set.Field("ID")][column] = set.Field(column);
    return rows;
  }
  std::string Data(const std::string& id, const std::string& key) const {
    return BridgeFile->GetDataValue(id, key, "");
  }
  std::string OpenField(const std::string& id, const std::string& column) const {
    return BridgeFile->GetGameField(id, column, "");
  }

  TempFolder folder;
  MessageRecorder messages;
  int readRuns = 0;
};

// The fixed player North-South, then East-West at his table (the page then names him the user):
// the same rows with the page's scores turned round, and the same team on each side.
TEST_F(TeamResults, EveryBoardOfThePageBecomesAClosedRoomDealOnce) {
  // The sign turns the expected Score to the user's side: board 4's 620 stays 620 for mlang and
  // becomes -620 for GREGARI_, and board 6's -620 becomes 620. The IMPs are compared unturned in
  // both passes.
  const struct {
    std::string user;
    int sign;
  } cases[] = {{"mlang", 1}, {"GREGARI_", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user);
    // Each user needs a database without closed rows, because a match once imported is not asked
    // for again.
    BridgeFile.reset();
    OpenTeamMatch(folder.File(c.user + ".sql"));
    BridgeFile->Lines = {"kept"};
    readRuns = 0;
    FixedPlayerName = c.user;
    LocalHttpsServer server(
        {{TeamMatchLink, {200, ReplaceAll(TeamResultsPage(), "username=mlang", "username=" + c.user)}}});
    // The server is a new one in each pass, so its host must be set again before the import.
    Options.TeamResultsHost = server.Host();

    ASSERT_EQ(ImportTeamResults(report), 0);
    EXPECT_TRUE(report.Quiet());
    EXPECT_THAT(messages.shown, IsEmpty());
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_THAT(server.Requests()[0], StartsWith(PageRequest));
    EXPECT_EQ(readRuns, 1);
    EXPECT_THAT(BridgeFile->Lines, ElementsAre("kept"));
    EXPECT_EQ(Data("0", "Version"), ProgramVersion);

    // Board 12 of the page was not played here: it uses up ID 7 and the link after board 4's.
    auto rows = ClosedRows();
    ASSERT_EQ(rows.size(), 5u);
    // openId is the open-room row of the same board, whose cards the closed row must share. Result
    // counts all tricks taken and not the overtricks: 5D by North with one over is 6 + 5 + 1 = 12.
    // The two passed boards have no link, so there is no record to fill South, Auction or Play,
    // and these stay "?".
    const struct {
      std::string id, openId, board, contract, declarer, result, score, imps, south;
      bool linked;
    } expected[] = {
        {"6", "1", "4", "5D", "N", "12", "620", "-2", "k00la1d", true},
        {"8", "2", "6", "4H", "E", "10", "-620", "0", "k00la1d", true},
        {"9", "3", "9", "3N", "S", "10", "430", "-1", "k00la1d", true},
        {"10", "4", "10", "Pass", "?", "?", "0", "-12", "?", false},
        {"11", "5", "11", "Pass", "?", "?", "0", "3.5", "?", false},
    };
    for (const auto& e : expected) {
      SCOPED_TRACE("ID " + e.id);
      // Indexing the map makes an empty row for an absent ID, so a missing row fails the
      // comparisons below and the loop still goes on to the other boards.
      auto& row = rows[e.id];
      EXPECT_EQ(row["Board"], e.board);
      EXPECT_EQ(row["Contract"], e.contract);
      EXPECT_EQ(row["Declarer"], e.declarer);
      EXPECT_EQ(row["Result"], e.result);
      EXPECT_EQ(row["Score"], IntToStr(c.sign * StrToIntDef(e.score, 0)));
      EXPECT_EQ(row["ScoreIMP"], e.imps);
      EXPECT_EQ(row["South"], e.south);
      EXPECT_EQ(row["Lead"], "?");
      EXPECT_EQ(row["Deal"], OpenField(e.openId, "Deal")) << "the board's cards";
      if (!e.linked) {
        EXPECT_EQ(row["Auction"], "?");
        EXPECT_EQ(row["Play"], "?");
      }
    }
    // The players, auction and play of the other table's record.
    EXPECT_EQ(rows["6"]["North"], "gubben81");
    EXPECT_EQ(rows["6"]["West"], "peter1959");
    EXPECT_EQ(rows["6"]["East"], "asokefinan");
    EXPECT_EQ(rows["6"]["Auction"], "W,Pass,1D,4C,4D,Pass,5D,Pass,Pass,Pass");
    EXPECT_EQ(rows["8"]["West"], "fernwood57");
    EXPECT_EQ(rows["8"]["Auction"], "E,1H,Pass,1S,Pass,2H,Pass,3C,Pass,4H,Pass,Pass,Pass");
    EXPECT_THAT(rows["9"]["Play"], StartsWith("W,"));
    // Open row 3 is the same board 9, so an equal play would mean that the user's own table had
    // been read in place of the other one.
    EXPECT_NE(rows["9"]["Play"], OpenField("3", "Play"));

    // A team sits one way in the open room and the other way in the closed room, so row 6 holds
    // the two names of row 1, its open-room counterpart, swapped.
    EXPECT_EQ(Data("1", "TeamNS"), "Lions");
    EXPECT_EQ(Data("1", "TeamEW"), "Tigers");
    EXPECT_EQ(Data("6", "TeamNS"), "Tigers");
    EXPECT_EQ(Data("6", "TeamEW"), "Lions");

    // Imported once: the next card of the match asks for nothing.
    EXPECT_EQ(ImportTeamResults(report), 0);
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(readRuns, 1);
    EXPECT_EQ(ClosedRows().size(), 5u);
  }
}

// The page is read in the code page its header or its meta tag declares, and every character
// reference in it, named or numeric, is the character it stands for.
TEST_F(TeamResults, TeamNamesAreStoredAsThePageMeantThem) {
  const std::string utf8Meta = "<meta charset=\"utf-8\">";
  // Some literals are split before a d because it is a hex digit, and the compiler would take
  // \xF3d as one escape. Traced for the first case: byte A3 is Ł in windows-1250, which is U+0141
  // and is stored in UTF-8 as C5 81.
  const struct {
    std::string header, meta, lions, tigers;  // the page's bytes
    std::string lionsMeant, tigersMeant;
  } cases[] = {
      {"Content-Type: text/html; charset=windows-1250\r\n", "", "\xA3\xF3" "d\x9F", "Caf&eacute; &#321;&#x105;ka",
       "\xC5\x81\xC3\xB3" "d\xC5\xBA", "Caf\xC3\xA9 \xC5\x81\xC4\x85ka"},
      {"Content-Type: text/html; charset=ISO-8859-1\r\n", "", "M\xFCller", "Caf&#233;", "M\xC3\xBCller", "Caf\xC3\xA9"},
      {"", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">", "\xA3\xF3" "d\x9F",
       "K&oacute;&scaron;ice", "\xC5\x81\xC3\xB3" "d\xC5\xBA", "K\xC3\xB3\xC5\xA1ice"},
      {"", "<meta charset=iso-8859-1>", "M\xFCller", "&Lstrok;&amp;&lt;", "M\xC3\xBCller", "\xC5\x81&<"},
      {"", utf8Meta, "\xC5\x81\xC3\xB3" "d\xC5\xBA", "Caf&eacute;", "\xC5\x81\xC3\xB3" "d\xC5\xBA", "Caf\xC3\xA9"},
  };
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header + c.meta);
    BridgeFile.reset();
    OpenTeamMatch(folder.File("names" + std::to_string(++run) + ".sql"));
    // Replacing the page's own utf-8 tag leaves one declaration in force: the case's meta tag, or
    // the reply's header where the meta text is empty.
    std::string page = ReplaceAll(TeamResultsPage(), utf8Meta, c.meta);
    page = ReplaceAll(ReplaceAll(std::move(page), "<b>Lions:", "<b>" + c.lions + ":"), "<b>Tigers:", "<b>" + c.tigers + ":");
    LocalHttpsServer server({{TeamMatchLink, {200, page, c.header}}});
    Options.TeamResultsHost = server.Host();
    ASSERT_EQ(ImportTeamResults(report), 0);
    EXPECT_EQ(Data("1", "TeamNS"), c.lionsMeant);
    EXPECT_EQ(Data("1", "TeamEW"), c.tigersMeant);
  }
}

TEST_F(TeamResults, WithoutALinkNothingIsAskedAndWithoutAUserEveryLinkIsKept) {
  LocalHttpsServer server({{TeamMatchLink, {200, ReplaceAll(TeamResultsPage(), "username=mlang", "user=mlang")}}});
  Options.TeamResultsHost = server.Host();
  // A match without a link is no failure, so the import returns 0. It does not count as imported
  // either: the second call below, on the same database, does fetch the page.
  BridgeFile->DeleteDataValue("1", "TeamLink");
  EXPECT_EQ(ImportTeamResults(report), 0);
  EXPECT_THAT(server.Requests(), IsEmpty());
  EXPECT_EQ(readRuns, 0);

  BridgeFile->SetDataValue("1", "TeamLink", TeamMatchLink);
  EXPECT_EQ(ImportTeamResults(report), 0);
  EXPECT_EQ(server.Requests().size(), 1u);
  // Board 4 now takes the first link of the page: the user's own table.
  EXPECT_EQ(ClosedRows()["6"]["South"], "mlang");
  EXPECT_EQ(ClosedRows()["6"]["Contract"], "5D") << "the page's contract stands";
}

// The closed room's contract item of board 4 in each form the page may give it.
TEST_F(TeamResults, ContractItemsGiveContractDeclarerAndTricksOrNoRow) {
  // An empty contract means that no row may be written. Tricks are 6 + level + over or under:
  // 4HWx-2 gives 6 + 4 - 2 = 8 and 6NExx+1 gives 13, while 4SN+9 would give 19, more than a hand
  // has. The other refused items lack a valid level, seat or result.
  const struct {
    std::string item, contract, declarer, result;
  } cases[] = {
      {"4SN-1", "4S", "N", "9"},      {"3NS=", "3N", "S", "9"},   {"4HWx-2", "4HX", "W", "8"},
      {"6NExx+1", "6NXX", "E", "13"}, {"PASS", "Pass", "?", "?"}, {"A==", "Pass", "?", "?"},
      {"XDN+1", "", "", ""},          {"4H", "", "", ""},         {"4SN-x", "", "", ""},
      {"8SN=", "", "", ""},           {"4SQ=", "", "", ""},       {"4SN+9", "", "", ""},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    BridgeFile.reset();
    OpenTeamMatch(folder.File("contract" + IntToStr(++n) + ".sql"));
    // Only board 4's item is replaced, and its closed row has ID 6, so that one row shows how the
    // item was read.
    LocalHttpsServer server({{TeamMatchLink, {200, ReplaceAll(TeamResultsPage(), ">5DN+1<", ">" + c.item + "<")}}});
    Options.TeamResultsHost = server.Host();
    EXPECT_EQ(ImportTeamResults(report), 0);
    auto rows = ClosedRows();
    EXPECT_EQ(rows.count("6"), c.contract.empty() ? 0u : 1u);
    if (c.contract.empty()) continue;
    EXPECT_EQ(rows["6"]["Contract"], c.contract);
    EXPECT_EQ(rows["6"]["Declarer"], c.declarer);
    EXPECT_EQ(rows["6"]["Result"], c.result);
    EXPECT_EQ(rows["6"]["South"], "k00la1d") << "the record read all the same";
  }
}

// Pages that cannot be fetched or read, and links that would lead away from the results host: a
// clear message or the card's own, no request but to the host, the rows written before kept.
TEST_F(TeamResults, BadPagesAndLinksLeaveWhatWasReadAndAskNothingElsewhere) {
  const std::string page = TeamResultsPage();
  // Gives the page up to, but not including, the first place where the text occurs. A text that is
  // not found would give the whole page, so the markers must match the page exactly.
  auto cut = [&](const std::string& before) { return page.substr(0, page.find(before)); };
  const std::string shortTeams =
      "<div><b>Lions:</b> <span>mlang - hzengin</span></div><div><b>Tigers:</b> <span>a - b - c - d</span></div>";
  // Stands for a foreign host and lives through all cases. It would answer with a good page if
  // asked, so the empty request list checked at the end shows that no link led there.
  LocalHttpsServer other({{TeamMatchLink, {200, page}}});
  using Reply = LocalHttpServer::Reply;
  // In these cases code 0 means that the page was read, even if cut short, 4 that no page was
  // obtained, and 2 that a page came but had no links or a malformed team line. closedIds is in
  // numeric order; a refused contract still uses up its ID, which is why the last case begins at
  // 9.
  const struct {
    std::string name, link;
    std::vector<std::pair<std::string, Reply>> routes;
    int code;
    bool cannotOpen;  // the fetch's own message, first
    std::vector<std::string> messages, closedIds;  // "off host": the link leads elsewhere
  } cases[] = {
      {"a link to another address", "https://" + other.Host() + TeamMatchLink, {}, 4, false, {"off host"}, {}},
      // Read as the fetch reads them, these are paths on the host.
      {"a link to another host", "//" + other.Host() + TeamMatchLink, {}, 4, true, {}, {}},
      {"a link with a user part", TeamMatchLink + "@" + other.Host(), {}, 4, true, {}, {}},
      {"a link with a double slash", "/team//results.php?match=7", {}, 4, true, {}, {}},
      {"a link that names a user before the host", ":x@" + other.Host() + TeamMatchLink, {}, 4, false, {"off host"}, {}},
      {"a link that names a port", ":" + std::to_string(other.Port()) + TeamMatchLink, {}, 4, false, {"off host"}, {}},
      {"no such page", TeamMatchLink, {{"/elsewhere", {200, page}}}, 4, true, {}, {}},
      {"a redirect loop",
       TeamMatchLink,
       {{TeamMatchLink, {302, "", "Location: " + TeamMatchLink + "\r\n"}}},
       4,
       true,
       {},
       {}},
      {"a stalling server", TeamMatchLink, {{TeamMatchLink, {200, page, "", 3000}}}, 4, true, {}, {}},
      {"an empty answer", TeamMatchLink, {{TeamMatchLink, {200, ""}}}, 4, false, {"The page came empty: "}, {}},
      {"no hand-viewer link",
       TeamMatchLink,
       {{TeamMatchLink, {200, cut("<table>")}}},
       2,
       false,
       {"These team results are no longer available on the web."},
       {}},
      {"a page cut in a board",
       TeamMatchLink,
       {{TeamMatchLink, {200, cut("<td>9</td>") + "<tr><td>9</td><td>4H"}}},
       0,
       false,
       {},
       {"6", "8"}},
      {"a page cut in a table's seats",
       TeamMatchLink,
       {{TeamMatchLink, {200, cut("<p>") + "<div>Their Table</div><div>gubben81</div><div>k00la1d</div>"}}},
       0,
       false,
       {},
       {"6", "8", "9", "10", "11"}},
      {"a team line of two players",
       TeamMatchLink,
       {{TeamMatchLink, {200, ReplaceAll(page, "<tr><td>9</td>", "</table>" + shortTeams + "<table><tr><td>9</td>")}}},
       2,
       false,
       {},
       {"6", "8"}},
      {"contracts of no such form",
       TeamMatchLink,
       {{TeamMatchLink, {200, ReplaceAll(ReplaceAll(page, ">5DN+1<", ">XDN+1<"), ">4HE=</a>", ">4H</a>")}}},
       0,
       false,
       {},
       {"9", "10", "11"}},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A short limit only for a stalling server: every other answer must arrive, however slow the machine.
    const bool stalls = std::any_of(c.routes.begin(), c.routes.end(), [](const auto& route) { return route.second.delayMs > 0; });
    // The stalling server waits 3000 ms, well past the 500 ms allowed, so the fetch must give up
    // by itself.
    WebTimeoutMs = stalls ? 500 : 60000;
    BridgeFile.reset();
    OpenTeamMatch(folder.File("case" + IntToStr(++n) + ".sql"));
    BridgeFile->Lines = {"kept"};
    BridgeFile->SetDataValue("1", "TeamLink", c.link);
    messages.shown.clear();
    LocalHttpsServer server(std::map<std::string, Reply>(c.routes.begin(), c.routes.end()));
    Options.TeamResultsHost = server.Host();
    // The report belongs to the fixture, so notes of the case before would otherwise be mixed into
    // this comparison.
    report = {};
    EXPECT_EQ(ImportTeamResults(report), c.code);
    EXPECT_TRUE(messages.shown.empty()) << "the reader shows nothing";
    std::vector<std::string> expected;
    // The server's host is known only at run time, so the table holds short forms: "off host"
    // becomes the full message with host and link, a text ending in ": " gets the page's address
    // added, and other texts stand as they are.
    for (const std::string& text : c.messages)
      expected.push_back(text == "off host" ? "The match's link does not lead to the team results host " +
                                                  server.Host() + ":\n\n" + c.link
                         : text.ends_with(": ") ? text + server.Url(c.link)
                                                : text);
    if (c.cannotOpen) {
      // The reason in the brackets can vary, so only the text up to them is fixed. The failure as
      // reported is then put first in the expected list, which checks that the notes begin with
      // the same words.
      EXPECT_THAT(report.FetchFailure, ::testing::StartsWith("Cannot open URL: " + server.Url(c.link) + " ("));
      expected.insert(expected.begin(), report.FetchFailure);
    }
    std::vector<std::string> notes;
    for (const auto& note : report.Notes) notes.push_back(note.first);
    EXPECT_EQ(notes, expected);
    EXPECT_EQ(report.TryLater, std::string(c.name) == "a stalling server");
    std::vector<std::string> ids;
    for (const auto& row : ClosedRows()) ids.push_back(row.first);
    // The map gives the IDs in text order, "10" before "6", while closedIds is written in number
    // order.
    std::sort(ids.begin(), ids.end(),
              [](const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); });
    EXPECT_EQ(ids, c.closedIds);
    EXPECT_THAT(BridgeFile->Lines, ElementsAre("kept"));
    EXPECT_EQ(readRuns, c.code == 0 ? 1 : 0) << "only a page read runs the statistics";
    // These links are refused before anything is sent. The ones marked cannotOpen are left out
    // because they are paths on the host itself, which may well be asked for them.
    if (c.routes.empty() && !c.cannotOpen) {
      EXPECT_THAT(server.Requests(), IsEmpty());
    }
    if (!c.routes.empty()) {
      // Holds for the redirect loop too, since its Location names the same path again.
      for (const std::string& request : server.Requests()) EXPECT_THAT(request, StartsWith(PageRequest));
    }
    readRuns = 0;
  }
  EXPECT_THAT(other.Requests(), IsEmpty());
}

}  // namespace
