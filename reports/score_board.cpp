/*
 * Builds the score board window, fills it from the open bridge file and paints it. FormShow sets
 * titles and colours and reopens the file's deal list, then ShowGrid puts the totals into the
 * lower strip and binds the grid to that list. The grid asks back through callbacks for a cell's
 * text, format and clicks, so the display rules stay in the board's own methods. BridgeFile's
 * CurrentID, Filter and OrderBy are shared state: after a change of filter or order the list must
 * be reopened before it is bound again.
 */
#include "reports/score_board.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "core/dates.h"
#include "core/deal_record.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/report_texts.h"
#include "core/seats.h"
#include "core/theme_colors.h"
#include "core/zoom_steps.h"
#include "database/bridge_file.h"
#include "database/score_board/score_board_rules.h"
#include "display/bottom_seat_text.h"
#include "display/bridge_grid.h"
#include "display/color_progress.h"
#include "display/font_map.h"
#include "display/menu_commands.h"
#include "display/command_slot.h"
#include "display/panel_button.h"
#include "display/window_placement.h"
#include "reports/window_selector.h"

namespace {

// The low byte is red and the high byte blue, the reverse of web colour notation: 0x0000FF is red
// here.
constexpr TColor White = 0xFFFFFF, Green = 0x00FF00, Red = 0x0000FF, Blue = 0xFF0000, Grey = 0x808080,
                 SkyBlue = 0xF0CAA6;
// Positions in ScoreBoardFields, which also gives the grid its column order, so a field moved
// there has to be moved here and in the column tests below.
constexpr int DateCol = 1, VerdictCol = 13, ParCol = 10;

// The same four columns that SeatColumns gives to the seats; the two must change together.
bool IsNameCol(int col) { return col >= 3 && col <= 6; }
// The columns whose titles lead with the bottom seat's text.
bool IsSeatTitledCol(int col) { return col == 7 || col == 8 || col == 11; }
// These columns are drawn as calls, and GetMaxColWidths measures them with a suit symbol.
bool IsContractCol(int col) { return col == 7 || col == ParCol; }

// The header and the totals strip of a white (printed) board.
void LightFixedColor(TFormatOptions& format) {
  // Both colours are overwritten, so callers set their own first: on paper the sorted column's
  // title loses its green or red.
  format.CellColor = Grey;
  format.FontColor = White;
}

// Partners stand side by side, so the columns do not follow the order of the seats.
// GetMaxColWidths also searches this table backwards, from column to seat.
constexpr std::array<int, 4> SeatColumns = {3, 5, 4, 6};  // North, East, South, West

// The name column of the fixed player's seat for a Player row's FP (the seat + 1, 0 where he does not
// sit); -1 for none. FP holds the seat the table was built from, whether he is named, a seat or the
// declarer.
int FixedSeatColumn(const std::string& fp) {
  // An FP that is no number counts as 0 and ends at -1, which matches no column. An FP of 2 gives
  // seat 1, East, and so column 5.
  const long long seat = StrToIntDef(fp, 0) - 1;
  return seat >= North && seat <= West ? SeatColumns[size_t(seat)] : -1;
}

}  // namespace

// PrepareCellFormat leaves its result in the grid's one FormatOptions, so it has to run for this
// very cell right before the drawing. Without OnCellText the base class paints the cell from its
// own data.
void TScoreBoardGrid::DrawCell(QPainter& painter, int col, int row, const TCellRect& rect, TGridDrawState state) {
  if (!OnCellText) return TBridgeGridDB::DrawCell(painter, col, row, rect, state);
  if (col < 0 || size_t(col) >= Columns.size()) return;
  const std::string text = OnCellText(col, row);
  PrepareCellFormat(col, row);
  DrawBridgeCell(painter, col, row, rect, state, text, FormatOptions);
}

// The base class handles the press before the click is told. Header rows are left out, since they
// reach the board through OnHeaderClick. OnCellClick can close the board, so nothing follows it.
void TScoreBoardGrid::mousePressEvent(QMouseEvent* event) {
  RunCommand([&] {
    TBridgeGridDB::mousePressEvent(event);
    int col, row;
    // MouseToCell sets col and row, so it has to stand before the tests that read them.
    if (event->button() == Qt::LeftButton && OnCellClick &&
        MouseToCell(int(event->position().x()), int(event->position().y()), col, row) && row >= FixedRows())
      OnCellClick(col, row, event->modifiers());
  });
}

