/*
 * Shows the double-dummy tricks of a deal in a grid of one heading row and five strain rows, with
 * a column for each side. ShowTricks places the panel over its parent, the table, and then calls
 * FillDDGrid, which writes headings and tricks and fits rows and columns to the space. Both derive
 * their heights from the parent's height and the same margin, so a change to one must be made in
 * the other.
 */
#include "mainwindow/panels/dd_table_panel.h"

#include <QLabel>
#include <QMouseEvent>

#include "core/deal_record.h"
#include "core/numbers.h"
#include "core/screen_scale.h"
#include "core/seats.h"
#include "core/theme_colors.h"
#include "display/bridge_grid.h"
#include "display/color_panel.h"
#include "display/color_values.h"
#include "display/widget_fields.h"
#include "display/window_captions.h"
#include "mainwindow/panels/design_places.h"

namespace {

// A side's cell: one count when both hands take as many tricks, else the first hand's and its
// partner's.
std::string SideTricks(int first, int partner) {
  // With 9 and 9 the cell reads "9"; with 9 and 10 it reads "9 - 10".
  return first == partner ? IntToStr(first) : IntToStr(first) + " - " + IntToStr(partner);
}

}  // namespace

TDDTablePanel::TDDTablePanel(QWidget* table) : QFrame(table) {
  setAutoFillBackground(true);
  Label7 = MakeDesigned<QLabel>("Label7", this);
  DDGrid = MakeDesigned<TBridgeGrid>("DDGrid", this);
  DDGrid->SetColCount(3);
  DDGrid->SetRowCount(6);
  DDGrid->SetFixedRows(1);
  DDGrid->SetFixedCols(0);
  DDGrid->SetScrollBars(ssNone);
  DDGrid->OnGetCellFormat = [this](TBridgeGrid* g, int c, int r, TFormatOptions& f) { DDGridGetCellFormat(g, c, r, f); };
  Label7->setAlignment(Qt::AlignCenter);
  Label7->setAutoFillBackground(true);
  SetTextColor(*Label7, Qt::white);  // read on the table's colour
  QFont bold = Label7->font();
  bold.setBold(true);
  Label7->setFont(bold);
}

void TDDTablePanel::mouseReleaseEvent(QMouseEvent* event) {
  // the panel's own click, which the table beneath must not take for its own
  event->accept();
  // Other buttons are accepted above as well, but send no signal.
  if (event->button() == Qt::LeftButton) emit Clicked();
}

void TDDTablePanel::ShowTricks(const TFillRecord& rec, int zoom) {
  const QWidget* table = parentWidget();
  // For a table 250 high and a margin of 5, the panel is 245 high: a title of 22 and the 223 that
  // FillDDGrid gives the grid.
  const int margin = ScalePercent(5, zoom);
  // the grid takes the table's height less the title and a margin; the panel holds the two
  setGeometry((table->width() - width()) / 2, margin / 2, width(), table->height() - margin);
  Label7->setGeometry(DDGrid->x(), 0, DDGrid->width(), Label7->height());
  DDGrid->move(DDGrid->x(), Label7->height());
  FillDDGrid(rec, zoom);
}

void TDDTablePanel::SetColors(TColor table, TColor grid) {
  PaintInColor(this, table);
  // The title fills its own background, so it needs the table's colour separately from the panel.
  SetWindowColor(*Label7, ToQColor(table));
  DDGrid->Color = grid;
}

void TDDTablePanel::ApplyCaptions() { SetCaptions("TVortanix", {{Label7, "Maximum DD tricks"}}); }

void TDDTablePanel::SetDDGridHeaders() {
  DDGrid->SetCells(0, 0, " ");
  DDGrid->SetCells(1, 0, SeatLetters[North] + "-" + SeatLetters[South]);
  DDGrid->SetCells(2, 0, SeatLetters[East] + "-" + SeatLetters[West]);
  DDGrid->SetColWidths(0, 40);
  DDGrid->SetColWidths(1, (DDGrid->width() - 42) / 2);
  DDGrid->SetColWidths(2, (DDGrid->width() - 42) / 2);
  // This order must match the row computed in FillDDGrid.
  static const char* const strains[] = {"!N", "!S", "!H", "!D", "!C"};
  for (int row = 1; row <= 5; ++row) DDGrid->SetCells(0, row, strains[row - 1]);
}

void TDDTablePanel::FillDDGrid(const TFillRecord& rec, int zoom) {
  SetDDGridHeaders();
  for (tTrump strain = club; strain <= NT; ++strain) {
    // Strains count up from club while rows run down from notrump, so clubs land in row 5 and
    // notrump in row 1.
    const int row = 5 - strain;
    DDGrid->SetCells(1, row, SideTricks(rec.DDTable[North][strain], rec.DDTable[South][strain]));
    DDGrid->SetCells(2, row, SideTricks(rec.DDTable[East][strain], rec.DDTable[West][strain]));
  }
  DDGrid->resize(DDGrid->width(), parentWidget()->height() - Label7->height() - ScalePercent(5, zoom));
  // Six rows share the height, each giving up one pixel: 223 gives 222 / 6 - 1 = 36.
  DDGrid->SetDefaultRowHeight((DDGrid->height() - 1) / 6 - 1);
  // columns 1 and 2 share what column 0 leaves of the width
  DDGrid->SetColWidths(1, (DDGrid->width() - DDGrid->ColWidths(0) - 2) / 2);
  // Takes the remainder, so an odd pixel is not lost: a width of 341 with 40 for column 0 gives
  // 149 and 150.
  DDGrid->SetColWidths(2, DDGrid->width() - DDGrid->ColWidths(0) - DDGrid->ColWidths(1) - 2);
  DDGrid->SetCurrent(-1, -1);
}

void TDDTablePanel::DDGridGetCellFormat(TBridgeGrid*, int ACol, int ARow, TFormatOptions& Format) {
  Format.Font.setPointSize(ACol == 0 ? 11 : 10);
  if (ARow == 0) {
    Format.Font.setBold(true);
    // PanelColor is read each time a heading cell is formatted, not stored when the panel is made.
    Format.CellColor = PanelColor;
  }
  Format.HAlign = 2;
}
