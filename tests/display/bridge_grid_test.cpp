// The string grid: sorting by header clicks, sizing, frozen fixed rows, the editor, row operations
// and printing a picture of its window.
#include "display/bridge_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <unistd.h>

#include <filesystem>

#include "core/numbers.h"
#include "display/color_values.h"
#include "display/grid_printing.h"

namespace {

// A grid of one title row and rows whose first column names the row.
class GridTest : public ::testing::Test {
 protected:
  // Both bars are automatic here. Tests that compute exact widths turn them off and remove the
  // frame.
  GridTest() {
    grid.resize(400, 300);
    grid.SetScrollBars(ssAutoBoth);
  }
  // The column count comes from the first row, so rows must not be empty and no row may be longer
  // than the first. Row 0 becomes the title row.
  void Fill(const std::vector<std::vector<std::string>>& rows) {
    grid.SetRowCount(int(rows.size()));
    grid.SetColCount(int(rows[0].size()));
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c) grid.SetCells(int(c), int(r), rows[r][c]);
  }
  // The list starts with the title in row 0, which is why each expected list below begins with it.
  std::vector<std::string> Column(int col) {
    std::vector<std::string> list;
    grid.ColumnToStrings(col, list);
    return list;
  }
  // Clicks 5 pixels inside the title cell's corner, in viewport coordinates. The column must be in
  // view, because a cell scrolled out has a rectangle of no width.
  void ClickHeader(int col) {
    const TCellRect r = grid.CellRect(col, 0);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(r.Left + 5, r.Top + 5));
  }
  TBridgeGrid grid;
};

TEST_F(GridTest, HeaderClicksSortWholeRowsAndTurnTheDirection) {
  Fill({{"id", "name", "score", "call"},
        {"a", "Smith", "1,200", "2C"},
        {"b", "jones", "950", "1NT"},
        {"c", "Brown", "", "1C"},
        {"d", "adams", "950", "XX"}});
  grid.Sortable = true;
  // With this kind "1,200" sorts above "950", so the comma does not end the number and the texts
  // are not compared as text. The empty cell sorts lowest.
  grid.CompareKind = 4;
  // Column 0 counts as the last sorted column at the start, so column 2 is a change of column and
  // keeps the initial ascending direction.
  ClickHeader(2);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"id", "c", "b", "d", "a"})) << "ascending, equal rows in order";
  EXPECT_EQ(Column(2), (std::vector<std::string>{"score", "", "950", "950", "1,200"}));
  EXPECT_TRUE(grid.FormatOptions.Ascending);
  // A second click on the same column turns the direction. Rows b and d both hold "950" and keep
  // the order b, d both ways, so descending is not simply the ascending list reversed.
  ClickHeader(2);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"id", "a", "b", "d", "c"})) << "descending, equal rows in order";
  EXPECT_FALSE(grid.FormatOptions.Ascending);
  // Under this kind calls sort by rank: descending gives 2C, 1NT, 1C and then XX, which lies below
  // the bids.
  grid.CompareKind = 12;
  ClickHeader(3);
  EXPECT_EQ(Column(3), (std::vector<std::string>{"call", "2C", "1NT", "1C", "XX"})) << "another column keeps the direction";
  // The names follow the order a, b, c, d set by the calls, which shows that whole rows moved and
  // not just the cells of the sorted column.
  EXPECT_EQ(Column(1), (std::vector<std::string>{"name", "Smith", "jones", "Brown", "adams"}));
  // a fresh grid's first sort of column 0 is descending
  TBridgeGrid fresh;
  fresh.SetRowCount(3);
  fresh.SetCells(0, 1, "x");
  fresh.SetCells(0, 2, "y");
  fresh.SortColumn(0);
  EXPECT_EQ(fresh.Descending, 1);
  EXPECT_EQ(fresh.Cells(0, 1), "y");
}