// Moves arrive without a pressed button because the constructor turns mouse tracking on for the
// viewport. Off a link the plain arrow is set again, or the hand would stay.
void TScoreBoardGrid::mouseMoveEvent(QMouseEvent* event) {
  int col, row;
  const bool onLink = IsLinkCell && MouseToCell(int(event->position().x()), int(event->position().y()), col, row) &&
                      row >= FixedRows() && IsLinkCell(col, row);
  viewport()->setCursor(onLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Creates the widgets and wires them without touching a file; titles, colours and rows come with
// FormShow. The English menu texts stand until ApplyMenuCaptions replaces them.
TScoreBoard::TScoreBoard() : TDialogFrame({.Zoom = &TOption::ZoomScoreBoard, .Rect = &TOption::ScoreBoardRect, .FormColored = true}, nullptr) {
  setObjectName("ScoreBoard");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  SBMenu = NewMenuBar(this, layout, "SBMenu");
  FileMenu = NewMenu(SBMenu, "FileMenu", "File");
  JumpMenu = NewCommand(FileMenu, "JumpMenu", "Jump to deal", QKeySequence(Qt::CTRL | Qt::Key_J), this,
                        &TScoreBoard::JumpMenuClick);
  CopyCSV = NewCommand(FileMenu, "CopyCSV", "Save to spreadsheet file (CSV)", QKeySequence(Qt::CTRL | Qt::Key_V), this,
                       &TScoreBoard::CopyCSVClick);
  PDFCopy = NewCommand(FileMenu, "PDFCopy", "Print", QKeySequence(Qt::CTRL | Qt::Key_P), this, &TScoreBoard::PrintPage);
  ZoomMenu =
      NewCommand(SBMenu, "ZoomMenu", "Zoom", QKeySequence(Qt::CTRL | Qt::Key_Z), this, &TScoreBoard::ZoomMenuClick);
  Help = NewCommand(SBMenu, "Help", "Help", QKeySequence(Qt::CTRL | Qt::Key_H), this, &TScoreBoard::HelpClick);
  FilterDeals = NewCommand(SBMenu, "FilterDeals", "Filter Deals", QKeySequence(Qt::CTRL | Qt::Key_D), this,
                           &TScoreBoard::FilterMenuClick);
  RemoveFilters = NewCommand(SBMenu, "RemoveFilters", "Remove all filters", QKeySequence(Qt::CTRL | Qt::Key_R), this,
                             &TScoreBoard::RemoveFiltersClick);
  HighLight = NewMenu(SBMenu, "HighLight", "Highlighted Deals");
  DeleteDeals = NewCommand(HighLight, "DeleteDeals", "Delete highlighted deals", {}, this, &TScoreBoard::DeleteClick);
  SaveDeals = NewCommand(HighLight, "SaveDeals", "Save highlighted deals", {}, this, &TScoreBoard::SaveDealsClick);
  RemoveHiLites =
      NewCommand(HighLight, "RemoveHiLites", "Remove all highlighting", {}, this, &TScoreBoard::RemoveHiLitesClick);
  // The commands carry their own keys, but a menu has none, so Ctrl+F opens File by making it the
  // bar's active action.
  auto* fileKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
  connect(fileKey, &QShortcut::activated, this, Guarded([this] { SBMenu->setActiveAction(FileMenu->menuAction()); }));

  Grid = new TScoreBoardGrid(this);
  Grid->setObjectName("Grid");
  Grid->setToolTip("Click column header to sort. Right click scroll bar for options.");
  Grid->Options |= goRowSelect;
  Grid->viewport()->setMouseTracking(true);
  // One column for each entry of ScoreBoardFields, in its order, so that one index serves the
  // field, its title and its width.
  for (int c = 0; c < ScoreBoardColumns; ++c) {
    TGridColumn column;
    column.FieldName = ScoreBoardFields[size_t(c)];
    column.Title.Alignment = 2;
    column.Title.Font = BoldTextFont(QFont("Tahoma", 10));
    column.Title.FontColor = White;
    column.Font = Grid->font();
    Grid->Columns.push_back(column);
  }
  Grid->DataChanged();
  // The format and text callbacks are asked for header rows too, which is why both handlers test
  // FixedRows themselves.
  Grid->OnGetCellFormat = [this](TBridgeGridDB*, int col, int row, TFormatOptions& f) { GridGetCellFormat(col, row, f); };
  Grid->OnCellText = [this](int col, int row) { return CellTextOf(col, row); };
  Grid->OnCellClick = [this](int col, int row, Qt::KeyboardModifiers keys) { GridCellClick(col, row, keys); };
  Grid->OnHeaderClick = [this](TGridView*, bool isColumn, int index) {
    if (isColumn) GridTitleClick(index);
  };
  // The column is tested first, so the file is read only for date cells.
  Grid->IsLinkCell = [this](int col, int row) { return col == DateCol && IsDateLink(row); };
  layout->addWidget(Grid, 1);

  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFixedHeight(50);
  ColTots = new TBridgeGrid(Panel1);
  ColTots->setObjectName("ColTots");
  // The two rows are only a start: SetupColTots sets their number from the totals it gets.
  ColTots->SetColCount(11);
  ColTots->SetRowCount(2);
  ColTots->SetFixedCols(0);
  ColTots->SetFixedRows(0);
  ColTots->SetDefaultRowHeight(24);
  // For display only: a disabled widget takes no mouse or keyboard input.
  ColTots->setEnabled(false);
  ColTots->Options = goFixedHorzLine;
  ColTots->SetScrollBars(ssNone);
  ColTots->OnGetCellFormat = [this](TBridgeGrid*, int col, int, TFormatOptions& f) { ColTotsGetCellFormat(col, f); };
  // The gauge shares the panel with the strip, and the save commands show one in place of the
  // other.
  PBar = new TColorProgress(Panel1);
  PBar->setObjectName("PBar");
  PBar->hide();
  layout->addWidget(Panel1);
  resize(1400, 720);  // every column of a usual file without a scroll bar
}

void TScoreBoard::ApplyMenuCaptions() {
  // An item that is not a QMenu is taken for a QAction without a check, so nothing else may be
  // passed. The zoom command is not in the list below because FormResize writes its text together
  // with the percentage.
  auto caption = [](QObject* item, const char* id, const char* english) {
    const QString text = QString::fromStdString(Msg(id, english));
    if (auto* menu = qobject_cast<QMenu*>(item)) menu->setTitle(text);
    else static_cast<QAction*>(item)->setText(text);
  };
  caption(FileMenu, "sb_file", "File");
  caption(JumpMenu, "sb_jumpto", "Jump to deal");
  caption(CopyCSV, "sb_savetocsv", "Save to spreadsheet file (CSV)");
  caption(Help, "sb_help", "Help");
  caption(FilterDeals, "sb_filterdeals", "Filter Deals");
  caption(RemoveFilters, "sb_removeallfilters", "Remove all filters");
  caption(HighLight, "sb_hd", "Highlighted Deals");
  caption(DeleteDeals, "sb_dhd", "Delete highlighted deals");
  caption(SaveDeals, "sb_shd", "Save highlighted deals");
  caption(RemoveHiLites, "sb_rhd", "Remove all highlighting");
}

// NextForm is set before the test for a file, so it is 3 whenever the board opens; FilterMenuClick
// changes it to 2.
void TScoreBoard::FormShow() {
  NextForm = 3;
  if (!BridgeFile) return;
  setWindowTitle(QString::fromStdString(BridgeFile->FileCaption()));
  // An empty first title means that the texts have not been filled yet.
  if (ScoreBoardTitles[0].empty()) FillReportTexts();
  // Header height for a scale of 1 is 35; a ScreenScale of 1.5 gives 52.5, rounded to 53.
  Grid->SetRowHeights(0, int(std::lround(ScreenScale * 35)));
  Grid->FormatOptions.ClearSelection();
  Grid->FontColor = TableColor;
  Grid->Color = Grid->AlternateColor = FormColor;
  ApplyMenuCaptions();
  const QFontMetrics titleFont(Grid->Columns[0].Title.Font);
  for (int c = 0; c < ScoreBoardColumns; ++c) {
    TGridColumnTitle& title = Grid->Columns[size_t(c)].Title;
    title.Color = TableColor;
    // Starts from the kept title, not from the present caption, which GetMaxColWidths may have
    // replaced with its own two lines.
    std::string text = ScoreBoardTitles[size_t(c)];
    if (IsSeatTitledCol(c)) text = BottomSeatText() + " " + text;
    std::string line1, line2;
    SplitTextInTwoLines(titleFont, text, line1, line2);
    title.Caption = line2.empty() ? line1 : line1 + "\r\n" + line2;
  }
  FillWithColor(*Panel1, TableColor);
  // Together with the cleared selection above and the disabled menu below, this keeps highlights
  // and a half-made Shift range from carrying over to the next showing.
  AnchorID.clear();
  KeepFormOnScreen(this);
  HighLight->setEnabled(false);
  // The board opens on the deal now loaded; BindGrid looks this ID up once the list has been
  // reopened.
  BridgeFile->CurrentID = BridgeFile->DealRec.ID;
  // The main window's list holds only what browsing needs.
  BridgeFile->OpenDeals(BridgeFile->DealList, ScoreBoardListFields, BridgeFile->Filter, BridgeFile->OrderBy);
  ShowGrid();
}

// Lays out the strip and sizes the columns for the present window. A pending zoom is applied
// before anything is measured, since widths taken earlier would belong to the old fonts.
void TScoreBoard::FormResize() {
  if (RezoomPending) {
    ApplyPendingZoom();
    // DialogZoom is the distance from 100, so 20 is shown as 120 %.
    ZoomMenu->setText(QString::fromStdString(Msg("sb_zoom", "Zoom") + " " + IntToStr(DialogZoom + 100) + " %"));
    GetMaxColWidths();
    // the titles' two lines whole, whatever the step made of the row and of their font
    const int twoLines = 2 * QFontMetrics(Grid->Columns[0].Title.Font).height() + 4;
    if (Grid->RowHeights(0) < twoLines) Grid->SetRowHeights(0, twoLines);
  }
  ColTots->setGeometry(0, 0, Panel1->width(), Panel1->height());
  // A resize can come before BindGrid has given the grid its rows; the strip has its place by
  // then, and the columns wait.
  if (!Grid->DataSource() || !BridgeFile) return;
  // With 25 visible rows and a SelCount of 40 a vertical bar is needed. The flag is set before the
  // columns are sized and read back from FormatOptions afterwards.
  Grid->FormatOptions.ScrollBarShown = Grid->VisibleRowCount() < BridgeFile->SelCount;
  const bool horizontal = Grid->AutoSizeColumns();
  ColTots->AutoSizeColumns({});
  const bool vertical = Grid->FormatOptions.ScrollBarShown;
  Grid->SetScrollBars(horizontal && vertical ? ssBoth : horizontal ? ssHorizontal : vertical ? ssVertical : ssNone);
}

void TScoreBoard::showEvent(QShowEvent* event) {
  TDialogFrame::showEvent(event);
  // A rectangle without width or height, such as one of all zeros, counts as none saved. With a
  // saved one the placing is left alone here.
  const TRect& saved = Options.ScoreBoardRect;
  if (saved.Right <= saved.Left || saved.Bottom <= saved.Top) PlaceToShowEveryColumn();
}

// Relies on the widths that GetMaxColWidths wrote into FormatOptions, so those must have been
// measured first.
void TScoreBoard::PlaceToShowEveryColumn() {
  const TFormatOptions& f = Grid->FormatOptions;
  int columns = f.ScrollBarShown ? f.ScrollBarWidth : 0;
  // Each column needs the wider of its values and its title: 80 for the cells and 95 for the title
  // add 95.
  for (int c = 0; c < ScoreBoardColumns; ++c) columns += std::max(f.CellWidths[c], f.HeaderWidths[c]);
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, width(), height());
  // The window's own room around the grid's cells comes on top of the columns.
  const QSize size(columns + width() - Grid->GridWidth(), height());
  // alignedRect centres the size without shrinking it, so a wide board can reach beyond the work
  // area before PlaceOnWorkArea gets it.
  PlaceOnWorkArea(this, QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, work));
}

