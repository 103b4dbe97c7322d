#pragma once
// The bridge cell painter: every grid cell of the program is painted here from its text and the
// grid's format record, with suit marks as coloured symbols.
#include <QFont>
#include <QImage>
#include <bitset>
#include <optional>
#include <set>
#include <string>

#include "core/cell_text.h"
#include "core/graphic_types.h"

class QPainter;
class QRect;

// A cell rectangle as the painter's arithmetic uses it: Right and Bottom lie just outside.
struct TCellRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  friend bool operator==(const TCellRect&, const TCellRect&) = default;
};
// The one conversion between those rectangles and Qt's, whose right and bottom lie inside.
QRect ToQRect(const TCellRect& r);
TCellRect FromQRect(const QRect& r);

// The draw state of a grid cell, a set of these bits.
enum TGridDrawStateBit : unsigned {
  gdSelected = 1,
  gdFocused = 2,
  gdFixed = 4,
  gdHot = 8,
  gdPushed = 16,
  gdRowHighlight = 32,
};
using TGridDrawState = unsigned;

constexpr TColor NoHatch = 0x1FFFFFFF;
// Columns 0..50 have measured widths.
constexpr int MeasuredColumns = 51;

// The format of the one cell being painted: the grid fills it before each cell, the owning window
// may change it, the painter only reads it. Measured widths, sort marks and the selection are kept
// between cells.
class TFormatOptions {
 public:
  TFormatOptions();
  // Back to a plain cell; the measured widths, sort marks, colours (but the brush colour) and
  // selection stay.
  void Reset();

  bool HasSelectedText(const std::string& s) const;
  bool IsSelected(long long id) const;
  void ToggleSelectedText(const std::string& s);
  void ToggleSelected(long long id);
  void ToggleSelectedRange(long long a, long long b);
  void ToggleSelectedRangeText(const std::string& s1, const std::string& s2);
  void ClearSelection() { SelectedIds.clear(); }

  QFont Font;
  TColor FontColor = 0;
  Qt::BrushStyle BrushStyle = Qt::SolidPattern;  // set back to solid by Reset; the painter does not read it
  // The cell's background where a window sets it, in place of CellColor; cleared by Reset.
  std::optional<TColor> BrushColor;

  bool AddPercent = false;
  int HAlign = 0;  // 0 left, 1 right, 2 centred, 3 right in a centred block, 4 left in a centred block
  int VAlign = 0;  // 0 top, 1 bottom, 2 centred
  TColor AlternateColor = 0x808080;
  TColor ArrowColor = 0x00FFFF;
  TColor CellColor = 0;
  bool Boxed = false;
  unsigned BorderSides = 15;  // 1 top, 2 bottom, 4 left, 8 right
  QImage ZeroImage;
  QImage OtherImage;
  int BlockMargin = 2;
  int VisibleCols = -1;
  int CellWidths[MeasuredColumns] = {};
  int HeaderWidths[MeasuredColumns] = {};
  int Decimals = 0;
  int ColumnOffset = 0;
  int FormatKind = fkPlain;
  int BorderMode = 0;  // 0 none, 1 on the cell, 2 inset by BorderWidth on the right and bottom
  TColor BorderColor = 0;
  int BorderWidth = 6;
  bool GridBox = false;
  TColor HatchColor = NoHatch;
  int FixedRows = 0;
  std::bitset<256> HiddenCols;
  bool HideData = false;
  int LastVisibleCol = -1;
  int LastSortedCol = 0;
  int SortCol = -1;
  int SortKind = 1;
  std::string SortField;  // the score board's text of its own database sort
  bool Ascending = true;
  int ScrollBarWidth = 0;
  std::set<std::string> SelectedIds;
  bool Raised = false;
  TGridDrawState CellState = 0;
  int TitleRow = -1;
  int TopLine = 0;
  int BottomLine = 0;
  bool ScrollBarShown = false;
};

// The grids' print settings, kept only for the window layouts.
struct TPrintOptions {
  std::string JobTitle;
  bool PageLabels = false;
  std::string SubTitle;
  std::string SubSubTitle;
  std::string FootNote;
  bool Center = false;
  int LineEvery = 0;
  int Copies = 0;
  int PreviewPage = 0;
  int FromRow = 0;
  int ToRow = 0;
};

// The width of a vertical scroll bar on this desktop.
int SystemScrollBarWidth();

// Paints the cell (col, row) inside rect, clipped to it and the 3 pixels beside it.
void DrawBridgeCell(QPainter& canvas, int col, int row, const TCellRect& rect, TGridDrawState state,
                    std::string text, const TFormatOptions& format);
// The width of the text as DrawBridgeCell draws it: its wider line when it holds a CR LF.
int MeasureCellText(QPainter& canvas, const std::string& text);
// A title line (a cell of a fixed row) as a cell of that width shows it: whole where it fits, else
// its start and an ellipsis, so that a long name is shortened rather than cut off at both edges.
std::string TitleLineInCell(QPainter& canvas, const std::string& line, int cellWidth);
// The title a cell of that width shows shortened: the whole text then belongs in the tooltip.
bool TitleShortened(QPainter& canvas, const std::string& text, int cellWidth);

// Placement arithmetic of a one-line text of width textWidth in a cell of width cellWidth: the block
// width of placements 3 and 4, then the text's left edge.
int CellBlockWidth(int row, int col, int textWidth, int cellWidth, const TFormatOptions& format);
int CellTextLeft(int hAlign, int cellWidth, int textWidth, int blockWidth);
