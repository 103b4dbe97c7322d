/*
 * Holds the texts of a grid in rows_ and draws, sorts, measures and edits them on top of
 * TGridView. Each cell is drawn by filling the shared FormatOptions in PrepareCellFormat, letting
 * the owner's callback change it, and passing it to DrawBridgeCell. Measuring uses the same
 * preparation and leaves its widths in FormatOptions, where AutoSizeColumns and the painter read
 * them. When Columns is filled, the captions of row 0 live there instead of in rows_. rows_ must
 * keep RowCount rows of ColCount texts, because cells are indexed without a further check.
 */
#include "display/bridge_grid.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "core/grid_sort.h"
#include "core/numbers.h"
#include "display/color_values.h"
#include "display/grid_printing.h"

TBridgeGrid::TBridgeGrid(QWidget* parent) : TGridView(parent) {
  rows_.assign(size_t(RowCount()), std::vector<std::string>(size_t(ColCount())));
  SetFixedCols(0);
  FormatOptions.CellColor = Color;
}

void TBridgeGrid::SetColCount(int count) {
  // The view goes first and its count is read back, so that rows_ follows the count the view
  // really holds.
  TGridView::SetColCount(count);
  for (auto& row : rows_) row.resize(size_t(ColCount()));
}

void TBridgeGrid::SetRowCount(int count) {
  TGridView::SetRowCount(count);
  rows_.resize(size_t(RowCount()), std::vector<std::string>(size_t(ColCount())));
}

std::string TBridgeGrid::Cells(int col, int row) const {
  if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return {};
  if (!Columns.empty() && row == 0 && FixedRows() > 0 && col >= FixedCols() &&
      size_t(col - FixedCols()) < Columns.size())
    return Columns[size_t(col - FixedCols())].Title.Caption;
  return rows_[size_t(row)][size_t(col)];
}

void TBridgeGrid::SetCells(int col, int row, const std::string& text) {
  if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return;
  // The same test as in Cells, so a caption written here is the one read back there.
  if (!Columns.empty() && row == 0 && FixedRows() > 0 && col >= FixedCols() &&
      size_t(col - FixedCols()) < Columns.size())
    Columns[size_t(col - FixedCols())].Title.Caption = text;
  else
    rows_[size_t(row)][size_t(col)] = text;
  viewport()->update();
}

// Empties the fixed rows of rows_ as well, unlike ClearCells, but leaves captions kept in Columns
// alone.
void TBridgeGrid::Clean() {
  for (auto& row : rows_) std::fill(row.begin(), row.end(), std::string());
  viewport()->update();
}

void TBridgeGrid::PrepareCellFormat(int col, int row) {
  TFormatOptions& f = FormatOptions;
  f.AlternateColor = AlternateColor;
  f.VAlign = DefaultVAlign;
  f.HAlign = DefaultHAlign;
  f.Reset();
  // Reset does not touch HatchColor, so the hatch of the previously prepared cell would carry over
  // without this.
  f.HatchColor = NoHatch;
  // Fixed columns borrow the title format of the first entry in Columns.
  const size_t index = col < FixedCols() ? 0 : size_t(col - FixedCols());
  if (Columns.empty()) {
    // the first scrolling column takes the fixed colour too
    f.CellColor = row >= FixedRows() && col > FixedCols() ? Color : FixedColor;
    f.Font = font();
    f.FontColor = FontColor;
    f.HAlign = 0;
  } else if (index < Columns.size()) {
    const TGridColumn& column = Columns[index];
    if (row < FixedRows() || col < FixedCols()) {
      f.Font = column.Title.Font;
      f.FontColor = column.Title.FontColor;
      f.HAlign = column.Title.Alignment;
      f.CellColor = column.Title.Color;
    } else {
      f.Font = column.Font;
      f.FontColor = column.FontColor;
      f.CellColor = row % 2 == 1 ? Color : AlternateColor;
    }
  }
  CanvasFont = f.Font;
  f.FixedRows = FixedRows();
  // The callback comes last so that the owner's choices win over the defaults and the column's
  // format.
  if (col < ColCount() && row < RowCount() && OnGetCellFormat) OnGetCellFormat(this, col, row, f);
}

