/*
 * Shows the total score table stored in the open file in a sortable grid. Each showing reads the
 * table anew into Table, builds the columns from its codes and copies its rows below a header row.
 * Pair names and percentages are also added to the current deal's record. Sorting rearranges the
 * grid and not Table, so cell formatting reads the grid. Placed tells whether a resize may save
 * the window's rectangle.
 */
#include "reports/tot_score_table_form.h"

#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "core/options.h"
#include "core/theme_colors.h"
#include "database/bridge_file.h"
#include "database/run_command.h"
#include "display/bridge_grid.h"
#include "display/color_panel.h"
#include "display/font_map.h"
#include "display/window_placement.h"

namespace {

constexpr TColor LightGrey = 0xDCDCDC, White = 0xFFFFFF, Green = 0x00FF00, Red = 0x0000FF;
constexpr int RowHeight = 17, TitleHeight = 22;

// The cast matters for bytes above 127: as negative char values they would be outside what toupper
// accepts.
std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return s;
}

// The entries list lacks added to it in order, each once, a table of many pairs looked up once.
void AddEachOnce(std::vector<std::string>& list, const std::vector<std::string>& entries) {
  // Whole entries are compared, not just the number before the equals sign. A list with "1=A"
  // given "1=A", "2=B" and "2=B" gains one "2=B".
  std::unordered_set<std::string> listed(list.begin(), list.end());
  for (const std::string& entry : entries)
    if (listed.insert(entry).second) list.push_back(entry);
}

}  // namespace

// The one zoom value of this window is the score board's: both show the event's scores.
TTotScoreTableForm::TTotScoreTableForm(QWidget* owner)
    : TWindowFrame({.Zoom = &TOption::ZoomScoreBoard, .Rect = &TOption::ScoreTableRect}, owner, Qt::Tool) {
  setObjectName("TotScoreTableForm");
  Caption(this, "Total Score Table");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  ColorPanel1 = new TColorPanel(this);
  ColorPanel1->setObjectName("ColorPanel1");
  auto* inside = new QVBoxLayout(ColorPanel1);
  inside->setContentsMargins(4, 4, 4, 4);
  Grid = new TBridgeGrid(ColorPanel1);
  Grid->setObjectName("Grid");
  Grid->SetFixedCols(0);
  Grid->SetDefaultRowHeight(RowHeight);
  Grid->Sortable = true;
  Grid->OnGetCellFormat = [this](TBridgeGrid*, int col, int row, TFormatOptions& f) { GridGetCellFormat(col, row, f); };
  // A click on a row head is ignored; sorting goes by column.
  Grid->OnHeaderClick = [this](TGridView*, bool isColumn, int index) {
    if (isColumn) GridHeaderClick(index);
  };
  inside->addWidget(Grid);
  layout->addWidget(ColorPanel1);
  resize(420, 500);
}

void TTotScoreTableForm::FormShow() { DisplayTotalScoreTable(); }

void TTotScoreTableForm::FormResize() {
  // The zoom is applied first so that the columns are measured at the new size.
  ApplyPendingZoom();
  Grid->AutoSizeColumns({});
  // Only once placed: the zoom of a showing comes before the saved rectangle is given back.
  if (Placed) KeepPlace();
}

void TTotScoreTableForm::showEvent(QShowEvent* event) {
  TWindowFrame::showEvent(event);
  Placed = true;
}