TEST_F(GridTest, SortEventsRangesAndHeaderClicksWithoutSorting) {
  Fill({{"t"}, {"3"}, {"1"}, {"2"}, {"0"}});
  std::vector<std::string> events;
  grid.OnBeginSort = [&](TBridgeGrid*, int col) { events.push_back("begin " + IntToStr(col)); };
  grid.OnEndSort = [&](TBridgeGrid*, int col) { events.push_back("end " + IntToStr(col)); };
  int clicks = 0;
  // The handler is set while Sortable is still false, so the first click can show that Sortable is
  // checked before the event.
  grid.OnHeaderClick = [&](TGridView*, bool, int) { ++clicks; };
  ClickHeader(0);
  EXPECT_EQ(clicks, 0) << "not sortable: not even the event";
  grid.Sortable = true;
  ClickHeader(0);
  EXPECT_EQ(clicks, 1) << "the event instead of the sort";
  EXPECT_EQ(Column(0), (std::vector<std::string>{"t", "3", "1", "2", "0"}));
  // While a handler is set, a header click only calls it. It is removed here, although the direct
  // SortColumn calls below do not come from a click.
  grid.OnHeaderClick = nullptr;
  grid.Descending = 1;  // column 0 is the last sorted, so this sort turns ascending
  // The range includes both ends: rows 1 to 3 hold 3, 1, 2 and become 1, 2, 3, while the "0" in
  // row 4 stays last although it is smaller.
  grid.SortColumn(0, 1, 3);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"t", "1", "2", "3", "0"}));
  EXPECT_EQ(events, (std::vector<std::string>{"begin 0", "end 0"}));
  // The grid has one column, so column 5 is refused before the begin event and the list of events
  // keeps its two entries.
  grid.SortColumn(5);  // no such column
  EXPECT_EQ(events.size(), 2u);
  // the window's own comparison decides, as it stands
  grid.OnCompareCells = [](TBridgeGrid* g, int ac, int ar, int bc, int br, int& result) {
    // Gives -1 when the text of b is below that of a, so the larger text goes first. Equal texts
    // would give 1, but the cells here all differ.
    result = g->Cells(bc, br).compare(g->Cells(ac, ar)) < 0 ? -1 : 1;
  };
  // Sorting column 0 again turns this to descending. If the direction were applied to the
  // handler's result as well, the order would come out as 0, 1, 2, 3.
  grid.Descending = 0;
  grid.SortColumn(0);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"t", "3", "2", "1", "0"}));
}

TEST_F(GridTest, RowOperations) {
  Fill({{"h", "h2"}, {"a", "1"}, {"b", "2"}, {"c", "3"}});
  // Row 3 is the last row. The new row goes in behind the current one, at row 4, with its number
  // in brackets in column 0 and the other cells empty.
  grid.SetRow(3);
  grid.InsertRow();
  EXPECT_EQ(grid.RowCount(), 5);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"h", "a", "b", "c", "(4)"}));
  EXPECT_EQ(grid.Cells(1, 4), "");
  // Inserting in the middle pushes later rows down. The row named "(4)" moves to row 5 but keeps
  // its text, since the name is made once from the row number at insertion.
  grid.SetRow(1);
  grid.InsertRow();
  EXPECT_EQ(Column(0), (std::vector<std::string>{"h", "a", "(2)", "b", "c", "(4)"}));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"h2", "1", "", "2", "3", ""}));
  grid.SetRow(1);
  // An argument of 38 moves the current row up and 40 moves it down. Row 1 is directly under the
  // title, so moving up changes nothing.
  grid.MoveRow(38);
  EXPECT_EQ(grid.Cells(0, 1), "a") << "never above row 1";
  grid.MoveRow(40);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"h", "(2)", "a", "b", "c", "(4)"}));
  // The current row number stays 1, so after the exchange it stands on "(2)" and not on the "a"
  // that moved to row 2.
  EXPECT_EQ(grid.Row(), 1);
  grid.SetRow(5);
  grid.MoveRow(40);
  EXPECT_EQ(grid.Cells(0, 5), "(4)") << "never beyond the last row";
  // Column 1 is emptied below its title, and column 0 is left as it was.
  grid.ClearCells(1);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"h2", "", "", "", "", ""}));
  EXPECT_EQ(grid.Cells(0, 2), "a");
  // Unlike ClearCells, this empties the title too. The six rows themselves remain, so the column
  // reads as six empty strings.
  grid.Clean();
  EXPECT_EQ(Column(0), std::vector<std::string>(6));
}

