#pragma once
// Painting the formatter's sheet cells, one routine for the screen and the printer: text runs in
// their fonts and colours, alignment, text running on into empty neighbours, thick borders.
#include <QFont>
#include <array>
#include <functional>
#include <QRectF>

#include "database/formatter/deal_sheet.h"
#include "database/formatter/sheet.h"

class QPainter;
class QPaintDevice;

struct TSheetPaint {
  double Unit = 1;       // painter units to a screen pixel
  double FontScale = 1;  // font sizes are multiplied by this (the printer's painter is scaled)
  double Bar = 3;        // border thickness in painter units
  bool Printing = false;  // the page mark is not printed
};

// Paints the cell in rect (painter units); its text may run on from freeLeft to freeRight.
void PaintSheetCell(QPainter& painter, const TSheet& sheet, int row, int col, const QRectF& rect, double freeLeft,
                    double freeRight, const TSheetPaint& how);
// Paints the sheet's rows first to last: column c spans colX[c] to colX[c + 1], a row starts at
// rowTop(row) and is rowHeight high; a merged area is painted whole from its first cell.
void PaintSheetRows(QPainter& painter, const TSheet& sheet, int first, int last,
                    const std::array<double, TSheet::ColumnCount + 1>& colX, const std::function<double(int)>& rowTop,
                    double rowHeight, const TSheetPaint& how);
// The painter's font for a sheet font.
QFont SheetQFont(const TSheetFont& font, double fontScale);
// How wide texts come out on the device when painted as how says, in screen pixels rounded up: a
// printer's fonts are wider or narrower than the screen's, so the sheet that is printed is laid
// out with the printer's widths.
TSheetTextWidth SheetTextWidth(const QPaintDevice* device, const TSheetPaint& how);
// The free room beside a cell, in columns: how far its text may run on into empty cells.
void FreeNeighbours(const TSheet& sheet, int row, int col, int& firstCol, int& lastCol);
