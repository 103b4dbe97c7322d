// The reading of a 32-board team-results page served over https on 127.0.0.1 (fetch, reading and
// the closed-room rows written), against a bare fetch of the same page plus a bare insert of the
// rows the import wrote, in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <tuple>

#include "bare_fetch.h"
#include "bare_insert.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/text_utils.h"
#include "core/web_fetch.h"
#include "database/bridge_file.h"
#include "database/lin_record.h"
#include "database/team_results/team_import.h"
#include "file_contents.h"
#include "local_https_server.h"
#include "ratio_reporter.h"

namespace fs = std::filesystem;

namespace {

const fs::path Records = fs::path(VORTANIX_TESTDATA) / "lin/bbo-tourney/skyclub_2196";
// Also the highest id in the open room, which is how NewRows tells the Game rows of the import:
// their ids lie above it.
const int Boards = 32;
const std::string Link = "/team/results.php?match=32";
const std::string User = "benchuser";

// The tourney's record of table 0..3 of board 1..11, renumbered as board number and, for the
// user's own table, with the user sitting South.
std::string Record(int board, int table, bool users) {
  // Eleven source boards serve all 32, with four files in a row for each. Board 13 gives source 1,
  // so its table 1 is file 20784108 + 4 + 1 = 20784113, and the label "Board 2" inside becomes
  // "Board 13".
  const int source = (board - 1) % 11;
  std::string lin = FileContents((Records / (IntToStr(20784108 + 4 * source + table) + ".lin")).string());
  lin = ReplaceAll(std::move(lin), "ah|Board " + IntToStr(source + 1) + "|", "ah|Board " + IntToStr(board) + "|");
  // Everything ahead of the first comma is replaced, so the record has to begin with its player
  // list. Without a comma, substr would throw.
  if (users) lin = "pn|" + User + lin.substr(lin.find(','));
  return lin;
}

// The record is full of bars and spaces and goes into a quoted attribute, hence the encoding; the
// ampersand before it is written as HTML wants it.
std::string HandViewerLink(const std::string& lin, const std::string& text) {
  return "<a href=\"https://handviewer.example/tools/handviewer.html?bbo=y&amp;lin=" + UrlEncode(lin) + "\">" + text +
         "</a>";
}

// Each board becomes one row with two links: table 0, where the user sits, scoring 420, and table
// 1 scoring 450. That makes 64 embedded records on the page.
std::string TeamPage() {
  std::string page = "<html><body><div><a href=\"/myhands/hands.php?username=" + User +
                     "\">Hands</a></div>"
                     "<div><b>Lions:</b> <span>" +
                     User +
                     " - p2 - p3 - p4</span></div>"
                     "<div><b>Tigers:</b> <span>p5 - p6 - p7 - p8</span></div><table>\n";
  for (int board = 1; board <= Boards; ++board)
    page += "<tr><td>" + IntToStr(board) + "</td><td>" + HandViewerLink(Record(board, 0, true), "4HS=") +
            "</td><td>420</td><td>1</td><td>" + HandViewerLink(Record(board, 1, false), "4HS+1") +
            "</td><td>450</td></tr>\n";
  return page + "</table><p>Results are final.</p></body></html>";
}

struct Setup {
  // Members are initialised in the order they are declared, so folder has to stay ahead of the two
  // paths built from it.
  fs::path folder = fs::temp_directory_path() / ("bench_team_results_" + IntToStr(getpid()));
  std::string openRoom = (folder / "open.sql").string(), work = (folder / "work.sql").string();
  LocalHttpsServer server{{{Link, {200, TeamPage()}}}};
  BareRows rows;  // what the import wrote

  // The globals and the host are set before the first import, which runs once here, untimed, to
  // learn which rows it writes. BridgeFile is closed before the two files are compared.
  Setup() {
    fs::create_directories(folder);
    FixedPlayerName = User;
    MatchEvent = "Bench Teams";
    MatchDate = "2024.01.01";
    Options.TeamResultsHost = server.Host();
    WriteOpenRoom();
    if (Import() != 0) throw std::runtime_error("the team page was not read");
    BridgeFile.reset();
    rows = NewRows(ReadBareRows(openRoom), ReadBareRows(work));
    // One closed-room row is due for each board. With fewer, the bare side would insert less than
    // a full import and the ratio would mean nothing.
    if (rows.game.size() != Boards) throw std::runtime_error("not every board of the team page was written");
  }
  ~Setup() {
    BridgeFile.reset();
    fs::remove_all(folder);
  }

