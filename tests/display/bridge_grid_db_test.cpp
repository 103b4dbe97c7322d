// The database grid over the rows of a query of a converted bridge file: cell texts, cell states,
// column sizing and painting.
#include "display/bridge_grid_db.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <filesystem>

#include "database/bridge_file.h"
#include "database/temp_folder.h"
#include "message_recorder.h"
#include "program_state_test.h"
#include "corpus_folder.h"

namespace {

namespace fs = std::filesystem;

// Each visible column starts from the wider of its cell and header width, and what is left of the
// grid's width is shared out. No frame and no scroll bars, so the width set by resize is all there
// for columns.
TEST(BridgeGridDB, SizingSharesTheSpareWidth) {
  TBridgeGridDB grid;
  grid.setFrameShape(QFrame::NoFrame);
  grid.SetScrollBars(ssNone);
  TRowSet rows({"A", "B"});
  grid.SetDataSource(&rows);
  TFormatOptions& f = grid.FormatOptions;
  f.VisibleCols = 2;
  f.LastVisibleCol = 1;
  f.CellWidths[0] = 40;
  f.HeaderWidths[1] = 50;
  grid.resize(101, 100);
  EXPECT_FALSE(grid.AutoSizeColumns());
  // 101 - 40 - 50 leaves 11: 5 for each column and the odd pixel for the last.
  EXPECT_EQ(grid.ColWidths(0), 45);
  EXPECT_EQ(grid.ColWidths(1), 56);
  // a scroll bar's width counts; wider than the grid: true, and nothing grows
  f.ScrollBarShown = true;
  f.ScrollBarWidth = 20;
  grid.resize(80, 100);
  EXPECT_TRUE(grid.AutoSizeColumns());
  // 80 less the bar's 20 is 60, short of the 90 needed, so both columns fall back to their
  // measured widths.
  EXPECT_EQ(grid.ColWidths(0), 40);
  EXPECT_EQ(grid.ColWidths(1), 50);
  // a hidden column keeps its width and the remainder goes by index from the last visible one back
  f.ScrollBarShown = false;
  grid.Columns[0].Visible = false;
  grid.SetColWidths(0, 7);
  f.VisibleCols = 1;
  grid.resize(53, 100);
  EXPECT_FALSE(grid.AutoSizeColumns());
  // The hidden column's 7 does not count: 53 - 50 leaves 3, all for column 1.
  EXPECT_EQ(grid.ColWidths(1), 53);
  EXPECT_EQ(grid.ColWidths(0), 7);
  // With no visible column there is nothing to share among, so even 500 pixels change no width.
  f.VisibleCols = 0;
  grid.resize(500, 100);
  EXPECT_FALSE(grid.AutoSizeColumns());
  EXPECT_EQ(grid.ColWidths(1), 53);
}

class ConvertedFileGrid : public ProgramStateTest {
 protected:
  // Works on a copy in the temporary folder, so the test data stays as it is. Without the source
  // file the skip here keeps the test body from running.
  void SetUp() override {
    ProgramStateTest::SetUp();
    const fs::path source = fs::path(VORTANIX_TESTDATA) / "pbn/collection/CommonGame_2020-02-21.pbn";
    if (!fs::exists(source)) GTEST_SKIP() << CorpusMissing(source);
    const fs::path copy = folder.Path() / source.filename();
    fs::copy_file(source, copy);
    file = std::make_unique<TBridgeINI>(copy.string());
    ASSERT_TRUE(file->IsOpen());
    rows = file->Connection.Select("SELECT ID, Board, Contract, Declarer, Result, Deal FROM Game ORDER BY ID");
  }
  // Members are destroyed in reverse order, so the rows and the file go before the folder that
  // holds the file.
  TempFolder folder;
  MessageRecorder messages;
  std::unique_ptr<TBridgeINI> file;
  TRowSet rows;
};

TEST_F(ConvertedFileGrid, ShowsTheRowsOfAQuery) {
  ASSERT_GT(rows.Count(), 20);
  TBridgeGridDB grid;
  grid.resize(900, 300);
  grid.SetDataSource(&rows);
  EXPECT_EQ(grid.ColCount(), 6);
  // Row 0 holds the titles, so data rows count from 1 and the last one is RowCount() - 1; a row
  // past it gives an empty text.
  EXPECT_EQ(grid.RowCount(), rows.Count() + 1);
  EXPECT_EQ(grid.font().family(), "Tahoma");
  EXPECT_EQ(grid.CellText(1, 0), "Board");
  rows.First();
  EXPECT_EQ(grid.CellText(1, 1), rows.Field("Board"));
  rows.Last();
  EXPECT_EQ(grid.CellText(5, grid.RowCount() - 1), rows.Field("Deal"));
  EXPECT_EQ(grid.CellText(5, grid.RowCount()), "");

  // prepared states: fixed titles, the current row, the window's selected rows
  grid.Options |= goRowSelect;
  // Row 2 is selected as the current row, in every column because of goRowSelect, row 3 through
  // SelectedIds, and row 4 by neither.
  grid.SetCurrent(0, 2);
  grid.FormatOptions.SelectedIds.insert("3");
  int gotFormat = 0;
  grid.OnGetCellFormat = [&](TBridgeGridDB*, int, int, TFormatOptions&) { ++gotFormat; };
  grid.FormatOptions.Boxed = true;
  grid.FormatOptions.TopLine = 2;
  grid.PrepareCellFormat(1, 0);
  EXPECT_TRUE(grid.FormatOptions.CellState & gdFixed);
  EXPECT_FALSE(grid.FormatOptions.Boxed) << "reset field by field";
  EXPECT_EQ(grid.FormatOptions.TopLine, 2) << "what the window set last stays";
  for (int col = 0; col < 6; ++col) {
    grid.PrepareCellFormat(col, 3);
    EXPECT_TRUE(grid.FormatOptions.CellState & gdSelected);
    grid.PrepareCellFormat(col, 2);
    EXPECT_TRUE(grid.FormatOptions.CellState & gdSelected);
    grid.PrepareCellFormat(col, 4);
    EXPECT_FALSE(grid.FormatOptions.CellState & gdSelected);
  }
  // One call for the title cell and three for each of the six columns: 1 + 6 * 3 = 19.
  EXPECT_EQ(gotFormat, 19);
}

TEST_F(ConvertedFileGrid, PaintsCellsWithTextOnly) {
  TBridgeGridDB grid;
  grid.resize(700, 240);
  grid.Color = 0xFFFFFF;
  grid.SetDataSource(&rows);
  grid.show();
  // The handler notes each cell it is asked about, which shows which cells the grid went on to
  // paint. grab() paints before it returns, so the set is filled by then.
  std::set<std::pair<int, int>> painted;
  grid.OnGetCellFormat = [&](TBridgeGridDB*, int col, int row, TFormatOptions& f) {
    painted.insert({col, row});
    if (col == 2 && row > 0) f.FormatKind = fkCall;
    f.CellColor = row == 0 ? 0xC0C0C0 : 0xE0FFFF;
  };
  const QImage image = grid.viewport()->grab().toImage();
  image.save(QCoreApplication::applicationDirPath() + "/database_grid.png");
  ASSERT_FALSE(painted.empty());
  for (auto [col, row] : painted) EXPECT_FALSE(grid.CellText(col, row).empty()) << col << "," << row;
  // a cell without text keeps the grid's own background
  TRowSet sparse({"Board", "Result"});
  // The empty Result is the cell under test, beside a Board with text.
  sparse.AddRow({"1", ""});
  grid.Columns.clear();
  grid.SetDataSource(&sparse);
  // Cells noted in the first grab must go, or an old {1, 1} would pass for a cell of this one.
  painted.clear();
  const QImage second = grid.viewport()->grab().toImage();
  EXPECT_EQ(painted.count({1, 1}), 0u);
  const TCellRect empty = grid.CellRect(1, 1);
  EXPECT_EQ(QColor(second.pixel(empty.Left + 5, empty.Top + 5)), QColor(Qt::white));
  const TCellRect full = grid.CellRect(0, 1);
  // The handler's 0xE0FFFF has its red in the low byte, hence QColor(0xFF, 0xFF, 0xE0). The point
  // lies near the right corner, away from the short text.
  EXPECT_EQ(second.pixel(full.Right - 4, full.Top + 4), QColor(0xFF, 0xFF, 0xE0).rgb());
}

}  // namespace