// The totals are read with Filter and the rows come from DealList, so DealList must have been
// opened with that same filter or the two will disagree.
void TScoreBoard::ShowGrid() {
  SetupColTots();
  BindGrid();
}

// Finds the current deal by its ID, so it stays current when a sort moves it to another row. If
// the list does not hold it, no row is chosen here.
void TScoreBoard::BindGrid() {
  Grid->SetDataSource(&BridgeFile->DealList);
  const TRowSet& rows = BridgeFile->DealList;
  const int id = rows.ColumnIndex("IDNo");
  for (int r = 0; id >= 0 && r < rows.Count(); ++r)
    if (rows.Value(r, id) == BridgeFile->CurrentID) {
      // List rows count from 0 below the header: with one fixed row, list row 4 is grid row 5.
      Grid->SetCurrent(0, r + Grid->FixedRows());
      break;
    }
}

void TScoreBoard::SetupColTots() {
  // The totals depend on the filter alone and not on the order, which is why a sort can skip this
  // method.
  const std::vector<TTotalsRow> strip = TotalsStrip(ReadScoreBoardTotals(*BridgeFile, BridgeFile->Filter));
  ColTots->SetRowCount(int(strip.size()));
  ColTots->Clean();
  for (size_t r = 0; r < strip.size(); ++r)
    for (size_t c = 0; c < strip[r].size(); ++c) ColTots->SetCells(int(c), int(r), strip[r][c]);
  // The rows share the panel's height evenly, so a height of 50 gives two rows 25 each.
  // TotalsStrip must return at least one row, since their number is the divisor.
  ColTots->SetDefaultRowHeight(std::max(1, Panel1->height() / int(strip.size())));
  ColTots->Color = ColTots->FormatOptions.CellColor = TableColor;
  ColTots->AutoSizeColumns({});
}

