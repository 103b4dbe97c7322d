/*
 * Edits the bidding-sequence patterns of the deal filter in a grid whose cells are the only
 * working copy: "1" or "0" in the two check columns and free text in the third. Showing the window
 * clears the grid and loads the saved sequences into it. Clicks and Space on check cells are
 * caught in the event filter and toggled there, while text goes through the grid's own editor. OK
 * reads the cells back and tries to save them; if that is refused the window stays open, with the
 * rows that fail the check painted yellow.
 */
#include "reports/auctions.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/messages.h"
#include "core/platform.h"
#include "core/program_values.h"
#include "core/screen_scale.h"
#include "core/theme_colors.h"
#include "core/web_fetch.h"
#include "display/bc_button.h"
#include "display/bridge_grid.h"
#include "display/check_pictures.h"
#include "display/color_values.h"
#include "display/font_map.h"
#include "display/command_slot.h"

namespace {

constexpr TColor White = 0xFFFFFF;
// Colours keep red in the low byte, so 0x00FFFF is red plus green.
constexpr TColor Yellow = 0x00FFFF;

bool IsCheckCol(int col) { return col == TAuctions::IncludeCol || col == TAuctions::ExcludeCol; }

}  // namespace

TAuctions::TAuctions(QWidget* parent)
    : TDialogFrame({.Zoom = &TOption::ZoomAuction, .Rect = &TOption::AuctionRect}, parent) {
  setObjectName("Auctions");
  Caption(this, "Filter on bidding sequence");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  MiddlePanel = NewControl<QWidget>("MiddlePanel", nullptr, this);
  LeftPanel = NewControl<QWidget>("LeftPanel", nullptr, MiddlePanel);
  RightPanel = NewControl<QWidget>("RightPanel", nullptr, MiddlePanel);
  LeftPanel->setFixedWidth(8);
  RightPanel->setFixedWidth(8);
  Grid = new TBridgeGrid(MiddlePanel);
  Grid->setObjectName("Grid");
  Grid->SetColCount(3);
  Grid->SetFixedCols(0);
  Grid->SetFixedRows(1);
  Grid->SetRowCount(GridRows);
  // This opens the editor for the whole grid; eventFilter keeps it out of the two check columns.
  Grid->Options |= goEditing;
  Grid->SetScrollBars(ssAutoVertical);
  // Asked for each cell as it is formatted, so the yellow mark follows the row's present text and
  // no error flag has to be stored.
  Grid->OnGetCellFormat = [this](TBridgeGrid* grid, int col, int row, TFormatOptions& format) {
    if (row == 0) {
      format.CellColor = TableColor;
      format.FontColor = White;
      format.Font = BoldTextFont(format.Font);
      format.HAlign = 2;
    } else if (IsCheckCol(col)) {
      format.CellColor = GridColor;
      format.FormatKind = fkPicture;
      format.HAlign = 2;
    } else {
      format.CellColor = SeqOK(row) ? GridColor : Yellow;
    }
  };
  // Both objects are watched because mouse and resize events reach the viewport, while key presses
  // reach the grid itself.
  Grid->viewport()->installEventFilter(this);
  Grid->installEventFilter(this);
  auto* middle = new QHBoxLayout(MiddlePanel);
  middle->setContentsMargins(0, 8, 0, 8);
  middle->setSpacing(0);
  middle->addWidget(LeftPanel);
  middle->addWidget(Grid, 1);
  middle->addWidget(RightPanel);
  outer->addWidget(MiddlePanel, 1);

  BottomPanel = NewControl<QWidget>("BottomPanel", nullptr, this);
  LeftPanel2 = NewControl<QWidget>("LeftPanel2", nullptr, BottomPanel);
  RightPanel2 = NewControl<QWidget>("RightPanel2", nullptr, BottomPanel);
  for (QWidget* panel : {MiddlePanel, LeftPanel, RightPanel, BottomPanel, LeftPanel2, RightPanel2})
    panel->setAutoFillBackground(true);
  ClearPageBtn = NewControl<TBCButton>("ClearPageBtn", "Clear Page", LeftPanel2);
  OKBtn = NewControl<TBCButton>("OKBtn", "OK", RightPanel2);
  HelpBtn = NewControl<TBCButton>("HelpBtn", "Help", BottomPanel);  // centred by FormResize
  for (QPushButton* b : {ClearPageBtn, OKBtn, HelpBtn}) b->setAutoDefault(false);  // Enter belongs to the grid's editor
  for (auto [side, b] : {std::pair{LeftPanel2, ClearPageBtn}, {RightPanel2, OKBtn}}) {
    auto* box = new QHBoxLayout(side);
    box->setContentsMargins(8, 8, 8, 8);
    box->addWidget(b);
  }
  auto* bottom = new QHBoxLayout(BottomPanel);
  bottom->setContentsMargins(0, 0, 0, 0);
  bottom->addWidget(LeftPanel2);
  bottom->addStretch(1);
  bottom->addWidget(RightPanel2);
  outer->addWidget(BottomPanel);

  connect(OKBtn, &QPushButton::clicked, this, Guarded(this, &TAuctions::OKBtnClick));
  connect(ClearPageBtn, &QPushButton::clicked, this, Guarded(this, &TAuctions::ClearPageBtnClick));
  connect(HelpBtn, &QPushButton::clicked, this, Guarded(this, &TAuctions::HelpBtnClick));
  ClearGrid(1);
  // every line in view, with room to spare for the layout's rounding
  resize(460, GridRows * Grid->DefaultRowHeight() + 2 * Grid->frameWidth() + 16 + BottomPanel->sizeHint().height() + 8);
}

