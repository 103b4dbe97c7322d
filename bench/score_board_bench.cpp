// A click on a score board title over 10,000 and 100,000 deals up to the first rows painted, against
// its statement run bare and stepped to the end, over the same file in the same run.
#include <QImage>
#include <QPainter>

#include <map>

#include "bare_insert.h"
#include "core/hand_seats.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/program_values.h"
#include "database/bridge_file.h"
#include "database/score_board/score_board_rules.h"
#include "database/statistics/player_table.h"
#include "generated_collection.h"
#include "ratio_reporter.h"
#include "reports/score_board.h"
#include "window_bench.h"

namespace {

constexpr int ContractColumn = 7;  // the heaviest order
constexpr int DealCounts[] = {10000, 100000};
std::string Home;
std::map<int, std::string> Files;
// The collections not on the board; the one on it is BridgeFile.
std::map<int, std::unique_ptr<TBridgeINI>> Others;
int Shown = 0;
TScoreBoard* Board = nullptr;

// The collection of count deals made the open one, as an opening does.
void Show(int count) {
  if (Shown == count) return;
  if (Shown != 0) Others[Shown] = std::move(BridgeFile);
  BridgeFile = std::move(Others[count]);
  Shown = count;
}

void BM_TitleClickToFirstRows(benchmark::State& state, int count) {
  Show(count);
  QImage image(Board->Grid->viewport()->size(), QImage::Format_RGB32);
  for (auto _ : state) {
    Board->GridTitleClick(ContractColumn);
    QPainter painter(&image);
    Board->Grid->PaintCells(painter);
  }
  if (Board->Grid->RowCount() != count + 1) state.SkipWithError("not every deal listed");
  CountWork(state, Board->Grid->RowCount() - 1);
}

void BM_BareSortedList(benchmark::State& state, int count) {
  sqlite3* db = OpenBare(Files[count]);
  bool descending = false;
  for (auto _ : state) {
    descending = !descending;
    sqlite3_stmt* statement = nullptr;
    const std::string sql = "SELECT " + ScoreBoardListFields + " From Game INNER JOIN Player ON ID = IDNo  WHERE FP>=0 ORDER BY " +
                            ScoreBoardOrderBy(ContractColumn, descending);
    CheckBare(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), db, "query");
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) ++rows;
    CountWork(state, rows);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv) {
  TWindowBench bench(argc, argv);
  Home = bench.Home;
  CreateSeats();  // as the main window makes them
  FixedPlayerName = "**South**";
  Options.BottomSeat = South;
  std::vector<RatioLine> ratios;
  for (int count : DealCounts) {
    const std::string at = " at " + IntToStr(count);
    Files[count] = ConvertGeneratedCollection(Home + "/" + IntToStr(count), count, [](TBridgeINI& made) {
      ProgressSink silent;
      BuildPlayerTable(made, silent);
    });
    auto file = std::make_unique<TBridgeINI>(Files[count]);
    file->DealRec.ID = "1";
    file->CountSelection();
    Others[count] = std::move(file);
    RegisterMedians("BM_TitleClickToFirstRows" + at, 7, BM_TitleClickToFirstRows, count);
    RegisterMedians("BM_BareSortedList" + at, 7, BM_BareSortedList, count);
    ratios.push_back({"BM_TitleClickToFirstRows" + at, "BM_BareSortedList" + at,
                      "title click to first rows / bare sorted list, " + IntToStr(count) + " deals", "2.00"});
  }
  Show(DealCounts[0]);
  Board = new TScoreBoard;
  Board->resize(1200, 800);
  Board->show();
  int status = RunBenchmarksWithRatios(argc, argv, ratios);
  delete Board;
  BridgeFile.reset();
  Others.clear();
  return status;
}