TEST_F(GridTest, MouseToCellAndFrozenFixedRows) {
  grid.SetRowCount(100);
  grid.SetColCount(12);
  grid.SetFixedCols(1);
  for (int r = 0; r < 100; ++r)
    for (int c = 0; c < 12; ++c) grid.SetCells(c, r, IntToStr(c) + "/" + IntToStr(r));
  // With these sizes and a first column of 30, column 1 spans x 30 to 79 and column 2 starts at
  // 80, while row 1 spans y 20 to 39. The points below sit on both sides of these edges.
  grid.SetDefaultRowHeight(20);
  grid.SetDefaultColWidth(50);
  grid.SetColWidths(0, 30);
  grid.show();
  struct Point {
    int x, y, col, row;
  };
  for (const Point& p : std::vector<Point>{{0, 0, 0, 0}, {29, 19, 0, 0}, {30, 20, 1, 1}, {79, 39, 1, 1}, {80, 40, 2, 2}}) {
    int col, row;
    EXPECT_TRUE(grid.MouseToCell(p.x, p.y, col, row));
    EXPECT_EQ(col, p.col) << p.x;
    EXPECT_EQ(row, p.row) << p.y;
  }
  // Only the cells beyond the fixed ones scroll. The point (35, 25) lies 5 pixels past the fixed
  // column and the title row, so it now hits column 4 and row 50.
  grid.SetTopRow(50);
  grid.SetLeftCol(4);
  int col, row;
  ASSERT_TRUE(grid.MouseToCell(35, 25, col, row));
  EXPECT_EQ(col, 4);
  EXPECT_EQ(row, 50);
  ASSERT_TRUE(grid.MouseToCell(5, 5, col, row));
  EXPECT_EQ(col, 0) << "the fixed cells stay where they are";
  EXPECT_EQ(row, 0);
  // Fifty rows of 20 pixels under the title end at y 1020, so 5000 is below the last row. A miss
  // also sets the column to -1 instead of leaving the previous answer in it.
  EXPECT_FALSE(grid.MouseToCell(5, 5000, col, row));
  EXPECT_EQ(col, -1);
  EXPECT_EQ(grid.CellRect(1, 10).Width(), 0) << "scrolled out of view";
  EXPECT_EQ(grid.CellRect(0, 0), (TCellRect{0, 0, 30, 20}));
  // Right and Bottom lie one past the cell: 30 + 50 = 80 and 20 + 20 = 40, the Left and Top of the
  // next cells.
  EXPECT_EQ(grid.CellRect(4, 50), (TCellRect{30, 20, 80, 40}));

  // the title row paints on top, in the fixed colour, whatever is scrolled under it
  grid.FixedColor = 0x00FFFF;
  // A TColor holds red in its lowest byte, so 0x00FFFF is red plus green and is checked as yellow
  // below. 0xFF00FF is magenta in either byte order.
  grid.OnGetCellFormat = [](TBridgeGrid* g, int, int row, TFormatOptions& f) {
    f.CellColor = row < g->FixedRows() ? 0x00FFFF : 0xFF00FF;
  };
  const QImage image = grid.viewport()->grab().toImage();
  EXPECT_EQ(QColor(image.pixel(60, 10)), QColor(Qt::yellow));
  // This point is inside cell (4, 50), near its top right corner, so it shows the scrolled cell's
  // background.
  EXPECT_EQ(QColor(image.pixel(76, 22)), QColor(Qt::magenta));
  // moving the scroll bar scrolls the rows under the title row
  grid.verticalScrollBar()->setValue(10);
  EXPECT_EQ(grid.TopRow(), 11);
  grid.OnGetCellFormat = nullptr;
  EXPECT_GT(grid.horizontalScrollBar()->maximum(), 0);
  // Lets queued events run first, so that the bar's visibility is asked after any pending layout
  // has been done.
  QCoreApplication::processEvents();
  EXPECT_TRUE(grid.horizontalScrollBar()->isVisible());
  grid.grab().save(QCoreApplication::applicationDirPath() + "/bridge_grid_scrolled.png");
  ASSERT_TRUE(grid.MouseToCell(35, 25, col, row));
  EXPECT_EQ(row, 11);
  ASSERT_TRUE(grid.MouseToCell(35, 5, col, row));
  EXPECT_EQ(row, 0);
}

