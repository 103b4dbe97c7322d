/*
 * Keeps a grid of text cells whose rows are added as they are written. Cell grows the sheet to
 * reach a cell and the Put methods write through it, while At reads without growing anything. A
 * row holds either no cells or all ColumnCount of them, and both paths rely on that.
 */
#include "database/formatter/sheet.h"

#include <algorithm>

#include "core/range_error.h"

namespace {

// Runs of one font, each diamond and heart symbol split off in the suits' red.
std::vector<TTextRun> MarkedRuns(const std::string& text, const TSheetFont& font) {
  std::vector<TTextRun> runs;
  TSheetFont red = font;
  red.Color = RedSuitColor;
  size_t from = 0;
  while (from < text.size()) {
    size_t diamond = text.find(DiamondSymbol, from), heart = text.find(HeartSymbol, from);
    // npos is the largest size_t, so the minimum is the nearer symbol, and npos only when neither
    // is left. "4♥X" has its mark at 1 and gives "4", a red "♥" and, from byte 4, "X".
    size_t mark = std::min(diamond, heart);
    if (mark == std::string::npos) break;
    if (mark > from) runs.push_back({text.substr(from, mark - from), font});
    runs.push_back({text.substr(mark, 3), red});  // both symbols are three bytes of UTF-8
    from = mark + 3;
  }
  if (from < text.size()) runs.push_back({text.substr(from), font});
  return runs;
}

}  // namespace

std::string TSheetCell::Text() const {
  std::string text;
  for (const TTextRun& run : Runs) text += run.Text;
  return text;
}

TSheetFont TSheetCell::Font() const { return Runs.empty() ? TSheetFont{} : Runs.front().Font; }

void TSheet::Clear() {
  // A fresh row loses its page start along with its cells; ColumnWidths stay as set.
  for (TRow& row : Rows) row = {};
  Merges.clear();
}

void TSheet::SetRowCount(int rows) { Rows.resize(rows < 0 ? 0 : rows); }

TSheetCell& TSheet::Cell(int row, int col) {
  if (row < 0 || col < 0 || col >= ColumnCount) throw RangeError("sheet cell out of range");
  // Growing moves the rows but not their cell buffers, so references handed out earlier stay
  // valid.
  if (row >= RowCount()) Rows.resize(row + 1);
  std::vector<TSheetCell>& cells = Rows[row].Cells;
  if (cells.empty()) cells.resize(ColumnCount);
  return cells[col];
}

const TSheetCell& TSheet::At(int row, int col) const {
  static const TSheetCell empty;
  if (row < 0 || row >= RowCount() || col < 0 || col >= ColumnCount || Rows[row].Cells.empty()) return empty;
  return Rows[row].Cells[col];
}

TSheetCell& TSheet::Put(int row, int col, const std::string& text, const TSheetFont& font) {
  TSheetCell& cell = Cell(row, col);
  // Only the runs are replaced: alignment and borders set earlier stay.
  cell.Runs.clear();
  if (!text.empty()) cell.Runs.push_back({text, font});  // an empty text leaves room for its neighbours' text
  return cell;
}

TSheetCell& TSheet::PutMarked(int row, int col, const std::string& text, const TSheetFont& font) {
  TSheetCell& cell = Cell(row, col);
  cell.Runs = MarkedRuns(text, font);
  return cell;
}

const TMergedArea* TSheet::MergeAt(int row, int col) const {
  // The result points into Merges, so it holds only until that vector changes.
  for (const TMergedArea& area : Merges)
    if (area.Row == row && area.Col == col) return &area;
  return nullptr;
}

void TSheet::SetPageStart(int row, bool on) {
  if (row < 0) throw RangeError("sheet row out of range");
  if (row >= RowCount()) Rows.resize(row + 1);
  Rows[row].PageStart = on;
}
