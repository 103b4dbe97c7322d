#pragma once
// A spreadsheet-like sheet of text cells: runs of text with their fonts and colours, alignment,
// borders, merged areas, column widths in screen pixels and a page start per row. The deal
// formatter lays deals out on it; the screen, the printer and the spreadsheet writers read it.
#include <array>
#include <string>
#include <vector>

#include "core/graphic_types.h"

struct TSheetFont {
  double Points = 10;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  TColor Color = 0;  // $00BBGGRR
  friend bool operator==(const TSheetFont&, const TSheetFont&) = default;
};

// The font every cell has unless it is given another.
inline const char* const SheetFontName = "Arial";
// The room in screen pixels between a cell's left or right edge and its text.
constexpr int SheetCellPadding = 2;

struct TTextRun {
  std::string Text;
  TSheetFont Font;
  friend bool operator==(const TTextRun&, const TTextRun&) = default;
};

enum class THorzAlign { Default, Left, Centre, Right };
enum class TVertAlign { Default, Top, Centre };  // Default: the bottom, as in spreadsheets
enum TSheetBorder : unsigned { sbTop = 1, sbBottom = 2, sbLeft = 4, sbRight = 8 };

struct TSheetCell {
  std::vector<TTextRun> Runs;
  THorzAlign HAlign = THorzAlign::Default;
  TVertAlign VAlign = TVertAlign::Default;
  unsigned Borders = 0;  // TSheetBorder bits, drawn thick

  bool Empty() const { return Runs.empty() && Borders == 0; }
  // The runs' texts one after the other.
  std::string Text() const;
  // The cell's own font: its first run's, the default for a cell without text.
  TSheetFont Font() const;
};

// The cells (Row, Col) to (LastRow, LastCol) shown as one.
struct TMergedArea {
  int Row = 0, Col = 0, LastRow = 0, LastCol = 0;
  friend bool operator==(const TMergedArea&, const TMergedArea&) = default;
};

// The red of the diamond and heart symbols.
constexpr TColor RedSuitColor = 0x221CA9;
inline const char* const DiamondSymbol = "\u2666";
inline const char* const HeartSymbol = "\u2665";

class TSheet {
 public:
  static constexpr int ColumnCount = 19;

  // No cells, no merges, no page starts; the row count stays.
  void Clear();
  int RowCount() const { return (int)Rows.size(); }
  // Rows beyond the cells written are empty; a cell written beyond the count adds rows.
  void SetRowCount(int rows);

  // The cell, the sheet grown to hold it; RangeError for a negative row or a column outside the sheet.
  TSheetCell& Cell(int row, int col);
  // The cell, or an empty one when the sheet has none there.
  const TSheetCell& At(int row, int col) const;

  // Plain text in one font; an empty text leaves the cell without runs.
  TSheetCell& Put(int row, int col, const std::string& text, const TSheetFont& font = {});
  // Text in one font whose diamond and heart symbols are runs of their own in the suits' red.
  TSheetCell& PutMarked(int row, int col, const std::string& text, const TSheetFont& font = {});

  void Merge(const TMergedArea& area) { Merges.push_back(area); }
  // The merged area that begins at the cell, or null.
  const TMergedArea* MergeAt(int row, int col) const;

  bool PageStart(int row) const { return row >= 0 && row < RowCount() && Rows[row].PageStart; }
  void SetPageStart(int row, bool on = true);

  std::array<int, ColumnCount> ColumnWidths{};  // pixels at 96 per inch
  std::vector<TMergedArea> Merges;

 private:
  struct TRow {
    std::vector<TSheetCell> Cells;  // empty until a cell of the row is written
    bool PageStart = false;
  };
  std::vector<TRow> Rows;
};