bool TBridgeGrid::CellHidden(int col, int row) const {
  if (!Columns.empty()) return col >= 0 && size_t(col) < Columns.size() && !Columns[size_t(col)].Visible;
  if (col < FixedCols() || row < FixedRows()) return false;
  // HiddenCols has 256 bits, so the bound is tested before indexing; later columns can be hidden
  // by HideData alone.
  return FormatOptions.HideData || (col < 256 && FormatOptions.HiddenCols[size_t(col)]);
}

void TBridgeGrid::DrawCell(QPainter& painter, int col, int row, const TCellRect& rect, TGridDrawState state) {
  if (ColCount() == 0) return;
  // the string grid's text padding
  TCellRect r = rect;
  // DrawBridgeCell paints its background 3 pixels beyond the rectangle it gets, which fills this
  // padding again.
  r.Right -= 3;
  r.Left += 3;
  if (r.Width() <= 0 || r.Height() <= 0 || row >= RowCount() || CellHidden(col, row)) return;
  PrepareCellFormat(col, row);
  DrawBridgeCell(painter, col, row, r, state, ShownText(col, row), FormatOptions);
}

void TBridgeGrid::DrawCellGrid(QPainter& painter, int col, int row, const TCellRect& rect, TGridDrawState state) {
  if (!(Options & goVertLine)) return;
  if (!Columns.empty() && col < int(Columns.size()) && !Columns[size_t(col)].Visible) return;
  TGridView::DrawCellGrid(painter, col, row, rect, state);
}

void TBridgeGrid::HeaderClick(bool isColumn, int index) {
  if (!isColumn || !Sortable) return;
  // A handler replaces the built-in sort altogether. The arguments -1 and 0 stand for all rows
  // below the fixed ones.
  if (OnHeaderClick) OnHeaderClick(this, isColumn, index);
  else SortColumn(index, -1, 0);
}

int TBridgeGrid::DoCompareCells(int aCol, int aRow, int bCol, int bRow) {
  if (OnCompareCells) {
    int result = 0;
    try {
      OnCompareCells(this, aCol, aRow, bCol, bRow, result);
    } catch (const std::exception&) {
      // A comparison that fails counts as equal, so the stable sort leaves those rows in their
      // present order.
      return 0;
    }
    return result;
  }
  return CompareCells(CompareKind, Descending == 1, Cells(aCol, aRow), Cells(bCol, bRow));
}

void TBridgeGrid::SortColumn(int col, int fromRow, int toRow) {
  if (col < FixedCols() || col > ColCount() - 1) return;
  // The direction has to be settled before sorting because DoCompareCells reads Descending, and
  // before LastSortedCol is overwritten because the choice depends on the previous column.
  Descending = NextDescending(col, FormatOptions.LastSortedCol, Descending == 1) ? 1 : 0;
  FormatOptions.LastSortedCol = col;
  if (OnBeginSort) OnBeginSort(this, col);
  int first = FixedRows(), last = RowCount() - 1;
  // In a grid of 20 rows, fromRow 5 with toRow 0 sorts rows 5 to 19, since 0 means the last row;
  // fromRow 5 with toRow 8 sorts 5 to 8, both included.
  if (fromRow != -1) {
    first = std::max(fromRow, 0);
    last = toRow == 0 ? RowCount() - 1 : std::min(toRow, RowCount() - 1);
  }
  if (first < last) {
    const auto* base = rows_.data();
    StableSortRows(rows_, size_t(first), size_t(last) + 1,
                   [&](const std::vector<std::string>& a, const std::vector<std::string>& b) {
                     // rows stay where they are until the order is known, so their places are their rows
                     return DoCompareCells(col, int(&a - base), col, int(&b - base));
                   });
  }
  if (OnEndSort) OnEndSort(this, col);
  FormatOptions.Ascending = Descending == 0;
  viewport()->update();
}