// Measures each column's title and widest value into HeaderWidths and CellWidths. The values come
// from the file's tables without the board's filter, so the widths still fit when the filter
// changes.
void TScoreBoard::GetMaxColWidths() {
  if (!BridgeFile) return;
  TFormatOptions& f = Grid->FormatOptions;
  QPainter& canvas = *Grid->MeasuringCanvas();
  f.ScrollBarWidth = SystemScrollBarWidth();
  canvas.setFont(Grid->font());
  const int margin = canvas.fontMetrics().horizontalAdvance("--");
  for (int c = 0; c < ScoreBoardColumns; ++c) {
    Grid->PrepareCellFormat(c, 0);
    canvas.setFont(f.Font);
    f.HeaderWidths[c] = MeasureCellText(canvas, Grid->Columns[size_t(c)].Title.Caption) + margin;
    Grid->PrepareCellFormat(c, 1);
    QFont regular = f.Font;
    // Row 1 may be bold only because the fixed player sits in this column in that deal. Bold is
    // therefore taken off and given back value by value.
    regular.setBold(false);
    const QFont bold = BoldTextFont(regular);
    int widest = 0;
    // The file keeps codes here while the board shows texts, and the longest code need not have
    // the longest text, so every distinct code is translated and measured.
    if (c == VerdictCol) {
      canvas.setFont(regular);
      for (TRowSet codes = BridgeFile->Connection.Select("Select Distinct DDBidding From Player;"); !codes.Eof();
           codes.Next())
        widest = std::max(widest, MeasureCellText(canvas, DDBiddingText(codes.Field(0))));
    } else {
      const std::string field = c == 0 ? "ID" : ScoreBoardFields[size_t(c)];
      // The first three columns and par are read from Game, the others from Player; a new column
      // has to be given its table here.
      const bool fromGame = c <= 2 || c == ParCol;
      // a name column's value is measured bold where the fixed player sits in its column
      const std::string seatOfColumn =
          IsNameCol(c) ? IntToStr(std::find(SeatColumns.begin(), SeatColumns.end(), c) - SeatColumns.begin() + 1) : "0";
      // The number of characters only hints at the drawn width, so the ten longest values are
      // measured and not just the first. For column 5 the third field is Max(FP = 2), which is 1
      // when the fixed player sat East under that name in at least one row.
      TRowSet values = BridgeFile->Connection.Select(
          "Select " + field + ", Length(" + field + ") AS LEN, " +
          (IsNameCol(c) ? "Max(FP = " + seatOfColumn + ")" : "0") + " FROM " + (fromGame ? "Game" : "Player") +
          " Group By " + field + " Order By LEN Desc LIMIT 10");
      for (; !values.Eof(); values.Next()) {
        std::string value = values.Field(0);
        const bool boldName = values.Field(2) == "1";
        canvas.setFont(boldName ? bold : regular);
        // A value such as 4HS is measured as 4!HS. One that starts with P or X, or has a !
        // already, is left as it is.
        if (IsContractCol(c) && value.size() > 1 && std::toupper((unsigned char)value[0]) != 'P' &&
            std::toupper((unsigned char)value[0]) != 'X' && value.find('!') == std::string::npos)
          value.insert(1, "!");  // measured with the strain as a suit symbol
        if (IsContractCol(c)) value = LocalizeSeatLetters(value);
        // Follows CellTextOf and GridGetCellFormat, which show this value as a message in bold;
        // measured as a question mark, the column could be too narrow for it.
        if (c == ParCol && value == "?") {
          canvas.setFont(bold);
          value = Msg("spbnerror", "PBN Error");
        }
        widest = std::max(widest, MeasureCellText(canvas, value));
      }
    }
    f.CellWidths[c] = widest + margin;
    if (IsSeatTitledCol(c)) {
      // A long name gives way to the column's values and its title's own words: the name on a line
      // of its own, which the grid shows shortened, the whole title its tooltip.
      Grid->PrepareCellFormat(c, 0);
      // The loop above left the canvas on a value's font, and the title must be measured in its
      // own.
      canvas.setFont(f.Font);
      const std::string& title = ScoreBoardTitles[size_t(c)];
      // With values 60 wide and the title's own words 75, the room is 75; a header of 140 with the
      // seat's name in it is cut down to that.
      const int room = std::max(f.CellWidths[c], MeasureCellText(canvas, title) + margin);
      if (f.HeaderWidths[c] > room) {
        Grid->Columns[size_t(c)].Title.Caption = BottomSeatText() + "\r\n" + title;
        f.HeaderWidths[c] = room;
      }
    }
  }
  f.VisibleCols = ScoreBoardColumns;
  f.LastVisibleCol = ScoreBoardColumns - 1;
}