void TAuctions::FormShow() {
  SetThemeColors(Options.BackgroundColor);
  FillWithColor(*this, FormColor);
  FillWithColor(*BottomPanel, TableColor);
  Grid->Color = Grid->AlternateColor = GridColor;
  Grid->SetRowCount(GridRows);
  // ShowRows writes only as many lines as there are saved sequences, so anything left from an
  // earlier showing has to be cleared first.
  ClearGrid(1);
  ShowRows(SavedSequences());
  Grid->SetCells(IncludeCol, 0, Msg("sb_include", "Include"));
  Grid->SetCells(ExcludeCol, 0, Msg("sb_exclude", "Exclude"));
  Grid->SetCells(TextCol, 0, Msg("sb_bidsequences", "Bidding Sequences"));
  Grid->SetCurrent(TextCol, 1);
}

// The pending zoom comes first because the pictures are sized from the applied zoom and the
// columns from the grid's font. HelpBtn is in no layout, so it is centred by hand: in a panel 460
// wide, a button 80 wide goes to x = 190.
void TAuctions::FormResize() {
  ApplyPendingZoom();
  MakeCheckPictures();
  FitColumns();
  HelpBtn->adjustSize();
  HelpBtn->move((BottomPanel->width() - HelpBtn->width()) / 2, (BottomPanel->height() - HelpBtn->height()) / 2);
}

// The "Exclude" title plus 30 percent sets the width of both check columns, and the patterns get
// the rest. With a title of 50 pixels and a viewport of 440, the columns are 65, 65 and 310. In a
// very narrow view the text column still keeps the width of a check column.
void TAuctions::FitColumns() {
  const QFontMetrics metrics(Grid->font());
  const int checkWidth = int(std::lround(metrics.horizontalAdvance(QString::fromStdString(Grid->Cells(ExcludeCol, 0))) * 1.3));
  Grid->SetColWidths(IncludeCol, checkWidth);
  Grid->SetColWidths(ExcludeCol, checkWidth);
  // the patterns the rest of the view, up to the scroll bar when there is one
  Grid->SetColWidths(TextCol, std::max(checkWidth, Grid->viewport()->width() - 2 * checkWidth));
}

void TAuctions::MakeCheckPictures() {
  // The base size is 13 pixels: a ScreenScale of 1.5 gives 19.5, rounded to 20, before the zoom
  // percentage is applied.
  SetCheckPictures(Grid->FormatOptions, ScalePercent(int(std::lround(ScreenScale * 13)), AppliedZoom()));
  Grid->viewport()->update();
}

// Touches only the cells. The saved sequences stay as they are until OK, so a page cleared by
// mistake comes back when the window is closed another way and shown again.
void TAuctions::ClearGrid(int FromRow) {
  Grid->SetRowCount(GridRows);
  for (int row = FromRow; row < GridRows; ++row) {
    Grid->SetCells(IncludeCol, row, "0");
    Grid->SetCells(ExcludeCol, row, "0");
    Grid->SetCells(TextCol, row, "");
  }
}

