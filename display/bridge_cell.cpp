/*
 * Paints one grid cell from its text and a TFormatOptions record, and measures text the same way
 * for the code that sizes columns. DrawBridgeCell lays down the background, then the text or
 * picture, then the sort arrow, raised edges, border and bottom line, each over what came before.
 * PaintBackground hands back the ground colour, from which the legible text and suit colours are
 * chosen. Measuring goes through DrawSuitText with drawing switched off, so it depends on the font
 * the canvas holds at that moment.
 */
#include "display/bridge_cell.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "core/numbers.h"
#include "core/text_utils.h"
#include "core/text_wrap.h"
#include "display/color_values.h"
#include "display/suit_text.h"

QRect ToQRect(const TCellRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

// QRect::right() is left + width - 1, so the outside edge is computed from the width: a QRect of
// left 0 and width 10 gives Right 10, not 9.
TCellRect FromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

int SystemScrollBarWidth() {
  // Without a QApplication, as in a program with no widgets, there is no widget style to ask, and
  // 16 is used.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()))
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  return 16;
}

TFormatOptions::TFormatOptions() : ScrollBarWidth(SystemScrollBarWidth()) {}

void TFormatOptions::Reset() {
  AddPercent = Boxed = Raised = HideData = false;
  BottomLine = TopLine = Decimals = FormatKind = BorderMode = 0;
  BorderColor = 0;
  BorderSides = 15;
  BrushStyle = Qt::SolidPattern;
  BrushColor.reset();
  ScrollBarWidth = SystemScrollBarWidth();
}

bool TFormatOptions::HasSelectedText(const std::string& s) const { return SelectedIds.count(s) > 0; }

bool TFormatOptions::IsSelected(long long id) const { return HasSelectedText(IntToStr(id)); }

void TFormatOptions::ToggleSelectedText(const std::string& s) {
  // erase returns how many entries it removed; 0 means the text was not selected, so it is added.
  if (!SelectedIds.erase(s)) SelectedIds.insert(s);
}

void TFormatOptions::ToggleSelected(long long id) { ToggleSelectedText(IntToStr(id)); }

void TFormatOptions::ToggleSelectedRange(long long a, long long b) {
  // Both ends count and their order does not matter: 5 and 3 toggle 3, 4 and 5. Rows already
  // selected inside the range become unselected.
  for (long long id = std::min(a, b); id <= std::max(a, b); ++id) ToggleSelected(id);
}

void TFormatOptions::ToggleSelectedRangeText(const std::string& s1, const std::string& s2) {
  ToggleSelectedRange(StrToIntDef(s1, 0), StrToIntDef(s2, 1));
}

namespace {

constexpr TColor White = 0xFFFFFF, Grey = 0x808080, LightGrey = 0xC0C0C0, Black = 0;

void Fill(QPainter& canvas, const TCellRect& r, TColor color) {
  if (r.Width() > 0 && r.Height() > 0) canvas.fillRect(ToQRect(r), ToQColor(color));
}

// A line from (x1, y1) towards (x2, y2), the end point left out; wider pens are centred on it.
void Line(QPainter& canvas, int x1, int y1, int x2, int y2, TColor color, int width) {
  if (width <= 1) {
    if (y1 == y2) Fill(canvas, {std::min(x1, x2), y1, std::max(x1, x2), y1 + 1}, color);
    else Fill(canvas, {x1, std::min(y1, y2), x1 + 1, std::max(y1, y2)}, color);
    return;
  }
  // A line of width 3 at y 10 has before = 1 and fills rows 9 to 11; with an even width the extra
  // pixel falls before the centre, so width 2 fills rows 9 and 10.
  const int before = width / 2;
  if (y1 == y2) Fill(canvas, {std::min(x1, x2), y1 - before, std::max(x1, x2), y1 - before + width}, color);
  else Fill(canvas, {x1 - before, std::min(y1, y2), x1 - before + width, std::max(y1, y2)}, color);
}

// A rectangle filled with brush and outlined in one pixel of pen, right and bottom left out.
void Frame(QPainter& canvas, const TCellRect& r, TColor pen, const QBrush& brush) {
  if (r.Width() <= 0 || r.Height() <= 0) return;
  canvas.fillRect(ToQRect(r), brush);
  Line(canvas, r.Left, r.Top, r.Right, r.Top, pen, 1);
  Line(canvas, r.Left, r.Bottom - 1, r.Right, r.Bottom - 1, pen, 1);
  Line(canvas, r.Left, r.Top, r.Left, r.Bottom, pen, 1);
  Line(canvas, r.Right - 1, r.Top, r.Right - 1, r.Bottom, pen, 1);
}

struct TBackground {
  TColor Pen;     // the pen the canvas holds afterwards
  TColor Ground;  // the colour the text stands on
};

// The background reaches 3 pixels beside the cell and 12 below it; the clip keeps what shows.
TBackground PaintBackground(QPainter& canvas, int col, const TCellRect& rect, TGridDrawState state,
                            const TFormatOptions& f) {
  const TCellRect g{rect.Left - 3, rect.Top, rect.Right + 3, rect.Bottom + 12};
  TColor pen = Black;
  const TColor background = f.BrushColor.value_or(f.CellColor);
  TColor brush = background;
  if (f.GridBox) {
    pen = LightGrey;
    Frame(canvas, g, pen, ToQColor(brush));
  } else {
    Fill(canvas, g, brush);
  }
  if (f.HatchColor != NoHatch) canvas.fillRect(ToQRect(g), QBrush(ToQColor(f.HatchColor), Qt::DiagCrossPattern));
  if (state & gdFixed) {
    Fill(canvas, {g.Left, g.Top, g.Right - 1, g.Top + 1}, White);
    Fill(canvas, {g.Left, g.Top + 1, g.Left + 1, g.Bottom}, White);
    Fill(canvas, {g.Right - 2, g.Top, g.Right - 1, g.Bottom}, Grey);
    Fill(canvas, {g.Left + (col == 0 ? 2 : 0), g.Bottom - 3, g.Right, g.Bottom}, Grey);
    brush = Grey;
  }
  // A selected or highlighted cell is filled again, which covers hatch, box and edges, and returns
  // before the top line. The fill is grey for a fixed cell unless its background is 0xF0CAA6, and
  // the cell's own background otherwise. Cells with background 0xF0F0F0 skip this step.
  if (background != 0xF0F0F0 && (state & (gdSelected | gdRowHighlight))) {
    if (background == 0xF0CAA6) brush = background;
    Fill(canvas, g, brush);
    return {pen, brush};
  }
  if (f.TopLine > 0) {
    pen = Black;
    Line(canvas, g.Left, g.Top, g.Right, g.Top, Black, f.TopLine);
  }
  return {pen, background};
}

}  // namespace

// The title row is tested before the fixed rows, so its block is its own text even when it is
// fixed too. With BlockMargin 2 a measured column of 40 gives a block of 39.
int CellBlockWidth(int row, int col, int textWidth, int cellWidth, const TFormatOptions& f) {
  int block;
  if (row == f.TitleRow) block = textWidth;
  else if (row < f.FixedRows) block = cellWidth;
  else if (f.HAlign == 0) block = textWidth;
  // columns past the measured ones have no block of their own: their text is the block
  else block = col >= 0 && col < MeasuredColumns ? f.CellWidths[col] : textWidth;
  return block - f.BlockMargin / 2;
}

// With w 100, tw 20 and aw 40 the block spans 30 to 70. Placement 3 gives 47, so the text ends 3
// pixels inside the block's right edge; placement 4 gives 32, 2 pixels inside its left edge.
// Placements 1 and 2 ignore the block and give 80 and 40.
int CellTextLeft(int hAlign, int w, int tw, int aw) {
  switch (hAlign) {
    case 1: return w - tw;
    case 2: return (w - tw) / 2;
    // a block wider than its cell starts at the cell's left edge, never over the column line
    case 3: return std::max(0, aw + (w - aw) / 2 - tw - 3);
    case 4: return std::max(0, (w - aw) / 2 + 2);
  }
  return 2;
}

void DrawBridgeCell(QPainter& canvas, int col, int row, const TCellRect& rect, TGridDrawState state,
                    std::string text, const TFormatOptions& f) {
  // An empty cell without a border gets no background either, so whatever was painted there before
  // stays visible.
  if (f.BorderMode == 0 && text.empty()) return;
  canvas.save();
  // PaintBackground reaches 12 pixels below the cell, and this clip keeps it out of the next row.
  // Intersecting respects a clip the caller has already set.
  canvas.setClipRect(ToQRect({rect.Left - 3, rect.Top, rect.Right + 3, rect.Bottom}), Qt::IntersectClip);
  const int l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
  const auto [pen, ground] = PaintBackground(canvas, col, rect, state, f);
  // A single blank asks for the background alone: text, arrow and borders are skipped. This early
  // exit needs its own restore to match the save above.
  if (text == " ") {
    canvas.restore();
    return;
  }
  if (f.AddPercent) text += "%";
  const bool sortedHeader = row == 0 && col - f.ColumnOffset == f.SortCol;
  canvas.setFont(f.Font);
  // Captions, the sorted header's lime and red and the suit marks in the nearest colours legible on
  // the ground they stand on.
  const QColor groundColor = ToQColor(ground);
  canvas.setPen(LegibleText(groundColor, ToQColor(sortedHeader ? (f.Ascending ? 0x00FF00 : 0x0000FF) : f.FontColor)));
  const TLegibleSuitMarks legible(groundColor);
  // Pictures keep their raw text because it is compared with "0" further down, and row 0 holds
  // captions rather than values.
  if (f.FormatKind != fkPicture && row != 0) text = ConvertCellText(text, f.FormatKind, f.Decimals);
  int w = r - l;
  // The scroll bar lies over the last visible column, so its text is placed in the width left
  // beside it.
  if (col == f.LastVisibleCol && f.ScrollBarShown && row > 0) w = int(PositiveDifference(w, f.ScrollBarWidth));
  const QFontMetrics metrics(canvas.font());
  const QRect cell = ToQRect(rect);
  // The height left over by one line of text: a cell of 20 with a font height of 15 leaves 4, so y
  // becomes 3 at the bottom, 1 centred and -1 at the top after the step below.
  const int h = (b - t) - metrics.height() - 1;
  int y = f.VAlign == 1 ? h : f.VAlign == 2 ? h / 2 : 0;
  y -= 1;
  std::string line1, line2;
  SplitTwoParts(text, line1, line2, "\r\n");
  // Titles are shortened before they are measured, so the centring below works with the text that
  // is really drawn. The one-line branch draws text, hence the copy back from line1.
  if (row < f.FixedRows) {
    line1 = TitleLineInCell(canvas, line1, w);
    line2 = TitleLineInCell(canvas, line2, w);
    if (line2.empty()) text = line1;
  }
  if (!line2.empty()) {
    // The call with drawing off returns the width needed to centre the line; the next call draws
    // it.
    const int w1 = DrawSuitText(canvas, cell, 0, 0, line1, false, true);
    DrawSuitText(canvas, cell, int(PositiveDifference(w, w1) / 2), 2, line1, true, true);
    const int w2 = DrawSuitText(canvas, cell, 0, 0, line2, false, true);
    DrawSuitText(canvas, cell, int(PositiveDifference(w, w2) / 2), 2 + metrics.height(), line2, true, true);
  } else {
    const bool picture = f.FormatKind == fkPicture;
    const int tw = picture ? f.ZeroImage.width() : DrawSuitText(canvas, cell, 0, 0, text, false, true);
    const int aw = CellBlockWidth(row, col, tw, w, f);
    int x = CellTextLeft(f.HAlign, w, tw, aw);
    if (col == f.LastVisibleCol && f.ScrollBarShown) x = std::max(0, x - f.ScrollBarWidth / 2);
    if (f.Boxed) Frame(canvas, {l + 11, t, r - 9, b - 1}, pen, ToQColor(f.BrushColor.value_or(f.CellColor)));
    // A CR LF still present here has no second line after it, so the text is cut there before
    // drawing.
    if (size_t crlf = text.find("\r\n"); crlf != std::string::npos) text.erase(crlf);
    if (picture) {
      const int py = ((b - t) - tw) / 2;
      canvas.drawImage(QPoint(l + x, t + py), text == "0" ? f.ZeroImage : f.OtherImage);
    } else {
      DrawSuitText(canvas, cell, x, y, text, true, true);
    }
  }
  if (sortedHeader) {
    QFont arrow("Segoe UI Emoji", 10);
    arrow.setBold(true);
    canvas.setFont(arrow);
    canvas.setPen(LegibleText(groundColor, ToQColor(f.ArrowColor)));
    // drawText takes the baseline, so the font's ascent is added to put the top of the arrow 18
    // pixels above the cell's bottom.
    canvas.drawText(QPoint(r - 8, b - 18 + QFontMetrics(arrow).ascent()),
                    QString::fromUtf8(f.Ascending ? "\xe2\x86\x91" : "\xe2\x86\x93"));
  }
  // These lines lie on the clip's edges, 3 pixels outside the text area, and the clip cuts each to
  // one visible pixel: the left one fills l-4 and l-3, of which l-3 shows.
  if (f.Raised) {
    Line(canvas, l - 3, t, r + 3, t, White, 2);
    Line(canvas, l - 3, t, l - 3, b, White, 2);
    Line(canvas, l - 3, b, r + 3, b, Grey, 2);
    Line(canvas, r + 3, t, r + 3, b, Grey, 2);
  }
  if (f.BorderMode != 0) {
    const int bw = f.BorderWidth;
    // Lines are centred on the edges of e. With BorderWidth 6 the right line covers r-3 to r+2 in
    // mode 1 and r-9 to r-4 in mode 2, where it stays inside the cell.
    const TCellRect e = f.BorderMode == 1 ? rect : TCellRect{l, t, r - bw, b - bw};
    if (f.BorderSides & 1) Line(canvas, e.Left, e.Top, e.Right, e.Top, f.BorderColor, bw);
    if (f.BorderSides & 4) Line(canvas, e.Left, e.Top, e.Left, e.Bottom, f.BorderColor, bw);
    if (f.BorderSides & 2) Line(canvas, e.Left, e.Bottom, e.Right, e.Bottom, f.BorderColor, bw);
    if (f.BorderSides & 8) Line(canvas, e.Right, e.Top, e.Right, e.Bottom, f.BorderColor, bw);
  }
  if (f.BottomLine > 0) Line(canvas, l, b - 1, r, b - 1, Black, f.BottomLine);
  canvas.restore();
}

// The caller must set the canvas font first, since the width is taken in whatever font is current.
int MeasureCellText(QPainter& canvas, const std::string& text) {
  std::string left, right;
  SplitTwoParts(text, left, right, "\r\n");
  const QRect area(0, 0, 100, 30);
  int width = DrawSuitText(canvas, area, 0, 0, left, false, true);
  if (!right.empty()) width = std::max(width, DrawSuitText(canvas, area, 0, 0, right, false, true));
  return width;
}

std::string TitleLineInCell(QPainter& canvas, const std::string& line, int cellWidth) {
  const QRect area(0, 0, 100, 30);
  // the painter leaves 2 pixels free on either side of a centred line
  return FitName({"", line, ""}, cellWidth - 4, [&](std::string_view s) {
    return DrawSuitText(canvas, area, 0, 0, std::string(s), false, true);
  });
}

// The canvas must hold the title's font, or the answer can differ from what the painted cell
// shows.
bool TitleShortened(QPainter& canvas, const std::string& text, int cellWidth) {
  std::string line1, line2;
  SplitTwoParts(text, line1, line2, "\r\n");
  return TitleLineInCell(canvas, line1, cellWidth) != line1 || TitleLineInCell(canvas, line2, cellWidth) != line2;
}
