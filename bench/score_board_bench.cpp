// A click on a score board title over 100,000 deals up to the first rows painted, against its
// statement run bare and stepped to the end, over the same file in the same run.
#include <QImage>
#include <QPainter>

#include "bare_insert.h"
#include "core/hand_seats.h"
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

constexpr int DealCount = 100000;
constexpr int ContractColumn = 7;  // the heaviest order
std::string Home;
std::string File;
TScoreBoard* Board = nullptr;

void BM_TitleClickToFirstRows(benchmark::State& state) {
  QImage image(Board->Grid->viewport()->size(), QImage::Format_RGB32);
  for (auto _ : state) {
    Board->GridTitleClick(ContractColumn);
    QPainter painter(&image);
    Board->Grid->PaintCells(painter);
  }
  if (Board->Grid->RowCount() != DealCount + 1) state.SkipWithError("not every deal listed");
  CountWork(state, Board->Grid->RowCount() - 1);
}

void BM_BareSortedList(benchmark::State& state) {
  sqlite3* db = OpenBare(File);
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
  File = ConvertGeneratedCollection(Home, DealCount, [](TBridgeINI& made) {
    FixedPlayerName = "**South**";
    Options.BottomSeat = South;
    ProgressSink silent;
    BuildPlayerTable(made, silent);
  });
  BridgeFile = std::make_unique<TBridgeINI>(File);
  BridgeFile->DealRec.ID = "1";
  BridgeFile->CountSelection();
  Board = new TScoreBoard;
  Board->resize(1200, 800);
  Board->show();
  RegisterMedians("BM_TitleClickToFirstRows", 7, BM_TitleClickToFirstRows);
  RegisterMedians("BM_BareSortedList", 7, BM_BareSortedList);
  int status = RunBenchmarksWithRatios(argc, argv,
                          {{"BM_TitleClickToFirstRows", "BM_BareSortedList", "title click to first rows / bare sorted list", "2.00"}});
  delete Board;
  BridgeFile.reset();
  return status;
}
