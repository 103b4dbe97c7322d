#pragma once
// The one grid widget of the program: cells in rows and columns, fixed rows and columns that stay
// in place while the rest scrolls, grid lines, a current cell, header clicks and an in-place editor.
// What a cell holds and how it is painted is the business of the grids built on it.
#include <QAbstractScrollArea>
#include <functional>
#include <string>
#include <vector>

#include "core/graphic_types.h"
#include "display/bridge_cell.h"

class QLineEdit;

enum TGridOption : unsigned {
  goFixedVertLine = 1,
  goFixedHorzLine = 2,
  goVertLine = 4,
  goHorzLine = 8,
  goEditing = 16,
  goRowSelect = 32,
  goAlwaysShowEditor = 64,
};

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth, ssAutoHorizontal, ssAutoVertical, ssAutoBoth };

// A custom column: its title and its own font, colours and visibility.
struct TGridColumnTitle {
  std::string Caption;
  TColor Color = 0xF0F0F0;
  int Alignment = 0;  // 0 left, 1 right, 2 centred
  QFont Font;
  TColor FontColor = 0;
};

struct TGridColumn {
  TGridColumnTitle Title;
  QFont Font;
  TColor FontColor = 0;
  bool Visible = true;
  std::string FieldName;  // the database grid's column of the row set
};

class TGridView : public QAbstractScrollArea {
  Q_OBJECT
  // The sizes a window's zoom rescales.
  Q_PROPERTY(int defaultColumnWidth READ DefaultColWidth WRITE SetDefaultColWidth)
  Q_PROPERTY(int defaultRowHeight READ DefaultRowHeight WRITE SetDefaultRowHeight)
  Q_PROPERTY(QList<int> columnWidths READ ColumnWidthList WRITE SetColumnWidthList)
  Q_PROPERTY(QList<int> rowHeights READ RowHeightList WRITE SetRowHeightList)
 public:
  explicit TGridView(QWidget* parent = nullptr);
  ~TGridView() override;

  int ColCount() const { return int(colWidths_.size()); }
  int RowCount() const { return int(rowHeights_.size()); }
  virtual void SetColCount(int count);
  virtual void SetRowCount(int count);
  int FixedCols() const { return fixedCols_; }
  int FixedRows() const { return fixedRows_; }
  void SetFixedCols(int count);
  void SetFixedRows(int count);

  int ColWidths(int col) const;
  void SetColWidths(int col, int width);
  int RowHeights(int row) const;
  void SetRowHeights(int row, int height);
  int DefaultColWidth() const { return defaultColWidth_; }
  int DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultColWidth(int width);
  // Every row takes the new height.
  void SetDefaultRowHeight(int height);
  int GridLineWidth() const { return 1; }
  QList<int> ColumnWidthList() const { return QList<int>(colWidths_.begin(), colWidths_.end()); }
  QList<int> RowHeightList() const { return QList<int>(rowHeights_.begin(), rowHeights_.end()); }
  void SetColumnWidthList(const QList<int>& widths);
  void SetRowHeightList(const QList<int>& heights);

  // Custom columns: with any, the grid has FixedCols plus one column per entry.
  std::vector<TGridColumn> Columns;
  void ColumnsChanged();

  unsigned Options = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine;
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle style);
  TColor Color = 0xFFFFFF;
  TColor FixedColor = 0xF0F0F0;
  TColor AlternateColor = 0xFFFFFF;
  TColor GridLineColor = 0xC0C0C0;
  TColor FontColor = 0;

  // The current cell.
  int Col() const { return col_; }
  int Row() const { return row_; }
  void SetCol(int col) { SetCurrent(col, row_); }
  void SetRow(int row) { SetCurrent(col_, row); }
  void SetCurrent(int col, int row);
  // The first scrolling row and column on screen.
  int TopRow() const { return topRow_; }
  int LeftCol() const { return leftCol_; }
  void SetTopRow(int row);
  void SetLeftCol(int col);

  // The cell under a point of the viewport; false, and -1 each, outside every cell.
  bool MouseToCell(int x, int y, int& col, int& row) const;
  // The cell's rectangle on the viewport, for fixed cells where they stay; empty when it is off screen.
  TCellRect CellRect(int col, int row) const;
  // The width the columns are sized to: the grid less its frame.
  int GridWidth() const;
  int VisibleRowCount() const;

  // The in-place editor (a line edit): it keeps its own keys while it has the focus.
  QLineEdit* Editor() const { return editor_; }
  bool EditorShowing() const;
  virtual void EditorShow();
  virtual void EditorHide();
  // The editor's text into its cell (for a reader of the cells while the user types).
  void CommitEditor();

  std::function<void(TGridView*, bool isColumn, int index)> OnHeaderClick;
  std::function<void(TGridView*, int col, int row, bool& canSelect)> OnSelectCell;
  std::function<void(TGridView*, int col, int row)> OnSelection;
  std::function<void(TGridView*)> OnEditingDone;
  // Drawn after the grid's own painting of a cell.
  std::function<void(TGridView*, QPainter&, int col, int row, const TCellRect&, TGridDrawState)> OnDrawCell;

  // Paints every cell in view onto a painter over the viewport (the paint handler, benchmarks).
  void PaintCells(QPainter& painter);

 protected:
  virtual std::string CellText(int col, int row) const = 0;
  virtual void SetCellText(int col, int row, const std::string& text) {}
  // Paints a cell's contents over its background; the painter is clipped to the cell.
  virtual void DrawCell(QPainter& painter, int col, int row, const TCellRect& rect, TGridDrawState state) = 0;
  virtual void DrawCellGrid(QPainter& painter, int col, int row, const TCellRect& rect, TGridDrawState state);
  virtual void HeaderClick(bool isColumn, int index);
  virtual TGridDrawState CellState(int col, int row) const;
  // The canvas font while a cell is drawn or measured.
  QFont CanvasFont;
  QPainter* MeasuringCanvas();
  // The font the cell is painted in.
  virtual QFont CellFont(int col, int row) { return font(); }
  // A title shown shortened has its whole text as the tooltip of its cell.
  bool viewportEvent(QEvent* event) override;

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  void RepaintRow(int row);
  void UpdateScrollBars();

 private:
  int FixedWidth() const;
  int FixedHeight() const;
  // With goEditing and goAlwaysShowEditor the editor comes back on every cell made current.
  bool AlwaysEditing() const { return (Options & goEditing) && (Options & goAlwaysShowEditor); }
  int LastTopRow() const;
  int LastLeftCol() const;

  std::vector<int> colWidths_, rowHeights_;
  int fixedCols_ = 1, fixedRows_ = 1;
  int defaultColWidth_ = 64, defaultRowHeight_ = 20;
  TScrollStyle scrollBars_ = ssAutoBoth;
  int col_ = 1, row_ = 1, topRow_ = 1, leftCol_ = 1;
  bool updatingBars_ = false;
  QLineEdit* editor_ = nullptr;
  QImage* measureImage_ = nullptr;
  QPainter* measurePainter_ = nullptr;
};
