// Printing the formatter's sheet: the cells painted as on screen, in printer units of 1/600 inch.
#include <QPainter>
#include <QPrinter>

#include "core/numbers.h"
#include "core/screen_scale.h"
#include "database/formatter/sheet_files.h"
#include "reports/formatter.h"
#include "reports/formatter_painter.h"
#include "reports/formatter_sheet_view.h"

namespace {
constexpr int TopMargin = 375, LeftMargin = 250, RowHeight = 100, BarThickness = 20;
constexpr double UnitsPerInch = 600;
}  // namespace

int PrintWorksheetGrid(QPrinter& printer, const std::string& title, const TSheetForWidths& layOut) {
  // The printer is shared: a window printed after the sheet gets the resolution it had.
  struct TResolutionKept {
    // The guard is declared before the painter and so destroyed after it: the resolution is put
    // back once painting has ended, on the early return too.
    QPrinter& printer;
    const int resolution = printer.resolution();
    ~TResolutionKept() { printer.setResolution(resolution); }
  } kept{printer};
  printer.setResolution(int(UnitsPerInch));
  QPainter painter;
  if (!painter.begin(&printer)) return 0;
  // The painter works in 1/600 inch whatever the printer's own resolution.
  const double scale = printer.resolution() / UnitsPerInch;
  // The scale comes from the resolution the printer reports, which may not be the one asked for:
  // at 1200 it is 2, and FontScale becomes 0.5 so that fonts are not enlarged with it.
  painter.scale(scale, scale);
  const QRectF page = printer.pageRect(QPrinter::Inch);
  const double pageBottom = page.height() * UnitsPerInch;
  const TSheetPaint how{.Unit = UnitsPerInch / 96, .FontScale = 1 / scale, .Bar = BarThickness, .Printing = true};
  // A unit of 600 / 96 = 6.25 turns the room right of the margin into screen pixels: a page 8
  // inches wide leaves (4800 - 250) / 6.25 = 728.
  const TSheet sheet = layOut(SheetTextWidth(&printer, how), int((page.width() * UnitsPerInch - LeftMargin) / how.Unit));

  std::array<double, TSheet::ColumnCount + 1> colX{};
  colX[0] = LeftMargin;
  for (int c = 0; c < TSheet::ColumnCount; ++c) colX[c + 1] = colX[c] + PixelsTo600Dpi(sheet.ColumnWidths[c]);
  int headWidth = TSheetView::HeaderWidth;  // the row header and sheet columns 0 to 16
  for (int c = 0; c <= 16; ++c) headWidth += sheet.ColumnWidths[c];

  int pages = 0;
  auto pageHead = [&] {
    // Beginning the painter already opened the first page, so a new one is asked for from the
    // second on.
    if (++pages > 1) printer.newPage();
    painter.setPen(Qt::black);
    painter.setFont(SheetQFont({.Points = 12, .Bold = true}, how.FontScale));
    const double ascent = painter.fontMetrics().ascent();
    painter.drawText(QPointF(LeftMargin, TopMargin + ascent), QString::fromStdString(title));
    painter.drawText(QPointF(PixelsTo600Dpi(headWidth), TopMargin + ascent), "Page " + QString::number(pages));
  };
  const int rows = UsedRows(sheet);
  std::vector<double> tops(rows);
  double y = TopMargin;
  for (int row = 0; row < rows; ++row) {
    // y is the top of the row before, so this row would end at y + 200. With the foot at 6600, a y
    // of 6375 still fits a row from 6475 to 6575; the next one starts a page, with its top at 375
    // + 100 + 100 = 575.
    if (row == 0 || sheet.PageStart(row) || y + 2 * RowHeight > pageBottom) {
      pageHead();
      y = TopMargin + RowHeight;
    }
    y += RowHeight;
    tops[row] = y;
    PaintSheetRows(painter, sheet, row, row, colX, [&](int r) { return tops[r]; }, RowHeight, how);
  }
  // A sheet without used rows still gives one page with its heading, so 0 is left to mean that
  // printing could not begin.
  if (pages == 0) pageHead();
  painter.end();
  return pages;
}
