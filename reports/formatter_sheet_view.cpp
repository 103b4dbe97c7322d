/*
 * Shows a sheet in a scrolling area whose column letters and row numbers stay in place. The view
 * keeps a reference to the sheet and no copy, so the sheet must outlive it, and whoever changes
 * the sheet calls SheetChanged to renew scroll ranges and picture; a resize does the same.
 * Painting turns the scroll positions into column edges and a row range, has the shared cell
 * routine paint the cells and then puts the headers along the edges.
 */
#include "reports/formatter_sheet_view.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

#include "display/color_values.h"
#include "reports/formatter_painter.h"

TSheetView::TSheetView(const TSheet& sheet, QWidget* parent) : QAbstractScrollArea(parent), sheet_(sheet) {
  setObjectName("Grid");
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setAutoFillBackground(true);
  viewport()->setBackgroundRole(QPalette::Base);
  QPalette p = viewport()->palette();
  // White whatever the theme, because the cell routine picks legible text colours against white.
  // The viewport fills itself with it, so paintEvent paints no background.
  p.setColor(QPalette::Base, Qt::white);
  viewport()->setPalette(p);
}

int TSheetView::SheetWidth() const {
  int width = HeaderWidth;
  for (int w : sheet_.ColumnWidths) width += w;
  return width;
}

int TSheetView::WidthForSheet() const {
  // The bar's size hint is used, so the result is the same whether or not the bar is showing.
  return SheetWidth() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
}

void TSheetView::SheetChanged() {
  const QSize room = viewport()->size();
  // The extra row is the header: 100 rows in a viewport 600 high give 101 * 22 - 600 = 1622. A
  // sheet that fits gives 0, never a negative range.
  verticalScrollBar()->setRange(0, std::max(0, (sheet_.RowCount() + 1) * RowHeight - room.height()));
  verticalScrollBar()->setPageStep(room.height());
  verticalScrollBar()->setSingleStep(RowHeight);
  horizontalScrollBar()->setRange(0, std::max(0, SheetWidth() - room.width()));
  horizontalScrollBar()->setPageStep(room.width());
  horizontalScrollBar()->setSingleStep(20);
  viewport()->update();
}

void TSheetView::SetFixedColor(TColor color) {
  fixedColor_ = color;
  viewport()->update();
}

// The scroll bar limits the value to its range, so a row near the end may come out lower than
// first. The range must be up to date: call SheetChanged before this.
void TSheetView::ShowRow(int row) { verticalScrollBar()->setValue(row * RowHeight); }

void TSheetView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  SheetChanged();
}

void TSheetView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const int dx = horizontalScrollBar()->value(), dy = verticalScrollBar()->value();
  const QRect room = viewport()->rect();
  std::array<double, TSheet::ColumnCount + 1> colX{};
  colX[0] = HeaderWidth - dx;
  for (int c = 0; c < TSheet::ColumnCount; ++c) colX[c + 1] = colX[c] + sheet_.ColumnWidths[c];
  // Two rows of lead are enough for areas up to three rows high: at dy 220 row 10 is the first in
  // view, and painting starts at row 8.
  const int first = std::max(0, dy / RowHeight - 2);  // a merged area may begin above the view
  const int last = std::min(sheet_.RowCount() - 1, (dy + room.height()) / RowHeight);
  painter.save();
  // Keeps cells that are partly scrolled away out of the header strips.
  painter.setClipRect(QRect(HeaderWidth, RowHeight, room.width(), room.height()));
  PaintSheetRows(painter, sheet_, first, last, colX, [&](int row) { return double(RowHeight + row * RowHeight - dy); },
                 RowHeight, TSheetPaint{});
  painter.restore();

  // The headers over the cells: column letters, row numbers.
  const QColor fixed = ToQColor(fixedColor_);
  QFont headerFont = font();
  painter.setFont(headerFont);
  painter.fillRect(QRect(0, 0, room.width(), RowHeight), fixed);
  painter.fillRect(QRect(0, 0, HeaderWidth, room.height()), fixed);
  painter.setPen(QColor(160, 160, 160));
  for (int c = 0; c < TSheet::ColumnCount; ++c) {
    const QRect cell(int(colX[c]), 0, sheet_.ColumnWidths[c], RowHeight);
    if (cell.right() < HeaderWidth) continue;
    painter.save();
    painter.setClipRect(QRect(HeaderWidth, 0, room.width(), RowHeight));
    painter.setPen(QColor(160, 160, 160));
    // drawRect with a thin pen covers one pixel more than the rectangle's width and height, hence
    // the -1.
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    painter.drawText(cell, Qt::AlignCenter, QString(QChar('A' + c)));
    painter.restore();
  }
  for (int row = first; row <= last; ++row) {
    const QRect cell(0, RowHeight + row * RowHeight - dy, HeaderWidth, RowHeight);
    // Rows of the lead above the view lie wholly behind the column letters and need no number.
    if (cell.bottom() < RowHeight) continue;
    painter.save();
    painter.setClipRect(QRect(0, RowHeight, HeaderWidth, room.height()));
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    painter.drawText(cell, Qt::AlignCenter, QString::number(row + 1));
    painter.restore();
  }
}
