/*
 * Shows a grid of cells in a scrolling viewport, with fixed rows and columns that stay at the top
 * and left, and lets the user select and edit cells. Painting, hit testing and the editor's
 * placement all work from the same state: the sizes, the fixed counts and the first scrolling row
 * and column. The setters of that state run UpdateScrollBars, which brings the bars and the first
 * cells into agreement. Clicks on cells and the movement keys go through SetCurrent, which a
 * handler can refuse. One line editor serves the whole grid, laid over the current cell, and its
 * text reaches the cell only through CommitEditor.
 */
#include "display/grid_view.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>

#include "display/bridge_cell.h"
#include "display/color_values.h"
#include "display/command_slot.h"

TGridView::TGridView(QWidget* parent) : QAbstractScrollArea(parent) {
  colWidths_.assign(5, defaultColWidth_);
  rowHeights_.assign(5, defaultRowHeight_);
  setFocusPolicy(Qt::StrongFocus);
  // PaintCells fills the whole viewport itself, so a background filled by Qt first would be
  // wasted.
  viewport()->setAutoFillBackground(false);
  // As a child of the viewport the editor shares the coordinates CellRect returns and is clipped
  // at the viewport's edges.
  editor_ = new QLineEdit(viewport());
  editor_->setObjectName("GridEditor");
  editor_->setFrame(false);
  editor_->hide();
  editor_->installEventFilter(this);
  // Comes last because it runs UpdateScrollBars, which reads the sizes assigned above.
  SetScrollBars(ssAutoBoth);
}

TGridView::~TGridView() {
  // The painter goes before its image, since a paint device must outlive the painter active on it.
  delete measurePainter_;
  delete measureImage_;
}

// Made at the first request and kept until the grid is destroyed. Text is only measured on it,
// never shown, so a tiny image is enough; callers set the font they need before measuring.
QPainter* TGridView::MeasuringCanvas() {
  if (!measurePainter_) {
    measureImage_ = new QImage(4, 4, QImage::Format_RGB32);
    measurePainter_ = new QPainter(measureImage_);
  }
  return measurePainter_;
}

// The count is kept only as the length of colWidths_: columns that remain keep their widths and
// new ones get the default. The fixed count, the current column and the first scrolling column are
// then pulled into the new range. With 1 fixed column and column 5 current, a count of 3 makes
// column 2 current; a count of 0 leaves it at 0.
void TGridView::SetColCount(int count) {
  count = std::max(0, count);
  colWidths_.resize(size_t(count), defaultColWidth_);
  fixedCols_ = std::min(fixedCols_, count);
  col_ = std::clamp(col_, std::min(fixedCols_, std::max(0, count - 1)), std::max(0, count - 1));
  leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, count - 1));
  UpdateScrollBars();
  viewport()->update();
}

void TGridView::SetRowCount(int count) {
  count = std::max(0, count);
  rowHeights_.resize(size_t(count), defaultRowHeight_);
  fixedRows_ = std::min(fixedRows_, count);
  row_ = std::clamp(row_, std::min(fixedRows_, std::max(0, count - 1)), std::max(0, count - 1));
  // When all rows are fixed, this gives fixedRows_, one past the last row, so loops over the
  // scrolling rows find nothing.
  topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, count - 1));
  UpdateScrollBars();
  viewport()->update();
}

void TGridView::SetFixedCols(int count) {
  fixedCols_ = std::clamp(count, 0, ColCount());
  leftCol_ = std::max(leftCol_, fixedCols_);
  // The current cell is pushed out of the columns that have just become fixed, unless no scrolling
  // column is left; then it may stay on the last one.
  col_ = std::max(col_, std::min(fixedCols_, ColCount() - 1));
  UpdateScrollBars();
  viewport()->update();
}

void TGridView::SetFixedRows(int count) {
  fixedRows_ = std::clamp(count, 0, RowCount());
  topRow_ = std::max(topRow_, fixedRows_);
  row_ = std::max(row_, std::min(fixedRows_, RowCount() - 1));
  UpdateScrollBars();
  viewport()->update();
}

int TGridView::ColWidths(int col) const { return col >= 0 && col < ColCount() ? colWidths_[size_t(col)] : 0; }
int TGridView::RowHeights(int row) const { return row >= 0 && row < RowCount() ? rowHeights_[size_t(row)] : 0; }