  // Writes deals 1 to 32 as the user's table played them, from the same records that the first
  // link of each page row carries.
  void WriteOpenRoom() {
    BridgeFile = std::make_unique<TBridgeINI>(openRoom);
    TFillRecord& rec = BridgeFile->DealRec;
    for (int board = 1; board <= Boards; ++board) {
      const std::string id = IntToStr(board);
      // The first pair is spelled out because the type of the whole list is deduced from it; the
      // bare braces after it convert to that type.
      for (const auto& [key, value] : {std::pair{"Event", MatchEvent},
                                       {"Date", MatchDate},
                                       {"Scoring", "IMP"},
                                       {"Room", "Open"},
                                       {"Contract", "4H"},
                                       {"Declarer", "S"},
                                       {"Result", "10"},
                                       {"Score", "420"},
                                       {"ScoreIMP", "1"}})
        BridgeFile->StoreTag(id, key, value);
      rec.ScoreValue = 420;
      TImportReport report;
      ParseLinRecord(id, Record(board, 0, true), report);
      BridgeFile->FlushGameRow(id, rec, true);
    }
    BridgeFile->PendingID.clear();
    // The path of the page is stored with deal 1; ImportTeamResults is handed nothing but a
    // report.
    BridgeFile->SetDataValue("1", "TeamLink", Link);
    BridgeFile.reset();
  }

  // The open room as it was before each reading, opened as the program's file; not timed.
  void OpenWork() {
    // The file open from the round before is the one about to be overwritten, so it is let go
    // first.
    BridgeFile.reset();
    fs::copy_file(openRoom, work, fs::copy_options::overwrite_existing);
    BridgeFile = std::make_unique<TBridgeINI>(work);
  }
  int Import() {
    OpenWork();
    TImportReport report;
    return ImportTeamResults(report);
  }

  // The rows and indexes of after that before does not hold.
  static BareRows NewRows(const BareRows& before, const BareRows& after) {
    // Data rows are compared by id, key and value together. A row added to an old deal, or an old
    // key with a changed value, therefore counts as new.
    std::set<std::tuple<long long, std::string, std::string>> old;
    for (const BareRows::Data& row : before.data) old.emplace(row.id, row.key, row.value);
    BareRows rows;
    for (const BareRows::Game& row : after.game)
      if (row.id > Boards) rows.game.push_back(row);
    for (const BareRows::Data& row : after.data)
      if (!old.count({row.id, row.key, row.value})) rows.data.push_back(row);
    for (const std::string& index : after.indexes)
      if (std::find(before.indexes.begin(), before.indexes.end(), index) == before.indexes.end())
        rows.indexes.push_back(index);
    return rows;
  }
};

// The first caller pays for the whole setup, so both benchmarks call this ahead of their loops.
Setup& Shared() {
  static Setup setup;
  return setup;
}

void BM_TeamPageRead(benchmark::State& state) {
  Setup& setup = Shared();
  for (auto _ : state) {
    state.PauseTiming();
    setup.OpenWork();
    state.ResumeTiming();
    TImportReport report;
    if (ImportTeamResults(report) != 0) state.SkipWithError("team page not read");
  }
  // Closed before StoredRows counts the file, which holds the result of the last round.
  BridgeFile.reset();
  CountWork(state, StoredRows(setup.work));
}

void BM_BareFetchAndInsert(benchmark::State& state) {
  Setup& setup = Shared();
  const std::string bare = (setup.folder / "bare.sql").string();
  for (auto _ : state) {
    state.PauseTiming();
    fs::copy_file(setup.openRoom, bare, fs::copy_options::overwrite_existing);
    sqlite3* db = OpenBare(bare);
    state.ResumeTiming();
    // The page comes from the same server as in BM_TeamPageRead, and the rows go into a copy of
    // the same open room, so both sides start alike.
    if (BareFetch(setup.server.Url(Link), setup.server.CaFile()).empty()) state.SkipWithError("fetch failed");
    InsertRowsBare(db, setup.rows);
    state.PauseTiming();
    sqlite3_close(db);
    state.ResumeTiming();
  }
  CountWork(state, StoredRows(bare));
}

}  // namespace

int main(int argc, char** argv) {
  RegisterMedians("BM_TeamPageRead", 5, BM_TeamPageRead);
  RegisterMedians("BM_BareFetchAndInsert", 5, BM_BareFetchAndInsert);
  return RunBenchmarksWithRatios(
      argc, argv, {{"BM_TeamPageRead", "BM_BareFetchAndInsert", "team page read / bare fetch and insert", "2.00"}});
}