// Sorts by the clicked column, ascending at first. A second click on the same column turns it to
// descending and a third back to ascending; a click on another column starts ascending again.
void TScoreBoard::GridTitleClick(int column) {
  if (!BridgeFile || column < 0 || column >= ScoreBoardColumns) return;
  TFormatOptions& f = Grid->FormatOptions;
  const bool descending = column == LastSortColumn && f.Ascending;
  f.SortCol = f.LastSortedCol = column;
  f.SortField = ScoreBoardFields[size_t(column)];
  f.SortKind = ScoreBoardSortKind(column);
  f.Ascending = !descending;
  BridgeFile->OrderBy = ScoreBoardOrderBy(column, descending);
  // A disabled window takes no input, so no click acts on the list while it is being replaced.
  setEnabled(false);
  LastSortColumn = column;
  BridgeFile->OpenDeals(BridgeFile->DealList, ScoreBoardListFields, BridgeFile->Filter, BridgeFile->OrderBy);
  BindGrid();  // the same deals: the totals stand
  setEnabled(true);
  Grid->viewport()->update();
}

// Translates for display only. The stored value stays in the grid, so GridGetCellFormat can still
// recognise a par of "?". An empty text becomes one blank.
std::string TScoreBoard::CellTextOf(int col, int row) {
  std::string text = Grid->CellText(col, row);
  if (row >= Grid->FixedRows()) {
    if (col == VerdictCol) text = DDBiddingText(text);
    else if (col == ParCol && text == "?") text = Msg("spbnerror", "PBN Error");
  }
  return text.empty() ? " " : text;
}