// Returns the sum of the wider of header and cell text for each visible column among the measured
// ones. It overwrites FormatOptions with the format of the cells it visits, so a caller must not
// count on an earlier cell's format afterwards.
int TBridgeGrid::MeasureColumns() {
  TFormatOptions& f = FormatOptions;
  QPainter& canvas = *MeasuringCanvas();
  const int titleRow = f.TitleRow > 0 ? f.TitleRow : 0;
  f.VisibleCols = 0;
  f.LastVisibleCol = -1;
  int total = 0;
  for (int c = 0; c < std::min(ColCount(), MeasuredColumns); ++c) {
    if (CellHidden(c, titleRow)) {
      f.HeaderWidths[c] = f.CellWidths[c] = 0;
      continue;
    }
    std::string header;
    if (Columns.empty()) {
      // Called here for its side effect on CanvasFont, the font the header is measured in.
      PrepareCellFormat(c, 0);
      canvas.setFont(CanvasFont);
      header = Cells(c, titleRow);
    } else {
      const size_t index = c < FixedCols() ? 0 : size_t(c - FixedCols());
      if (index < Columns.size()) {
        header = Columns[index].Title.Caption;
        canvas.setFont(Columns[index].Title.Font);
      }
    }
    ++f.VisibleCols;
    f.LastVisibleCol = c;
    f.HeaderWidths[c] = FixedRows() > 0 ? MeasureCellText(canvas, header) : 0;
    int widest = 0;
    // At most 51 rows are measured, starting at the top visible one, so a large grid stays quick
    // but a longer text further down does not count.
    for (int r = TopRow(); r <= std::min(TopRow() + 50, RowCount() - 1); ++r) {
      PrepareCellFormat(c, r);
      canvas.setFont(CanvasFont);
      widest = std::max(widest, MeasureCellText(canvas, Cells(c, r)));
    }
    f.CellWidths[c] = widest;
    total += std::max(f.HeaderWidths[c], f.CellWidths[c]);
  }
  return total;
}

bool TBridgeGrid::VerticalBarExpected() const {
  const TScrollStyle s = ScrollBars();
  if (s == ssVertical || s == ssBoth) return true;
  if (s != ssAutoVertical && s != ssAutoBoth) return false;
  // the view's own rule: a bar as soon as the rows are higher than the room inside the frame
  int rows = 0;
  for (int r = 0; r < RowCount(); ++r) rows += RowHeights(r);
  return rows > height() - 2 * frameWidth();
}

// Spreads the free width evenly over the visible columns. With width 302 and needs of 59, 79 and
// 99, total is 240 with one pixel added per column, extra is 62 / 3 = 20, and the columns become
// 79, 99 and 119 before the remainder is handed out.
void TBridgeGrid::AutoSizeColumns(const std::bitset<256>& keepCols) {
  MeasureColumns();
  const TFormatOptions& f = FormatOptions;
  if (f.VisibleCols < 1) return;
  int total = 0, kept = 0;
  for (int c = 0; c <= f.LastVisibleCol; ++c) {
    if (CellHidden(c, 0)) continue;
    total += std::max(f.HeaderWidths[c], f.CellWidths[c]) + 1;
    kept += keepCols[size_t(c)];
  }
  // Within the bar that will show, so that the columns never call for a horizontal one.
  const int width = GridWidth() - (VerticalBarExpected() ? verticalScrollBar()->sizeHint().width() : 0);
  int extra = (width - total) / f.VisibleCols;
  // When space is short, columns in keepCols keep their need and the others carry the whole
  // shortage: 30 pixels too few over three columns with one kept gives -15 for each of the other
  // two instead of -10.
  if (kept > 0 && extra < 0 && f.VisibleCols - kept > 0) extra = (width - total) / (f.VisibleCols - kept);
  for (int c = 0; c <= f.LastVisibleCol; ++c) {
    const int need = std::max(f.HeaderWidths[c], f.CellWidths[c]);
    if (CellHidden(c, 0)) SetColWidths(c, 0);
    else if (keepCols[size_t(c)] && extra < 0) SetColWidths(c, need);
    else SetColWidths(c, need + extra);
  }
  // The division's remainder goes to the last visible column, 2 pixels in the example above,
  // making it 121.
  if (extra > 0)
    SetColWidths(f.LastVisibleCol, ColWidths(f.LastVisibleCol) + width - total - extra * f.VisibleCols);
}