TEST_F(GridTest, APaintedCellLeavesItsNeighboursAlone) {
  Fill({{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}});
  grid.SetDefaultRowHeight(30);
  grid.show();
  // The handler holds this by reference, so the same grid can be pictured without and with the
  // marked cell, and any difference comes from the mark alone.
  bool marked = false;
  grid.OnGetCellFormat = [&](TBridgeGrid*, int col, int row, TFormatOptions& f) {
    if (col == 1 && row == 1 && marked) {
      f.CellColor = 0x0000FF;
      // The raised edge, border, hatching, bottom line and box are switched on together because
      // each could draw over the cell's edge.
      f.Raised = true;
      f.BorderMode = 1;
      f.HatchColor = 0x00FF00;
      f.BottomLine = 3;
      f.Boxed = true;
    }
  };
  const QImage plain = grid.viewport()->grab().toImage();
  marked = true;
  const QImage image = grid.viewport()->grab().toImage();
  const TCellRect middle = grid.CellRect(1, 1);
  int inside = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      // Right and Bottom are exclusive, so the pixel at middle.Right already belongs to the
      // neighbour and must be unchanged.
      const bool in = x >= middle.Left && x < middle.Right && y >= middle.Top && y < middle.Bottom;
      if (in) inside += QColor(image.pixel(x, y)) == QColor(Qt::red);
      else ASSERT_EQ(image.pixel(x, y), plain.pixel(x, y)) << x << "," << y;
    }
  // Without this the test would also pass if the mark were never painted, as both pictures would
  // then be equal.
  EXPECT_GT(inside, 100);
}

// A window's brush colour is the cell's background, and only for the cells it is set for.
TEST_F(GridTest, TheBrushColourAWindowSetsIsPainted) {
  Fill({{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}});
  grid.SetDefaultRowHeight(30);
  grid.Color = 0xFFFFFF;
  grid.show();
  grid.OnGetCellFormat = [](TBridgeGrid*, int col, int row, TFormatOptions& f) {
    // The handler sets nothing for other cells, so a brush that carried over from one cell to the
    // next would show up in row 2.
    if (row == 1 && col >= 1) f.BrushColor = col == 1 ? 0xF0CAA6 : 0x0000FF;
  };
  const QImage image = grid.viewport()->grab().toImage();
  auto colourIn = [&](int col, int row) {
    const TCellRect r = grid.CellRect(col, row);
    // Samples near the bottom right corner, a few pixels in from the edges, to read the background
    // and not the text or a line.
    return QColor(image.pixel(r.Right - 4, r.Bottom - 3));
  };
  EXPECT_EQ(colourIn(1, 1), ToQColor(0xF0CAA6));
  EXPECT_EQ(colourIn(2, 1), QColor(Qt::red));
  EXPECT_EQ(colourIn(1, 2), QColor(Qt::white)) << "the next row has no brush of its own";
  EXPECT_EQ(colourIn(2, 2), QColor(Qt::white));
}