void TGridView::SetColWidths(int col, int width) {
  if (col < 0 || col >= ColCount()) return;
  // A negative width becomes 0, which hides the column: PaintCells skips it and MouseToCell never
  // finds it.
  colWidths_[size_t(col)] = std::max(0, width);
  UpdateScrollBars();
  viewport()->update();
}

void TGridView::SetRowHeights(int row, int height) {
  if (row < 0 || row >= RowCount()) return;
  rowHeights_[size_t(row)] = std::max(0, height);
  UpdateScrollBars();
  viewport()->update();
}

// Overwrites the widths of all existing columns as well as setting the one for new columns, so
// widths of single columns must be set after this call.
void TGridView::SetDefaultColWidth(int width) {
  defaultColWidth_ = width;
  std::fill(colWidths_.begin(), colWidths_.end(), width);
  UpdateScrollBars();
  viewport()->update();
}

void TGridView::SetDefaultRowHeight(int height) {
  defaultRowHeight_ = height;
  std::fill(rowHeights_.begin(), rowHeights_.end(), height);
  UpdateScrollBars();
  viewport()->update();
}

// A list shorter than the grid leaves the remaining columns as they are, and surplus entries are
// ignored. The bars are updated once for the whole list.
void TGridView::SetColumnWidthList(const QList<int>& widths) {
  for (int col = 0; col < ColCount() && col < int(widths.size()); ++col) colWidths_[size_t(col)] = std::max(0, widths[col]);
  UpdateScrollBars();
  viewport()->update();
}

void TGridView::SetRowHeightList(const QList<int>& heights) {
  for (int row = 0; row < RowCount() && row < int(heights.size()); ++row) rowHeights_[size_t(row)] = std::max(0, heights[row]);
  UpdateScrollBars();
  viewport()->update();
}

void TGridView::ColumnsChanged() {
  // Columns describes the scrolling columns only, so the fixed ones are added: 1 fixed and 4
  // described give 5. An empty list leaves the count alone.
  if (!Columns.empty()) SetColCount(fixedCols_ + int(Columns.size()));
  viewport()->update();
}

void TGridView::SetScrollBars(TScrollStyle style) {
  scrollBars_ = style;
  auto policy = [&](bool on, bool automatic) {
    return automatic ? Qt::ScrollBarAsNeeded : on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
  };
  setHorizontalScrollBarPolicy(policy(style == ssHorizontal || style == ssBoth,
                                      style == ssAutoHorizontal || style == ssAutoBoth));
  setVerticalScrollBarPolicy(policy(style == ssVertical || style == ssBoth, style == ssAutoVertical || style == ssAutoBoth));
  UpdateScrollBars();
}

int TGridView::FixedWidth() const {
  int w = 0;
  for (int c = 0; c < fixedCols_; ++c) w += colWidths_[size_t(c)];
  return w;
}

int TGridView::FixedHeight() const {
  int h = 0;
  for (int r = 0; r < fixedRows_; ++r) h += rowHeights_[size_t(r)];
  return h;
}

// Taken from the outer width, so it does not change when a vertical scroll bar appears, unlike the
// viewport's width.
int TGridView::GridWidth() const { return width() - 2 * frameWidth(); }

// The highest first row that still fills the view: the rows below it fit.
int TGridView::LastTopRow() const {
  const int room = viewport()->height() - FixedHeight();
  // Adds up rows from the last one upwards while they fit whole. With a room of 80 and ten rows of
  // 30, two rows use 60 and a third would need 90, so the result is row 8.
  int top = RowCount(), used = 0;
  while (top > fixedRows_ && used + rowHeights_[size_t(top - 1)] <= room) used += rowHeights_[size_t(--top)];
  // If even the last row is taller than the room, the loop stops at RowCount; the clamp turns that
  // into the last row, so that it can still be scrolled to.
  return std::clamp(top, fixedRows_, std::max(fixedRows_, RowCount() - 1));
}

int TGridView::LastLeftCol() const {
  const int room = viewport()->width() - FixedWidth();
  int left = ColCount(), used = 0;
  while (left > fixedCols_ && used + colWidths_[size_t(left - 1)] <= room) used += colWidths_[size_t(--left)];
  return std::clamp(left, fixedCols_, std::max(fixedCols_, ColCount() - 1));
}

