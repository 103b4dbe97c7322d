#pragma once
// The string grid of the program's tables: cells of text painted by the bridge cell painter, rows
// sorted on header clicks by one of the comparison kinds, columns measured and sized to the grid.
#include <bitset>
#include <functional>
#include <string>
#include <vector>

#include "display/bridge_cell.h"
#include "display/grid_view.h"

class TBridgeGrid : public TGridView {
  Q_OBJECT
 public:
  explicit TBridgeGrid(QWidget* parent = nullptr);

  void SetColCount(int count) override;
  void SetRowCount(int count) override;
  // With custom columns the cells of row 0 are the column titles' captions.
  std::string Cells(int col, int row) const;
  void SetCells(int col, int row, const std::string& text);
  // Every cell of the grid emptied.
  void Clean();

  std::function<void(TBridgeGrid*, int col)> OnBeginSort;
  std::function<void(TBridgeGrid*, int col)> OnEndSort;
  std::function<void(TBridgeGrid*, int col, int row, TFormatOptions&)> OnGetCellFormat;
  // Decides comparisons when set: its result is taken as it stands.
  std::function<void(TBridgeGrid*, int aCol, int aRow, int bCol, int bRow, int& result)> OnCompareCells;
  TPrintOptions PrintOptions;
  bool Sortable = false;
  bool SelectionAllowed = false;
  int DefaultHAlign = 0;
  int DefaultVAlign = 2;
  TFormatOptions FormatOptions;
  int CompareKind = 0;
  int Descending = 0;

  void PrepareCellFormat(int col, int row);
  bool CellHidden(int col, int row) const;
  // Rows fromRow..toRow (toRow 0: the last), or every scrolling row with fromRow -1.
  void SortColumn(int col, int fromRow = -1, int toRow = 0);
  int DoCompareCells(int aCol, int aRow, int bCol, int bRow);
  int MeasureColumns();
  void AutoSizeColumns(const std::bitset<256>& keepCols);
  void ColumnToStrings(int col, std::vector<std::string>& list) const;
  void ClearCells(int fromCol);
  void InsertRow();
  void MoveRow(int key);
  // Prints a picture of the window form (see grid_printing.h).
  void Print(QWidget* form);

  // The rectangle of the current cell widened over the empty cells its text runs into.
  TCellRect OverflowRect();
  void EditorShow() override;
  void EditorHide() override;

 protected:
  std::string CellText(int col, int row) const override { return Cells(col, row); }
  void SetCellText(int col, int row, const std::string& text) override { SetCells(col, row, text); }
  // The text a cell is painted with: its own, unless a window's grid shows it otherwise.
  virtual std::string ShownText(int col, int row) const { return Cells(col, row); }
  void DrawCell(QPainter& painter, int col, int row, const TCellRect& rect, TGridDrawState state) override;
  QFont CellFont(int col, int row) override {
    PrepareCellFormat(col, row);
    return FormatOptions.Font;
  }
  void DrawCellGrid(QPainter& painter, int col, int row, const TCellRect& rect, TGridDrawState state) override;
  void HeaderClick(bool isColumn, int index) override;

 private:
  bool VerticalBarExpected() const;
  // Rows of cells, so that a sort moves whole rows.
  std::vector<std::vector<std::string>> rows_;
};