// Empties the grid before anything else, so a file without a table leaves no rows of the previous
// one. Without an open file the text read is empty.
void TTotScoreTableForm::DisplayTotalScoreTable() {
  Table = ReadTotalScoreTable(BridgeFile ? BridgeFile->GetDataValue("1", "TotalScoreTable", "") : "");
  SortedCol = -1;
  Grid->Columns.clear();
  Grid->SetColCount(0);
  Grid->SetRowCount(0);
  if (Table.codes.empty()) return;  // nothing shown: no table, or none of its columns
  Grid->Color = Grid->AlternateColor = LightGrey;
  ColorPanel1->SetBaseColor(TableColor);
  ColorPanel1->SetColor(TableColor);
  Grid->FormatOptions.CellColor = FormColor;
  for (tCols code : Table.codes) {
    TGridColumn column;
    column.Title.Caption = ColumnHeaders[size_t(code)];
    column.Title.Color = TableColor;
    column.Title.Alignment = 2;
    column.Title.FontColor = White;
    column.Title.Font.setBold(true);
    Grid->Columns.push_back(column);
  }
  Grid->SetColCount(int(Table.codes.size()));
  // One row more for the header: table row 0 goes to grid row 1.
  Grid->SetRowCount(int(Table.rows.size()) + 1);
  Grid->SetFixedRows(1);
  Grid->Clean();
  for (size_t r = 0; r < Table.rows.size(); ++r)
    for (size_t c = 0; c < Table.rows[r].size(); ++c) Grid->SetCells(int(c), int(r) + 1, Table.rows[r][c]);
  // Displaying the table also changes the deal's record: a pair 7 named North adds "7=North" to
  // the names. Entries already there are not repeated at the next showing.
  if (BridgeFile) {
    TFillRecord& rec = BridgeFile->DealRec;
    std::vector<std::string> names, percents;
    for (const TTotalScoreTable::TPair& pair : Table.pairs) {
      names.push_back(pair.number + "=" + pair.name);
      percents.push_back(pair.number + "=" + pair.percentage);
    }
    AddEachOnce(rec.IdNames, names);
    AddEachOnce(rec.IdPercents, percents);
  }
  Grid->FormatOptions.LastSortedCol = -1;
  Grid->SetRowHeights(0, TitleHeight);
  // Measured last, when headers and cells are in place.
  Grid->AutoSizeColumns({});
}

void TTotScoreTableForm::GridGetCellFormat(int col, int row, TFormatOptions& f) {
  f.Font = MappedFont("Times New Roman", row == 0);
  if (row == 0) {
    // The sorted column's header is red for descending and green for ascending order; the others
    // are white.
    f.FontColor = col != SortedCol ? White : Grid->Descending ? Red : Green;
    f.CellColor = TableColor;
    f.Font.setPointSize(10);
    f.HAlign = 2;
    return;
  }
  f.Font.setPointSize(9);
  const std::string id = BridgeFile ? BridgeFile->DealRec.FixedPlayerId : "";
  const std::string fixedName = Upper(Options.FixedPlayer);
  auto cell = [&](int column) { return column < 0 ? std::string() : Grid->Cells(column, row); };
  // A row is the fixed player's if the pair or player id equals the known id, or if the name
  // contains the fixed name in any case. Empty search values are left out, as an empty name would
  // be found in every row.
  const bool fixedRow = (!id.empty() && Table.pairIdColumn >= 0 && cell(Table.pairIdColumn) == id) ||
                        (!id.empty() && Table.playerIdColumn >= 0 && cell(Table.playerIdColumn) == id) ||
                        (!fixedName.empty() && Table.nameColumn >= 0 &&
                         Upper(cell(Table.nameColumn)).find(fixedName) != std::string::npos);
  if (fixedRow) f.CellColor = White;
  f.HAlign = col == Table.nameColumn || col == Grid->ColCount() - 1 ? 4 : 3;
}

void TTotScoreTableForm::GridHeaderClick(int col) {
  if (col < 0 || size_t(col) >= Table.codes.size()) return;
  // The compare kind depends on the column's code and has to be set before SortColumn uses it.
  Grid->CompareKind = TotalScoreCompareKind(Table.codes[size_t(col)]);
  SortedCol = col;
  Grid->SortColumn(col);
}

void TTotScoreTableForm::keyPressEvent(QKeyEvent* event) {
  RunCommand([&] {
    // Escape hides the window, which runs hideEvent and so saves the place.
    if (event->key() == Qt::Key_Escape) hide();
    else TWindowFrame::keyPressEvent(event);
  });
}

void TTotScoreTableForm::hideEvent(QHideEvent* event) {
  RunCommand([&] {
    // Saves the rectangle while the window still counts as placed. Clearing Placed then keeps
    // resizes early in the next showing from overwriting it.
    KeepPlace();
    Placed = false;
    TWindowFrame::hideEvent(event);
  });
}
