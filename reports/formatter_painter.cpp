/*
 * Turns sheet cells into painter calls. PaintSheetRows walks a range of rows, skips cells that are
 * empty or belong to a merged area begun elsewhere, works out the rectangle and the free room of
 * the others and hands them to PaintSheetCell, which measures the text runs, draws them on one
 * baseline and lays the borders over them. Sizes that differ between screen and printer come in
 * through TSheetPaint.
 */
#include "reports/formatter_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "display/color_values.h"
#include "display/suit_text.h"

QFont SheetQFont(const TSheetFont& font, double fontScale) {
  QFont q(SheetFontName);
  q.setPointSizeF(font.Points * fontScale);
  q.setBold(font.Bold);
  q.setItalic(font.Italic);
  q.setUnderline(font.Underline);
  return q;
}

// The function returned holds a copy of how but only the pointer to the device, so the device must
// outlive it.
TSheetTextWidth SheetTextWidth(const QPaintDevice* device, const TSheetPaint& how) {
  return [device, how](const std::string& text, const TSheetFont& font) {
    // A painter whose fonts are scaled by FontScale works in device units times FontScale.
    const double units = QFontMetricsF(SheetQFont(font, how.FontScale), device)
                             .horizontalAdvance(QString::fromStdString(text)) * how.FontScale;
    return int(std::ceil(units / how.Unit));
  };
}

// The room ends at the sheet's edge or at the first neighbour with text or a merged area; a border
// alone does not end it. With text in columns 2, 4 and 6 and nothing between them, column 4 gets 3
// to 5.
void FreeNeighbours(const TSheet& sheet, int row, int col, int& firstCol, int& lastCol) {
  auto free = [&](int c) { return sheet.At(row, c).Runs.empty() && !sheet.MergeAt(row, c); };
  firstCol = col;
  while (firstCol > 0 && free(firstCol - 1)) --firstCol;
  lastCol = col;
  while (lastCol + 1 < TSheet::ColumnCount && free(lastCol + 1)) ++lastCol;
}

void PaintSheetCell(QPainter& painter, const TSheet& sheet, int row, int col, const QRectF& rect, double freeLeft,
                    double freeRight, const TSheetPaint& how) {
  const TSheetCell& cell = sheet.At(row, col);
  // The page mark is a lone "." in column 0 of a row that starts a page. Printing leaves out just
  // this text; the cell's borders are still painted.
  if (!cell.Runs.empty() && !(how.Printing && col == 0 && sheet.PageStart(row) && cell.Text() == ".")) {
    struct TPiece {
      QFont Font;
      double Width;
    };
    // All runs are measured before one is drawn: right and centre alignment need the total width,
    // and the largest ascent and descent give runs of different sizes a common baseline.
    std::vector<TPiece> pieces;
    double width = 0, ascent = 0, descent = 0;
    for (const TTextRun& run : cell.Runs) {
      QFont font = SheetQFont(run.Font, how.FontScale);
      painter.setFont(font);
      const QFontMetricsF metrics = painter.fontMetrics();
      const double w = metrics.horizontalAdvance(QString::fromStdString(run.Text));
      pieces.push_back({painter.font(), w});
      width += w;
      ascent = std::max(ascent, metrics.ascent());
      descent = std::max(descent, metrics.descent());
    }
    const double pad = SheetCellPadding * how.Unit;
    double x = rect.left() + pad;
    if (cell.HAlign == THorzAlign::Right) x = rect.right() - pad - width;
    if (cell.HAlign == THorzAlign::Centre) x = rect.left() + (rect.width() - width) / 2;
    double baseline = rect.bottom() - descent - how.Unit;
    if (cell.VAlign == TVertAlign::Top) baseline = rect.top() + ascent;
    // With a height of 22, an ascent of 12 and a descent of 4 the baseline lies 15 below the top,
    // which leaves 3 above and 3 below the text.
    if (cell.VAlign == TVertAlign::Centre) baseline = rect.top() + (rect.height() + ascent - descent) / 2;
    painter.save();
    // Text may spread sideways over the free room but not out of its row. Intersecting keeps the
    // caller's own clip in force, such as the one that protects the headers on screen.
    painter.setClipRect(QRectF(QPointF(freeLeft, rect.top()), QPointF(freeRight, rect.bottom())), Qt::IntersectClip);
    for (size_t i = 0; i < cell.Runs.size(); ++i) {
      painter.setFont(pieces[i].Font);
      // the sheet is white on screen and on paper; the files keep the runs' own colours
      painter.setPen(LegibleText(Qt::white, ToQColor(cell.Runs[i].Font.Color)));
      painter.drawText(QPointF(x, baseline), QString::fromStdString(cell.Runs[i].Text));
      x += pieces[i].Width;
    }
    painter.restore();
  }
  if (cell.Borders) {
    // The bars lie inside the rectangle and are painted after the text clip is gone, so they cover
    // text that reaches them.
    const double b = how.Bar;
    if (cell.Borders & sbTop) painter.fillRect(QRectF(rect.left(), rect.top(), rect.width(), b), Qt::black);
    if (cell.Borders & sbLeft) painter.fillRect(QRectF(rect.left(), rect.top(), b, rect.height()), Qt::black);
    if (cell.Borders & sbRight) painter.fillRect(QRectF(rect.right() - b, rect.top(), b, rect.height()), Qt::black);
    if (cell.Borders & sbBottom) painter.fillRect(QRectF(rect.left(), rect.bottom() - b, rect.width(), b), Qt::black);
  }
}

void PaintSheetRows(QPainter& painter, const TSheet& sheet, int first, int last,
                    const std::array<double, TSheet::ColumnCount + 1>& colX, const std::function<double(int)>& rowTop,
                    double rowHeight, const TSheetPaint& how) {
  // The first cell paints the whole merged area, so its other cells are skipped. An area that
  // begins above the first row asked for is therefore not painted at all, and callers must start
  // early enough.
  auto covered = [&](int row, int col) {
    for (const TMergedArea& a : sheet.Merges)
      if (row >= a.Row && row <= a.LastRow && col >= a.Col && col <= a.LastCol && (row != a.Row || col != a.Col))
        return true;
    return false;
  };
  for (int row = first; row <= last && row < sheet.RowCount(); ++row) {
    const double top = rowTop(row);
    for (int col = 0; col < TSheet::ColumnCount; ++col) {
      if (sheet.At(row, col).Empty() || covered(row, col)) continue;
      int rows = 1, lastCol = col;
      if (const TMergedArea* area = sheet.MergeAt(row, col)) {
        rows = area->LastRow - area->Row + 1;
        lastCol = std::min(area->LastCol, TSheet::ColumnCount - 1);
      }
      int freeFirst = col, freeLast = lastCol;
      // Only a cell one column wide may run on into its neighbours; text in a wider merged area
      // stays within the area.
      if (lastCol == col) FreeNeighbours(sheet, row, col, freeFirst, freeLast);
      const QRectF rect(QPointF(colX[col], top), QPointF(colX[lastCol + 1], top + rows * rowHeight));
      PaintSheetCell(painter, sheet, row, col, rect, colX[freeFirst], colX[freeLast + 1], how);
    }
  }
}
