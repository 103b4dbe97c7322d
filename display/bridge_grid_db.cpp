/*
 * Maps a borrowed row set onto grid cells: each column names a field, row 0 holds the titles and
 * row r shows record r - 1. DataChanged passes the column and record counts to the base grid, so
 * it has to run again when either changes. Painting takes a cell's text from CellText, then
 * PrepareCellFormat refills the one shared FormatOptions before the cell is drawn. AutoSizeColumns
 * reads the measured widths from that same object, so they must be filled in beforehand.
 */
#include "display/bridge_grid_db.h"

#include <QPainter>
#include <algorithm>

#include "core/numbers.h"
#include "core/text_utils.h"

TBridgeGridDB::TBridgeGridDB(QWidget* parent) : TGridView(parent) {
  QFont tahoma("Tahoma");
  tahoma.setPointSize(9);
  setFont(tahoma);
  SetFixedCols(0);  // no row indicator
  SetFixedRows(1);
  DataChanged();
}

void TBridgeGridDB::SetDataSource(const TRowSet* rows) {
  rows_ = rows;
  // Columns are made only while there are none; a later source with other fields meets the old
  // columns, whose fields CellText looks up by name.
  if (rows_ && Columns.empty())
    for (int c = 0; c < rows_->ColumnCount(); ++c) {
      TGridColumn column;
      column.FieldName = rows_->ColumnName(c);
      column.Title.Caption = column.FieldName;
      column.Title.Font = column.Font = font();
      Columns.push_back(column);
    }
  DataChanged();
}

void TBridgeGridDB::DataChanged() {
  SetColCount(int(Columns.size()));
  SetRowCount(1 + (rows_ ? rows_->Count() : 0));
  SetFixedRows(1);
  viewport()->update();
}

std::string TBridgeGridDB::CellText(int col, int row) const {
  if (col < 0 || size_t(col) >= Columns.size()) return {};
  const TGridColumn& column = Columns[size_t(col)];
  if (row < FixedRows()) return column.Title.Caption;
  if (!rows_ || row - FixedRows() >= rows_->Count()) return {};
  const int field = rows_->ColumnIndex(column.FieldName);
  // A field the source lacks has a negative index and shows as empty text.
  return field < 0 ? std::string() : rows_->Value(row - FixedRows(), field);
}

void TBridgeGridDB::PrepareCellFormat(int col, int row) {
  TFormatOptions& f = FormatOptions;
  if (col >= 0 && size_t(col) < Columns.size()) {
    const TGridColumn& column = Columns[size_t(col)];
    if (row >= FixedRows()) {
      f.Font = column.Font;
      f.FontColor = column.FontColor;
      f.CellColor = Color;
    } else {
      f.Font = column.Title.Font;
      f.FontColor = column.Title.FontColor;
      f.CellColor = column.Title.Color;
    }
  }
  // Set afresh for each cell, or what OnGetCellFormat changed for one would carry over to the
  // next.
  f.HAlign = DefaultHAlign;
  f.VAlign = DefaultVAlign;
  f.AlternateColor = AlternateColor;
  f.FixedRows = 1;
  f.FormatKind = f.Decimals = f.BorderMode = 0;
  f.BorderColor = 0;
  f.BorderSides = 15;
  f.Boxed = f.HideData = f.Raised = false;
  f.BrushColor.reset();
  TGridDrawState state = CellState(col, row);
  if (row < FixedRows() || col < FixedCols()) state |= gdFixed;
  if (hasFocus() && col == Col() && row == Row()) state |= gdFocused;
  const bool inSelection = row == Row() && (col == Col() || (Options & goRowSelect));
  if (inSelection) state |= gdSelected;
  // Selected rows are looked up by their grid row number as text, so the first record is "1".
  if (f.HasSelectedText(IntToStr(row))) state |= gdSelected;
  f.CellState = state;
  CanvasFont = f.Font;
  // Comes last so that the handler can override the values set above; CanvasFont already holds the
  // column's font and does not follow a change made here.
  if (OnGetCellFormat) OnGetCellFormat(this, col, row, f);
}

void TBridgeGridDB::DrawCell(QPainter& painter, int col, int row, const TCellRect& rect, TGridDrawState state) {
  if (col < 0 || size_t(col) >= Columns.size()) return;
  if (row >= FixedRows() && Columns[size_t(col)].FieldName.empty()) return;
  const std::string text = CellText(col, row);
  // Leaving before the format is prepared means the handler is not asked about an empty cell here.
  if (text.empty()) return;
  PrepareCellFormat(col, row);
  DrawBridgeCell(painter, col, row, rect, state, text, FormatOptions);
}

bool TBridgeGridDB::AutoSizeColumns() {
  const TFormatOptions& f = FormatOptions;
  if (f.VisibleCols == 0) return false;
  const int bar = f.ScrollBarShown ? f.ScrollBarWidth : 0;
  const int last = std::min({f.LastVisibleCol, ColCount() - 1, MeasuredColumns - 1});
  auto visible = [&](int c) { return size_t(c) < Columns.size() && Columns[size_t(c)].Visible; };
  int total = bar;
  for (int c = 0; c <= last; ++c)
    if (visible(c)) {
      SetColWidths(c, std::max(f.CellWidths[c], f.HeaderWidths[c]));
      total += ColWidths(c);
    }
  const int width = GridWidth();
  const bool tooWide = width < total;
  const int extra = f.VisibleCols > 0 ? int(PositiveDifference(width, total)) / f.VisibleCols : 0;
  int used = bar;
  for (int c = 0; c <= last; ++c)
    if (visible(c)) {
      SetColWidths(c, ColWidths(c) + extra);
      used += ColWidths(c);
    }
  int rem = width - used;
  // The division's remainder goes out one pixel a column from the right. With width 300, no bar
  // and columns of 100, 90 and 79, the spare 31 gives 10 each and the last column gets the 1 left.
  // When the columns are too wide, rem is negative and nothing is added.
  for (int c = last; c >= 0 && rem > 0; --c, --rem) SetColWidths(c, ColWidths(c) + 1);
  return tooWide;
}