// Counts a row cut off at the bottom too: a room of 80 with rows of 30 gives 3. Callers that need
// whole rows therefore subtract one.
int TGridView::VisibleRowCount() const {
  const int room = viewport()->height() - FixedHeight();
  int n = 0, used = 0;
  for (int r = topRow_; r < RowCount() && used < room; ++r, ++n) used += rowHeights_[size_t(r)];
  return n;
}

void TGridView::UpdateScrollBars() {
  // Changing a bar's range or value calls scrollContentsBy at once. Without this flag it would
  // take over positions while only one bar is up to date, and would close an open editor.
  updatingBars_ = true;
  verticalScrollBar()->setRange(0, std::max(0, LastTopRow() - fixedRows_));
  verticalScrollBar()->setPageStep(std::max(1, VisibleRowCount()));
  verticalScrollBar()->setValue(topRow_ - fixedRows_);
  horizontalScrollBar()->setRange(0, std::max(0, LastLeftCol() - fixedCols_));
  horizontalScrollBar()->setValue(leftCol_ - fixedCols_);
  updatingBars_ = false;
  // Read back because the bars limit their values to the range just set. With 1 fixed row, a first
  // row of 9 and a last possible one of 6, the range ends at 5, the value 8 becomes 5 and topRow_
  // becomes 6.
  topRow_ = fixedRows_ + verticalScrollBar()->value();
  leftCol_ = fixedCols_ + horizontalScrollBar()->value();
}

void TGridView::SetTopRow(int row) {
  topRow_ = std::clamp(row, fixedRows_, std::max(fixedRows_, LastTopRow()));
  UpdateScrollBars();
  viewport()->update();
}

void TGridView::SetLeftCol(int col) {
  leftCol_ = std::clamp(col, fixedCols_, std::max(fixedCols_, LastLeftCol()));
  UpdateScrollBars();
  viewport()->update();
}

// Reached when the user moves a bar. The pixel offsets are ignored because the grid scrolls by
// whole rows and columns.
void TGridView::scrollContentsBy(int, int) {
  if (updatingBars_) return;
  topRow_ = fixedRows_ + verticalScrollBar()->value();
  leftCol_ = fixedCols_ + horizontalScrollBar()->value();
  // The editor would stay where it was while its cell moved away. It is closed without
  // CommitEditor, so text typed so far is not stored.
  if (EditorShowing()) EditorHide();
  viewport()->update();
}

void TGridView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // The last possible first row and column depend on the viewport's size, so a larger view can
  // pull the content back to fill the new room.
  UpdateScrollBars();
}

// Gives the cell's place in the viewport, with Right and Bottom one past its last pixel. Cells
// scrolled off before the first one, lying beyond the far edge or outside the grid give an empty
// rect. A cell partly in view gives its full size, which can reach past the edge.
TCellRect TGridView::CellRect(int col, int row) const {
  if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return {};
  const int vw = viewport()->width(), vh = viewport()->height();
  int x = 0, y = 0;
  if (col < fixedCols_) {
    for (int c = 0; c < col; ++c) x += colWidths_[size_t(c)];
  } else {
    if (col < leftCol_) return {};
    x = FixedWidth();
    for (int c = leftCol_; c < col && x <= vw; ++c) x += colWidths_[size_t(c)];
  }
  if (row < fixedRows_) {
    for (int r = 0; r < row; ++r) y += rowHeights_[size_t(r)];
  } else {
    if (row < topRow_) return {};
    y = FixedHeight();
    for (int r = topRow_; r < row && y <= vh; ++r) y += rowHeights_[size_t(r)];
  }
  if (x > vw || y > vh) return {};
  return {x, y, x + colWidths_[size_t(col)], y + rowHeights_[size_t(row)]};
}