void TAuctions::GridBeforeSelection(int aCol, int aRow) {
  if (!IsCheckCol(aCol) || aRow < 1 || aRow >= Grid->RowCount()) return;
  const bool ticked = Grid->Cells(aCol, aRow) != "1";
  Grid->SetCells(aCol, aRow, ticked ? "1" : "0");
  // The other box is cleared only on ticking, so a row may have both boxes empty. From Include
  // ticked, a click on Exclude moves the tick there, and a second click leaves neither.
  if (ticked) Grid->SetCells(aCol == IncludeCol ? ExcludeCol : IncludeCol, aRow, "0");
  Grid->viewport()->update();
}

// The leading :: reaches the free function that checks the text; a plain SeqOK would find this
// member instead.
bool TAuctions::SeqOK(int Row) const { return ::SeqOK(Grid->Cells(TextCol, Row)); }

// Grid row 1 becomes element 0. Blank lines are handed over too, so the result has one element for
// each line below the title.
std::vector<TSequenceRow> TAuctions::Rows() const {
  std::vector<TSequenceRow> rows;
  for (int row = 1; row < Grid->RowCount(); ++row)
    rows.push_back({Grid->Cells(IncludeCol, row) == "1", Grid->Cells(ExcludeCol, row) == "1", Grid->Cells(TextCol, row)});
  return rows;
}

// Lines beyond the given rows are left untouched, so both callers run ClearGrid first.
void TAuctions::ShowRows(const std::vector<TSequenceRow>& rows) {
  // more saved sequences than lines: the first ones
  for (size_t i = 0; i < rows.size() && int(i) + 1 < GridRows; ++i) {
    const int row = int(i) + 1;
    Grid->SetCells(IncludeCol, row, rows[i].Include ? "1" : "0");
    Grid->SetCells(ExcludeCol, row, rows[i].Exclude ? "1" : "0");
    Grid->SetCells(TextCol, row, rows[i].Text);
  }
}

void TAuctions::OKBtnClick() {
  // Text still being typed is not in the cells yet; without this step Rows would read the old
  // pattern.
  Grid->CommitEditor();
  std::vector<TSequenceRow> rows = Rows();
  if (SaveSequences(rows)) {
    done(mrOK);
    return;
  }
  // The grid is filled again from the same vector SaveSequences was given, so it shows the rows as
  // that call left them.
  ClearGrid(1);
  ShowRows(rows);
  Grid->viewport()->update();
  ShowMessage(Msg("sb_seqyellow", "Sequences in yellow should be corrected."));
}

void TAuctions::HelpBtnClick() { OpenMakerPage("/VortanixHelp/filter-on-bid-sequence.htm"); }

bool TAuctions::eventFilter(QObject* watched, QEvent* event) {
  return GuardedAnswer(true, [&] {
    // A scroll bar that comes or goes changes the room for the patterns.
    if (watched == Grid->viewport() && event->type() == QEvent::Resize) FitColumns();
    // The check cells toggle on a click or Space and take no typing; the text column edits as usual.
    if (watched == Grid->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
      // Qt delivers the second press of a fast pair as a double click in place of a press, so both
      // types count and two quick clicks toggle twice.
      const auto* mouse = static_cast<QMouseEvent*>(event);
      int col, row;
      if (mouse->button() == Qt::LeftButton &&
          Grid->MouseToCell(int(mouse->position().x()), int(mouse->position().y()), col, row) && IsCheckCol(col) &&
          row >= 1) {
        // The press is swallowed below, so focus and current cell are set here; a following Space
        // then acts on the cell just clicked.
        Grid->setFocus();
        Grid->SetCurrent(col, row);
        GridBeforeSelection(col, row);
        return true;
      }
    } else if (watched == Grid && event->type() == QEvent::KeyPress && IsCheckCol(Grid->Col())) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Space) {
        GridBeforeSelection(Grid->Col(), Grid->Row());
        return true;
      }
      // These keys would start the editor in a check cell. Arrows and Tab carry no printable text
      // and pass on, so the keyboard can still leave the column.
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_F2 ||
          (!key->text().isEmpty() && key->text()[0].isPrint()))
        return true;
    }
    return TDialogFrame::eventFilter(watched, event);
  });
}