// Reads the deal's Link value from the file at each call, and it is called while painting and
// while the mouse moves, so callers make their cheaper tests first.
bool TScoreBoard::IsDateLink(int row) const {
  if (!BridgeFile) return false;
  const std::string link = BridgeFile->GetDataValue(Grid->CellText(0, row), "Link", "");
  return DateLinkOf(link, Grid->CellText(DateCol, row), Now()).kind != TDateLink::None;
}

void TScoreBoard::GridGetCellFormat(int col, int row, TFormatOptions& f) {
  // Printing, a white grid or a white form colour each lead to the light look, in which dates are
  // not marked as links.
  const bool white = WhiteForPrint || Grid->Color == White || FormColor == White;
  if (row < Grid->FixedRows()) {
    // The sorted column's title tells the direction: green for ascending, red for descending.
    f.FontColor = col == f.SortCol ? (f.Ascending ? Green : Red) : White;
    if (white) LightFixedColor(f);
    else f.CellColor = TableColor;
    f.HAlign = 2;
    return;
  }
  const std::string id = Grid->CellText(0, row);
  const std::string text = Grid->CellText(col, row);
  f.HAlign = col == VerdictCol ? 0 : (col == DateCol || IsNameCol(col) || col == 7 || col == ParCol) ? 4 : 3;
  if (IsContractCol(col)) f.FormatKind = fkCall;
  // IsDateLink comes last because it reads the file; a date text shorter than ten characters is
  // not looked up at all.
  if (col == DateCol && text.size() >= 10 && !white && IsDateLink(row)) {
    f.FontColor = Blue;
    f.Font.setUnderline(true);
  }
  // The first match wins, so the order is the precedence: a highlight covers the current deal's
  // colour, and that covers the mark on the grid's own row in column 0.
  if (f.HasSelectedText(id)) f.CellColor = SkyBlue;
  else if (BridgeFile && id == BridgeFile->CurrentID) f.CellColor = PanelColor;
  else if (col == 0 && row == Grid->Row()) {
    f.CellColor = TableColor;
    f.FontColor = White;
  } else f.CellColor = white ? White : Grid->Color;
  if (IsNameCol(col)) {
    const int fp = Grid->DataSource() ? Grid->DataSource()->ColumnIndex("FP") : -1;
    // The prepared row may have no deal behind it, as when GetMaxColWidths asks for row 1 while
    // the list is empty, so the count is tested before FP is read.
    const int at = row - Grid->FixedRows();
    if (fp >= 0 && at < Grid->DataSource()->Count() && col == FixedSeatColumn(Grid->DataSource()->Value(at, fp)))
      f.Font = BoldTextFont(f.Font);
  } else if (col == ParCol && text == "?") {
    f.FontColor = Red;
    f.Font = BoldTextFont(f.Font);
  }
}

