#pragma once
// The grid of the rows of a query: one column per field of a row set, a title row, every title and
// data cell painted by the bridge cell painter. Its owner measures the columns and sorts through
// its own queries; the grid sizes the columns and tells the cell states.
#include <functional>
#include <string>

#include "core/row_set.h"
#include "display/bridge_cell.h"
#include "display/grid_view.h"

class TBridgeGridDB : public TGridView {
  Q_OBJECT
 public:
  explicit TBridgeGridDB(QWidget* parent = nullptr);

  // The rows shown, owned by the caller; without columns of its own the grid takes one per field.
  void SetDataSource(const TRowSet* rows);
  const TRowSet* DataSource() const { return rows_; }
  // Columns or rows of the source changed.
  void DataChanged();

  std::function<void(TBridgeGridDB*, int col)> OnBeginSort;  // kept for the layouts; never called
  std::function<void(TBridgeGridDB*, int col)> OnEndSort;    // kept for the layouts; never called
  std::function<void(TBridgeGridDB*, int col, int row, TFormatOptions&)> OnGetCellFormat;
  TPrintOptions PrintOptions;
  int DefaultHAlign = 0;
  int DefaultVAlign = 2;
  TFormatOptions FormatOptions;

  void PrepareCellFormat(int col, int row);
  // Column widths from the measured widths, the spare width shared; true when the measured widths
  // do not fit the grid.
  bool AutoSizeColumns();
  // The text of a title or data cell; empty for a column without a field.
  std::string CellText(int col, int row) const override;

 protected:
  void DrawCell(QPainter& painter, int col, int row, const TCellRect& rect, TGridDrawState state) override;
  QFont CellFont(int col, int row) override {
    PrepareCellFormat(col, row);
    return FormatOptions.Font;
  }

 private:
  const TRowSet* rows_ = nullptr;
};