TEST_F(GridTest, SizingFillsTheWidthAndKeepsColumns) {
  // Without scroll bars and a frame the cells get the whole 600 pixels, which the sums below
  // depend on.
  grid.SetScrollBars(ssNone);
  grid.setFrameShape(QFrame::NoFrame);
  grid.resize(600, 200);
  Fill({{"A", "Bb", "C"}, {"1", "22", "333"}});
  const int sum = grid.MeasureColumns();
  const TFormatOptions& f = grid.FormatOptions;
  ASSERT_EQ(f.VisibleCols, 3);
  ASSERT_EQ(f.LastVisibleCol, 2);
  int needs[3], total = 0;
  // A column needs the wider of its title and its cells. The total adds one pixel for each column,
  // which MeasureColumns leaves out of its sum, hence the 3 taken off below.
  for (int c = 0; c < 3; ++c) needs[c] = std::max(f.HeaderWidths[c], f.CellWidths[c]), total += needs[c] + 1;
  EXPECT_EQ(sum, total - 3);
  grid.AutoSizeColumns({});
  // The spare width is shared equally and the last column gets the remainder. With a total of 100,
  // 500 pixels are spare: each column gets 166 and the last one 2 more.
  const int extra = (600 - total) / 3;
  EXPECT_EQ(grid.ColWidths(0), needs[0] + extra);
  EXPECT_EQ(grid.ColWidths(1), needs[1] + extra);
  EXPECT_EQ(grid.ColWidths(2), needs[2] + extra + (600 - total - extra * 3));
  // too narrow: the kept column keeps its width and the others share the shortage
  grid.resize(total - 5, 200);
  std::bitset<256> keep;
  keep[1] = true;
  grid.AutoSizeColumns(keep);
  // The grid is 5 pixels too narrow and two columns may shrink. Integer division rounds toward
  // zero, so each gives up 2, and the fifth pixel is not taken from the last column.
  const int shortage = -5 / 2;
  EXPECT_EQ(grid.ColWidths(0), needs[0] + shortage);
  EXPECT_EQ(grid.ColWidths(1), needs[1]);
  EXPECT_EQ(grid.ColWidths(2), needs[2] + shortage);
  // hidden data columns still measure by a title in a fixed row; without one they size as nothing
  grid.resize(600, 200);
  grid.FormatOptions.HiddenCols[1] = true;
  grid.AutoSizeColumns({});
  EXPECT_EQ(grid.ColWidths(1), needs[1] + extra);
  // The title row now counts as data, which is not measured for a hidden column, so column 1 falls
  // to width 0 and is no longer counted as visible.
  grid.SetFixedRows(0);
  grid.AutoSizeColumns({});
  EXPECT_EQ(grid.ColWidths(1), 0);
  EXPECT_EQ(grid.FormatOptions.VisibleCols, 2);
}

TEST_F(GridTest, SixtyColumnsMeasureOnlyTheFirstFiftyOne) {
  grid.SetScrollBars(ssNone);
  grid.setFrameShape(QFrame::NoFrame);
  grid.resize(6000, 200);
  grid.SetColCount(60);
  grid.SetRowCount(3);
  for (int c = 0; c < 60; ++c) grid.SetCells(c, 1, std::string(size_t(c % 7 + 1), 'W'));
  // Set beforehand to a width that sizing would hardly choose, so that an untouched column 55 can
  // be recognised.
  grid.SetColWidths(55, 17);
  grid.FormatOptions.HAlign = 3;
  grid.AutoSizeColumns({});
  EXPECT_EQ(grid.FormatOptions.VisibleCols, 51);
  EXPECT_EQ(grid.FormatOptions.LastVisibleCol, 50);
  EXPECT_EQ(grid.ColWidths(55), 17) << "past the measured columns nothing is sized";
  int sum = 0;
  for (int c = 0; c <= 50; ++c) sum += grid.ColWidths(c);
  // Columns 0 to 50 are 51 columns, each keeping one pixel back, so their widths add up to 6000 -
  // 51 = 5949.
  EXPECT_EQ(sum, 6000 - 51) << "each column's one pixel of need is not handed out";
  // block placement in columns past 50 paints without reading the widths
  grid.DefaultHAlign = 3;
  grid.show();
  // Brings columns beyond 50 into the painted area. They have no measured widths, so painting has
  // to manage without them.
  grid.SetLeftCol(45);
  EXPECT_FALSE(grid.viewport()->grab().isNull());
}

TEST_F(GridTest, EditorKeepsItsKeysAndCommits) {
  Fill({{"h", "h"}, {"short", ""}, {"a much longer text than fits", ""}});
  grid.Options |= goEditing;
  grid.show();
  grid.setFocus();
  int done = 0;
  grid.OnEditingDone = [&](TGridView*) { ++done; };
  grid.SetCurrent(0, 1);
  QTest::keyClick(&grid, Qt::Key_F2);
  // The same editor object serves both edits in this test, so the pointer stays usable after the
  // first edit is committed.
  QLineEdit* editor = grid.Editor();
  ASSERT_TRUE(grid.EditorShowing());
  EXPECT_EQ(editor->text(), "short");
  // The editor is 5 pixels narrower than the column, and the same 5 come off below when it covers
  // two columns.
  EXPECT_EQ(editor->width(), grid.ColWidths(0) - 1 - 4);
  // End followed by Shift+Home selects the whole text wherever the cursor stood when the editor
  // opened.
  QTest::keyClick(editor, Qt::Key_End);
  QTest::keyClick(editor, Qt::Key_Home, Qt::ShiftModifier);
  QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(editor->text(), "") << "Ctrl+X cuts in the editor";
  EXPECT_EQ(QApplication::clipboard()->text(), "short");
  QTest::keyClicks(editor, "new");
  // Return writes the text into the cell, hides the editor and reports the end of editing once.
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_FALSE(grid.EditorShowing());
  EXPECT_EQ(grid.Cells(0, 1), "new");
  EXPECT_EQ(done, 1);
  // a long text runs over the empty cell beside it
  grid.SetCurrent(0, 2);
  grid.EditorShow();
  EXPECT_EQ(editor->width(), grid.ColWidths(0) + grid.ColWidths(1) - 1 - 4);
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_EQ(grid.Cells(0, 2), "a much longer text than fits");
}