void TScoreBoard::ColTotsGetCellFormat(int col, TFormatOptions& f) {
  // Odd and even columns are aligned differently: column 3 gets 2 and column 4 gets 0.
  f.HAlign = col % 2 == 1 ? 2 : 0;
  f.VAlign = 2;
  f.FontColor = White;
  f.CellColor = TableColor;
  if (WhiteForPrint) LightFixedColor(f);
}

// Shift highlights a range in two clicks and Ctrl toggles one row; both leave the board open. A
// plain click on a date goes to FollowDateLink, and on another cell it picks the deal and closes.
void TScoreBoard::GridCellClick(int column, int row, Qt::KeyboardModifiers keys) {
  if (!BridgeFile) return;
  const std::string rowID = Grid->CellText(0, row);
  TFormatOptions& f = Grid->FormatOptions;
  if (keys & Qt::ShiftModifier) {
    // With rows shown as 12, 14, 13, 15, a Shift click on 12 and then on 15 toggles 14, 13 and 15
    // with the second click: the range follows the shown order, not the numbers.
    if (AnchorID.empty()) {
      AnchorID = rowID;
      f.ToggleSelectedText(rowID);
    } else {
      // the rows shown between the two clicks; the anchor took its highlight with the first one
      for (const std::string& id : ShownRange(BridgeFile->DealList, "IDNo", AnchorID, rowID))
        if (id != AnchorID) f.ToggleSelectedText(id);
      // The range is complete, so the next Shift click opens a new one.
      AnchorID.clear();
    }
  } else if (keys & Qt::ControlModifier) {
    // The row also becomes the anchor, so a Shift click after a Ctrl click finishes a range from
    // here.
    AnchorID = rowID;
    f.ToggleSelectedText(rowID);
  } else if (column == DateCol) {
    FollowDateLink(rowID);
  } else {
    f.ClearSelection();
    // Set before done, so that the deal is already chosen when the board closes.
    BridgeFile->CurrentID = rowID;
    done(mrClose);
  }
  // A toggle can empty the selection as well as fill it, so the menu is set from what is left.
  HighLight->setEnabled(!f.SelectedIds.empty());
  Grid->viewport()->update();
}