void TBridgeGrid::ColumnToStrings(int col, std::vector<std::string>& list) const {
  list.clear();
  for (int r = 0; r < RowCount(); ++r) list.push_back(Cells(col, r));
}

void TBridgeGrid::ClearCells(int fromCol) {
  for (int r = FixedRows(); r < RowCount(); ++r)
    for (int c = std::max(fromCol, 0); c < ColCount(); ++c) rows_[size_t(r)][size_t(c)].clear();
  viewport()->update();
}

void TBridgeGrid::InsertRow() {
  const int below = Row() + 1;
  SetRowCount(RowCount() + 1);
  std::vector<std::string> fresh(static_cast<size_t>(ColCount()));
  if (!fresh.empty()) fresh[0] = "(" + IntToStr(below) + ")";
  // SetRowCount has appended an empty row at the end; it is removed so that inserting the new one
  // keeps rows_ at RowCount. With row 4 current, the new row is 5 and its first cell reads "(5)".
  rows_.pop_back();
  rows_.insert(rows_.begin() + below, std::move(fresh));
  viewport()->update();
}

void TBridgeGrid::MoveRow(int key) {
  const int row = Row();
  if (row < 0 || row >= RowCount()) return;
  // Key 38 swaps with the row above, stopping at row 1, and any other key with the row below,
  // stopping at the last. The texts move while the current row number stays.
  const int other = key == 38 ? std::max(row - 1, 1) : std::min(row + 1, RowCount() - 1);
  if (other < 0 || other >= RowCount()) return;
  std::swap(rows_[size_t(row)], rows_[size_t(other)]);
  viewport()->update();
}

TCellRect TBridgeGrid::OverflowRect() {
  TCellRect r = CellRect(Col(), Row());
  const int textWidth = QFontMetrics(font()).horizontalAdvance(QString::fromStdString(Cells(Col(), Row())));
  // A text wider than its column may run over the empty cells to its right, up to the first cell
  // that holds text.
  if (textWidth > ColWidths(Col()))
    for (int c = Col() + 1; c < ColCount() && Cells(c, Row()).empty(); ++c) r.Right += ColWidths(c);
  r.Right -= 1;
  r.Bottom -= 1;
  return r;
}

void TBridgeGrid::EditorShow() {
  TGridView::EditorShow();
  // The view may not have opened an editor, so this is checked before Editor() is used.
  if (!EditorShowing()) return;
  Editor()->resize(std::max(0, OverflowRect().Width() - 4), Editor()->height());
  RepaintRow(Row());
}

void TBridgeGrid::EditorHide() {
  TGridView::EditorHide();
  // The widened editor may have covered cells to the right, so the whole row is repainted.
  RepaintRow(Row());
}

void TBridgeGrid::Print(QWidget* form) {
  const TColor saved = Color;
  // The picture is taken from the first scrolling row on a white ground. Afterwards the colour is
  // put back, but the grid stays at its top rather than returning to its former position.
  SetTopRow(FixedRows());
  Color = 0xFFFFFF;
  viewport()->update();
  PrintWindowPicture(form);
  SetTopRow(FixedRows());
  Color = saved;
  viewport()->update();
}