TEST_F(GridTest, CustomColumnsTakeTheirTitlesFontsAndColours) {
  grid.SetRowCount(4);
  grid.Columns.resize(3);
  grid.Columns[0].Title = {"Board", 0x00FF00, 2, QFont("DejaVu Sans", 12), 0};
  grid.Columns[1].Title.Caption = "Hidden";
  grid.Columns[1].Visible = false;
  grid.Columns[2].Title.Caption = "Score";
  grid.Columns[2].Font = QFont("DejaVu Sans", 7);
  // Columns was filled directly, so the grid has to be told. Afterwards its column count is 3 and
  // the captions can be read as the cells of row 0.
  grid.ColumnsChanged();
  grid.Color = 0xFFFFFF;
  grid.AlternateColor = 0xEEEEEE;
  EXPECT_EQ(grid.ColCount(), 3);
  EXPECT_EQ(grid.Cells(0, 0), "Board");
  // The link works both ways: writing a title cell changes the column's caption.
  grid.SetCells(2, 0, "Points");
  EXPECT_EQ(grid.Columns[2].Title.Caption, "Points");
  // Fills FormatOptions for one cell without painting, so the title's colour, alignment and font
  // can be read straight from it.
  grid.PrepareCellFormat(0, 0);
  EXPECT_EQ(grid.FormatOptions.CellColor, 0x00FF00u);
  EXPECT_EQ(grid.FormatOptions.HAlign, 2);
  EXPECT_EQ(grid.FormatOptions.Font.pointSize(), 12);
  grid.PrepareCellFormat(2, 1);
  EXPECT_EQ(grid.FormatOptions.CellColor, 0xFFFFFFu) << "odd rows";
  EXPECT_EQ(grid.FormatOptions.Font.pointSize(), 7);
  grid.PrepareCellFormat(2, 2);
  EXPECT_EQ(grid.FormatOptions.CellColor, 0xEEEEEEu) << "even rows";
  EXPECT_TRUE(grid.CellHidden(1, 0));
  EXPECT_FALSE(grid.CellHidden(2, 3));
  grid.MeasureColumns();
  EXPECT_EQ(grid.FormatOptions.VisibleCols, 2);
  EXPECT_EQ(grid.FormatOptions.HeaderWidths[1], 0);
  EXPECT_GT(grid.FormatOptions.HeaderWidths[0], grid.FormatOptions.HeaderWidths[2]) << "the title font measures";
}

TEST_F(GridTest, Screenshot) {
  Fill({{"Board", "Contract", "Lead", "Score", "Player"},
        {"1", "4S N", "!HA", "620", "Smith"},
        {"2", "3NT S", "!S7", "-100", "Jones"},
        {"3", "2HX E", "!DK", "470", "Brown"},
        {"4", "6C W", "!C2", "1370", "Ng"},
        {"5", "Pass", "", "0", "Adams"}});
  grid.SetFixedCols(1);
  grid.resize(420, 160);
  grid.Sortable = true;
  grid.CompareKind = 4;
  grid.OnHeaderClick = nullptr;
  // Called for each painted cell. The fixed row and column share one look, and the data rows
  // alternate between two backgrounds by row number.
  grid.OnGetCellFormat = [](TBridgeGrid* g, int col, int row, TFormatOptions& f) {
    f.Font = QFont("DejaVu Sans", 9);
    if (row == 0 || col == 0) {
      f.CellColor = 0xC08040;
      f.FontColor = 0xFFFFFF;
      f.HAlign = 2;
    } else {
      f.CellColor = row % 2 ? 0xFFFFFF : 0xF0F0E0;
    }
    if (col == 1) f.FormatKind = fkCall;
    if (col == 3 && row > 0) f.HAlign = 3;
  };
  grid.FormatOptions.SortCol = 3;
  // The expected order is numeric: "-100" comes before "0" and "1370" comes last, whereas as text
  // "1370" would come before "470".
  grid.SortColumn(3);
  grid.AutoSizeColumns({});
  grid.show();
  const QImage image = grid.grab().toImage();
  ASSERT_TRUE(image.save(QCoreApplication::applicationDirPath() + "/bridge_grid.png"));
  EXPECT_EQ(Column(3), (std::vector<std::string>{"Score", "-100", "0", "470", "620", "1370"}));
}