bool TGridView::MouseToCell(int x, int y, int& col, int& row) const {
  col = row = -1;
  const int fw = FixedWidth(), fh = FixedHeight();
  // Serves both axes: a point within the fixed part is looked up from cell 0, any other from the
  // first scrolling cell. With a fixed part of 20, first cell 5 and sizes of 30, point 55 lies
  // past cell 5, which ends at 50, and gives cell 6.
  auto find = [](int p, int fixedEnd, int fixedCount, int first, const std::vector<int>& sizes) {
    if (p < 0) return -1;
    int at = 0;
    if (p < fixedEnd) {
      for (int i = 0; i < fixedCount; ++i) {
        at += sizes[size_t(i)];
        if (p < at) return i;
      }
      return -1;
    }
    at = fixedEnd;
    for (int i = first; i < int(sizes.size()); ++i) {
      at += sizes[size_t(i)];
      if (p < at) return i;
    }
    return -1;
  };
  const int c = find(x, fw, fixedCols_, leftCol_, colWidths_), r = find(y, fh, fixedRows_, topRow_, rowHeights_);
  // Both axes must hit; otherwise col and row stay -1, even if one of them was found.
  if (c < 0 || r < 0) return false;
  col = c;
  row = r;
  return true;
}

TGridDrawState TGridView::CellState(int col, int row) const {
  TGridDrawState state = 0;
  // Fixed cells never count as selected or focused, even in the current row.
  if (col < fixedCols_ || row < fixedRows_) return gdFixed;
  // With goRowSelect the whole current row is selected, but only the cell in the current column
  // can have the focus.
  const bool current = row == row_ && (col == col_ || (Options & goRowSelect));
  if (current) state |= gdSelected;
  if (current && col == col_ && hasFocus()) state |= gdFocused;
  return state;
}

// The lines take the last pixel column and row inside the cell, so neighbouring cells do not draw
// a shared line twice.
void TGridView::DrawCellGrid(QPainter& painter, int col, int row, const TCellRect& r, TGridDrawState state) {
  const bool fixed = state & gdFixed;
  const QColor line = ToQColor(fixed ? 0x808080 : GridLineColor);
  if (Options & (fixed ? goFixedVertLine : goVertLine)) painter.fillRect(r.Right - 1, r.Top, 1, r.Height(), line);
  if (Options & (fixed ? goFixedHorzLine : goHorzLine)) painter.fillRect(r.Left, r.Bottom - 1, r.Width(), 1, line);
}

void TGridView::PaintCells(QPainter& painter) {
  const int vw = viewport()->width(), vh = viewport()->height();
  const int fw = FixedWidth(), fh = FixedHeight();
  // rows and columns in view: the fixed ones, then the scrolling ones from the first on screen
  std::vector<std::pair<int, int>> cols, rows;  // index, start
  int x = 0;
  for (int c = 0; c < fixedCols_; ++c) cols.push_back({c, x}), x += colWidths_[size_t(c)];
  for (int c = leftCol_; c < ColCount() && x < vw; ++c) cols.push_back({c, x}), x += colWidths_[size_t(c)];
  int y = 0;
  for (int r = 0; r < fixedRows_; ++r) rows.push_back({r, y}), y += rowHeights_[size_t(r)];
  for (int r = topRow_; r < RowCount() && y < vh; ++r) rows.push_back({r, y}), y += rowHeights_[size_t(r)];
  // Covers the area beyond the last column and row, which no cell paints.
  painter.fillRect(QRect(0, 0, vw, vh), palette().color(QPalette::Window));
  for (auto [row, top] : rows)
    for (auto [col, left] : cols) {
      const TCellRect r{left, top, left + colWidths_[size_t(col)], top + rowHeights_[size_t(row)]};
      if (r.Width() <= 0 || r.Height() <= 0) continue;
      // scrolling cells never reach under the fixed ones
      TCellRect clip = r;
      if (col >= fixedCols_) clip.Left = std::max(clip.Left, fw);
      if (row >= fixedRows_) clip.Top = std::max(clip.Top, fh);
      if (clip.Width() <= 0 || clip.Height() <= 0) continue;
      const TGridDrawState state = CellState(col, row);
      painter.save();
      painter.setClipRect(ToQRect(clip));
      painter.fillRect(ToQRect(r), ToQColor((state & gdFixed) ? FixedColor : Color));
      // The order matters: content goes over the background, lines over the content, and
      // OnDrawCell comes last so that it can paint over all of them. It gets the full rect, while
      // the clip keeps it within the visible part.
      DrawCell(painter, col, row, r, state);
      DrawCellGrid(painter, col, row, r, state);
      if (OnDrawCell) OnDrawCell(this, painter, col, row, r, state);
      painter.restore();
    }
}

