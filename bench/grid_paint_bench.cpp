// Repainting the rows in view of a 1280 x 800 grid: 10,000 rows against the same grid with 100,
// so that the time follows what is on screen and not what the grid holds.
#include <QImage>
#include <QPainter>
#include <iostream>
#include <memory>
#include <string>

#include "display/bridge_grid.h"
#include "ratio_reporter.h"
#include "window_bench.h"

namespace {

// The cells painted, each formatted once by the grid as it draws it.
size_t CellsFormatted = 0;

std::unique_ptr<TBridgeGrid> MakeGrid(int rows) {
  auto grid = std::make_unique<TBridgeGrid>();
  grid->resize(1280, 800);
  grid->SetColCount(10);
  grid->SetRowCount(rows + 1);
  grid->SetDefaultColWidth(120);
  for (int c = 0; c < 10; ++c) grid->SetCells(c, 0, "Column " + std::to_string(c));
  for (int r = 1; r <= rows; ++r) {
    grid->SetCells(0, r, "Board " + std::to_string(r));
    grid->SetCells(1, r, r % 3 ? "4S N" : "3NT S");
    grid->SetCells(2, r, "!HA");
    for (int c = 3; c < 10; ++c) grid->SetCells(c, r, std::to_string(r * 37 % 1000 * c));
  }
  grid->OnGetCellFormat = [](TBridgeGrid*, int col, int row, TFormatOptions& f) {
    ++CellsFormatted;
    if (col == 1 && row > 0) f.FormatKind = fkCall;
    if (col > 2) f.HAlign = 3;
  };
  grid->show();
  return grid;
}

void Repaint(benchmark::State& state, int rows) {
  auto grid = MakeGrid(rows);
  QImage image(grid->viewport()->size(), QImage::Format_RGB32);
  CellsFormatted = 0;
  for (auto _ : state) {
    QPainter painter(&image);
    grid->PaintCells(painter);
  }
  // the same cells in view whatever the grid holds: a paint of rows out of view counts more
  CountWork(state, double(CellsFormatted) / double(state.iterations()));
}

}  // namespace

int main(int argc, char** argv) {
  TWindowBench bench(argc, argv);
  RegisterMedians("BM_RepaintRows10000", 5, Repaint, 10000);
  RegisterMedians("BM_RepaintRows100", 5, Repaint, 100);
  return RunBenchmarksWithRatios(argc, argv,
                          {{"BM_RepaintRows10000", "BM_RepaintRows100", "repaint of 10,000 rows / 100 rows", "1.2"}}, {},
                          {{"BM_RepaintRows10000", "repaint of the rows in view of 10,000", "16"}});
}