TEST(GridPrinting, OneLandscapePageWindowAndColourRestored) {
  // the process's own file: other runs of the tests may print at the same time
  const std::string pdf =
      (std::filesystem::temp_directory_path() / ("vortanix_grid_print_" + std::to_string(getpid()) + ".pdf")).string();
  std::filesystem::remove(pdf);
  QWidget form;
  form.setWindowTitle("Scores");
  auto* layout = new QVBoxLayout(&form);
  auto* grid = new TBridgeGrid(&form);
  layout->addWidget(grid);
  grid->SetRowCount(40);
  grid->Color = 0x00FFFF;
  // A size and place that printing must change for the page and then put back, which the geometry
  // checks after both prints compare.
  form.setGeometry(120, 80, 300, 200);
  form.show();
  grid->SetTopRow(20);
  int asked = 0;
  QSize printedSize;
  TColor printedColor = 0;
  // Runs in the middle of Print, while the form and the grid are prepared for the page, so size
  // and colour are noted here for the checks that follow.
  ConfirmPrinting = [&](QPrinter& printer, QWidget* owner) {
    ++asked;
    printedSize = owner->size();
    printedColor = grid->Color;
    EXPECT_EQ(printer.docName(), "Scores");
    // the file proposed as every print proposes it, not one the print dialog makes of the caption
    if (printer.outputFormat() == QPrinter::PdfFormat) {
      EXPECT_EQ(printer.outputFileName().toStdString(), ProposedPrintFile(".pdf"));
    }
    // The proposed file name has been checked by now, so the output is sent to this test's own
    // file. Returning true lets the print go on.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    return true;
  };
  grid->Print(&form);
  // The hook holds references to this test's local variables, so it must not stay in place once
  // the test ends.
  ResetGridPrinting();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(printedColor, 0xFFFFFFu) << "printed white";
  EXPECT_LE(printedSize.width(), 1000);
  EXPECT_LE(printedSize.height(), 850);
  EXPECT_EQ(form.geometry(), QRect(120, 80, 300, 200));
  EXPECT_EQ(grid->Color, 0x00FFFFu);
  // The form's geometry and the grid's colour come back, but the scroll position does not: the
  // grid was at row 20 and ends at row 1.
  EXPECT_EQ(grid->TopRow(), 1);
  QFile file(QString::fromStdString(pdf));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // The character after "Page" keeps the "/Type /Pages" entry of the page tree out of the count,
  // so the sum is the number of real pages.
  EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
  const int box = bytes.indexOf("/MediaBox");
  ASSERT_GE(box, 0);
  // Skips the 9 characters of "/MediaBox" and splits what follows. From " [0 0 842 595]" come 0,
  // 0, 842 and 595, so entries 2 and 3 are the width and the height.
  const QList<QByteArray> numbers = bytes.mid(box + 9, 40).replace('[', ' ').replace(']', ' ').simplified().split(' ');
  ASSERT_GE(numbers.size(), 4);
  EXPECT_GT(numbers[2].toDouble(), numbers[3].toDouble()) << "landscape";
  // declined: nothing printed, everything restored just the same
  std::filesystem::remove(pdf);
  // The earlier file has been removed, so one found afterwards could only come from the declined
  // print.
  ConfirmPrinting = [](QPrinter&, QWidget*) { return false; };
  grid->Print(&form);
  ResetGridPrinting();
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_EQ(form.geometry(), QRect(120, 80, 300, 200));
}

}  // namespace