void TGridView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  PaintCells(painter);
}

void TGridView::RepaintRow(int row) {
  // Only the rect's top and height are used. If the first scrolling column is scrolled off or the
  // row is out of view, the rect is empty and the whole viewport is repainted.
  const TCellRect r = CellRect(std::min(fixedCols_, ColCount() - 1), row);
  if (r.Height() > 0) viewport()->update(0, r.Top, viewport()->width(), r.Height());
  else viewport()->update();
}

void TGridView::SetCurrent(int col, int row) {
  if (ColCount() == 0 || RowCount() == 0) return;
  // Targets outside the grid are brought to its nearest scrolling cell, so callers can pass row_ -
  // 1 or row_ + 1 without checking.
  col = std::clamp(col, std::min(fixedCols_, ColCount() - 1), ColCount() - 1);
  row = std::clamp(row, std::min(fixedRows_, RowCount() - 1), RowCount() - 1);
  bool canSelect = true;
  if (OnSelectCell) OnSelectCell(this, col, row, canSelect);
  // A refusal leaves the current cell, the scroll position and an open editor as they were.
  if (!canSelect) return;
  // Must come before col_ and row_ change, because CommitEditor writes to the current cell.
  if (EditorShowing()) CommitEditor();
  col_ = col;
  row_ = row;
  // brought into view
  if (row_ >= fixedRows_ && row_ < topRow_) SetTopRow(row_);
  else if (row_ >= fixedRows_ && row_ >= topRow_ + std::max(1, VisibleRowCount() - 1) && VisibleRowCount() > 0) {
    // Finds the highest first row that still shows the new row whole at the bottom. With a room of
    // 80, rows of 30 and first row 1, row 3 is cut off; rows 2 and 3 use 60, so row 2 becomes the
    // first. With a room of 90 the result is row 1 and nothing scrolls.
    int top = row_, used = rowHeights_[size_t(row_)];
    const int room = viewport()->height() - FixedHeight();
    while (top > fixedRows_ && used + rowHeights_[size_t(top - 1)] <= room) used += rowHeights_[size_t(--top)];
    if (top > topRow_) SetTopRow(top);
  }
  if (OnSelection) OnSelection(this, col_, row_);
  viewport()->update();
  if (AlwaysEditing()) EditorShow();
}

void TGridView::HeaderClick(bool isColumn, int index) {
  if (OnHeaderClick) OnHeaderClick(this, isColumn, index);
}

void TGridView::mousePressEvent(QMouseEvent* event) {
  RunCommand([&] {
    // Taking the focus makes an open editor lose it, and eventFilter then commits the text while
    // its cell is still the current one.
    setFocus();
    int col, row;
    if (!MouseToCell(int(event->position().x()), int(event->position().y()), col, row)) return;
    if (event->button() != Qt::LeftButton) return;
    // Rows are tested first, so the corner where fixed rows and columns meet counts as a column
    // header.
    if (row < fixedRows_) HeaderClick(true, col);
    else if (col < fixedCols_) HeaderClick(false, row);
    else SetCurrent(col, row);
  });
}

void TGridView::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void TGridView::mouseDoubleClickEvent(QMouseEvent* event) {
  RunCommand([&] {
    int col, row;
    // The first click of the pair has already tried to select the cell. If that was refused, the
    // cell is not the current one and no editor opens.
    if (MouseToCell(int(event->position().x()), int(event->position().y()), col, row) && col == col_ && row == row_ &&
        (Options & goEditing) && col >= fixedCols_ && row >= fixedRows_)
      EditorShow();
  });
}

void TGridView::keyPressEvent(QKeyEvent* event) {
  RunCommand([&] {
    switch (event->key()) {
      case Qt::Key_Up: SetCurrent(col_, row_ - 1); return;
      case Qt::Key_Down: SetCurrent(col_, row_ + 1); return;
      // The return is outside the condition, so with goRowSelect the key is taken but does
      // nothing.
      case Qt::Key_Left: if (!(Options & goRowSelect)) SetCurrent(col_ - 1, row_); return;
      case Qt::Key_Right: if (!(Options & goRowSelect)) SetCurrent(col_ + 1, row_); return;
      // Moves one row less than the count in view, as the last may be cut off: 3 counted rows move
      // by 2, and the step is at least 1.
      case Qt::Key_PageDown: SetCurrent(col_, row_ + std::max(1, VisibleRowCount() - 1)); return;
      case Qt::Key_PageUp: SetCurrent(col_, row_ - std::max(1, VisibleRowCount() - 1)); return;
      case Qt::Key_F2:
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (Options & goEditing) EditorShow();
        return;
    }
    const QString typed = event->text();
    // A printable character starts editing and replaces the cell's text. Combinations with Ctrl or
    // Alt are left to the base class.
    if ((Options & goEditing) && !typed.isEmpty() && typed[0].isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      EditorShow();
      editor_->setText(typed);
      return;
    }
    QAbstractScrollArea::keyPressEvent(event);
  });
}

bool TGridView::EditorShowing() const { return editor_->isVisible(); }

void TGridView::EditorShow() {
  if (col_ < fixedCols_ || row_ < fixedRows_ || col_ >= ColCount() || row_ >= RowCount()) return;
  const TCellRect r = CellRect(col_, row_);
  // A cell scrolled out of view has an empty rect, and the editor stays closed.
  if (r.Width() <= 0) return;
  editor_->setGeometry(ToQRect(r));
  editor_->setFont(font());
  editor_->setText(QString::fromStdString(CellText(col_, row_)));
  editor_->selectAll();
  editor_->show();
  editor_->setFocus();
}

void TGridView::CommitEditor() {
  if (!EditorShowing()) return;
  // Text and cell are copied before anything else runs, so a change of the current cell during the
  // calls below cannot redirect the text. The editor is already hidden when SetCellText and
  // OnEditingDone run, so a loss of focus there does not commit again.
  const std::string text = editor_->text().toStdString();
  const int col = col_, row = row_;
  EditorHide();
  SetCellText(col, row, text);
  if (OnEditingDone) OnEditingDone(this);
}

void TGridView::EditorHide() {
  // Asked before hiding, which takes the focus away from the editor. The grid takes it back only
  // if the editor had it, so focus that has moved elsewhere is left there.
  const bool hadFocus = editor_->hasFocus();
  editor_->hide();
  if (hadFocus) setFocus();
  RepaintRow(row_);
}

bool TGridView::viewportEvent(QEvent* event) {
  return GuardedAnswer(true, [&] {
    if (event->type() == QEvent::ToolTip) {
      const auto* help = static_cast<QHelpEvent*>(event);
      int col, row;
      if (MouseToCell(help->pos().x(), help->pos().y(), col, row) && row < FixedRows()) {
        QPainter& canvas = *MeasuringCanvas();
        // The width depends on the font, so the cell's own is set before checking whether its
        // title is shortened. Only fixed rows get this tip, and only when their text does not show
        // in full.
        canvas.setFont(CellFont(col, row));
        if (const std::string text = CellText(col, row); TitleShortened(canvas, text, ColWidths(col))) {
          QToolTip::showText(help->globalPos(), QString::fromStdString(text), viewport());
          return true;
        }
      }
    }
    return QAbstractScrollArea::viewportEvent(event);
  });
}

bool TGridView::eventFilter(QObject* watched, QEvent* event) {
  return GuardedAnswer(true, [&] {
    if (watched == editor_) {
      if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
          case Qt::Key_Return:
          case Qt::Key_Enter:
            CommitEditor();
            if (AlwaysEditing()) EditorShow();
            return true;
          // Closes the editor without storing, so the cell keeps its text.
          case Qt::Key_Escape: EditorHide(); return true;
          // Commits before moving, so the text is stored even if OnSelectCell then refuses the new
          // cell.
          case Qt::Key_Up: CommitEditor(); SetCurrent(col_, row_ - 1); return true;
          case Qt::Key_Down: CommitEditor(); SetCurrent(col_, row_ + 1); return true;
        }
      } else if (event->type() == QEvent::FocusOut && EditorShowing()) {
        // Leaving the editor stores its text. One already hidden is passed over by the condition
        // above, so text dropped with Escape is not stored after all.
        CommitEditor();
      }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
  });
}
