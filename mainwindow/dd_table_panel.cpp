// "Show DD Table": the deal's stored double-dummy table laid over the table centre, and the par
// panel with the par contract, the par score and the double-dummy bidding verdict. Nothing is
// solved here.
#include <QAbstractButton>
#include <QLabel>
#include <QMouseEvent>

#include "core/hand_seats.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/play_engine.h"
#include "core/screen_scale.h"
#include "core/seats.h"
#include "core/messages.h"
#include "core/theme_colors.h"
#include "database/bridge_file.h"
#include "display/bridge_grid.h"
#include "display/bridge_label.h"
#include "display/color_values.h"
#include "display/panel_card.h"
#include "display/seat_display.h"
#include "display/widget_fields.h"
#include "mainwindow/vortanix_window.h"

namespace {

// The verdict code of a deal in the Player table; -1 when it has none.
int DDBiddingCode(TBridgeINI& file, const std::string& id) {
  // A missing table, a missing row and a value that is no number all end as -1, which ShowingDDTab
  // shows as a dash.
  if (!file.TableExists("Player")) return -1;
  const TRowSet row = file.Connection.Select("SELECT DDBidding FROM Player WHERE IDNo = ?", {DealId(id)});
  return row.Eof() ? -1 : int(StrToIntDef(row.Field("DDBidding"), -1));
}

// A side's cell: one count when both hands take as many tricks, else the first hand's and its
// partner's.
std::string SideTricks(int first, int partner) {
  // 9 and 9 give "9"; 9 and 8 give "9 - 8".
  return first == partner ? IntToStr(first) : IntToStr(first) + " - " + IntToStr(partner);
}

void SetButtonFont(QWidget* button, bool italic) {
  QFont font = button->font();
  font.setBold(true);
  font.setItalic(italic);
  button->setFont(font);
}

}  // namespace

// Handles mouse releases on DDPanel, where SetUpDDPanels installs the window as event filter. A
// release of any button there counts as handled, but only the left one acts; other events return
// false and go on their way.
bool TVortanix::DDPanelEvent(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseButtonRelease || watched != client_->findChild<QWidget*>("DDPanel")) return false;
  // the panel's own click, which the table beneath must not take for its own
  if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) DDPanelClick();
  return true;
}

// Call once, after the named controls have been created: the lookups are used directly, and a
// second connect would make one click toggle the table twice.
void TVortanix::SetUpDDPanels() {
  auto* grid = client_->findChild<TBridgeGrid*>("DDGrid");
  grid->SetColCount(3);
  grid->SetRowCount(6);
  grid->SetFixedRows(1);
  grid->SetFixedCols(0);
  grid->SetScrollBars(ssNone);
  grid->OnGetCellFormat = [this](TBridgeGrid* g, int c, int r, TFormatOptions& f) { DDGridGetCellFormat(g, c, r, f); };
  auto* label7 = client_->findChild<QLabel*>("Label7");
  label7->setAlignment(Qt::AlignCenter);
  label7->setAutoFillBackground(true);
  SetTextColor(*label7, Qt::white);  // read on the table's colour
  QFont bold = label7->font();
  bold.setBold(true);
  label7->setFont(bold);
  client_->findChild<QWidget*>("DDPanel")->installEventFilter(this);
  auto* button = client_->findChild<QAbstractButton*>("ShowDDTableBut");
  connect(button, &QAbstractButton::clicked, this, [this, button] { ShowDDTable(button); });
  ParNSScore = client_->findChild<QLabel*>("ParNSScore");
  ParNSScore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  client_->findChild<QLabel*>("DDBidding")->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SetUpTrickPanel();
}

// The panel's own state, not DDTableShown, decides between showing and clearing; the flag flips
// even when no file is open.
void TVortanix::ShowDDTable(QObject* Sender) {
  HideTrkBtnClick();
  DDTableShown = !DDTableShown;
  if (!BridgeFile) return;
  if (!client_->findChild<QWidget*>("DDPanel")->isHidden())
    ClearDDPanel(Sender);
  else
    ShowingDDTab(Sender);
}

// With a null Sender only the par panel is refreshed; with one, the table is also laid over the
// centre and the played cards are hidden.
void TVortanix::ShowingDDTab(QObject* Sender) {
  auto* grid = client_->findChild<TBridgeGrid*>("DDGrid");
  grid->Color = GridColorOf(Options.BackgroundColor);
  // ProcessDeal comes before rec is taken, and BridgeFile is tested after it, so the values below
  // are those of the deal as it then stands.
  if (!client_->findChild<QWidget*>("HideTrkBtn")->isHidden()) ProcessDeal(false);
  if (!BridgeFile) return;
  const TFillRecord& rec = BridgeFile->DealRec;
  client_->findChild<TBridgeLab*>("ParContract")->SetCaption(LocalizeSeatLetters(rec.ParText));
  // The sign picks the side and the amount is shown without it: -420 reads "E-W   420", and a
  // known par of 0 reads "Pass Out   0".
  const int score = rec.SideScoreInt(rec.OptimumScore);
  const std::string side = score > 0   ? Msg("sn_s", "N-S")
                           : score < 0 ? Msg("se_w", "E-W")
                                       : Msg("sb0_3", "Pass Out");
  // A par never computed is none, not a passed-out deal.
  const bool parKnown = !rec.ParText.empty() && !IsUnknownValue(rec.OptimumScore);
  ParNSScore->setText(parKnown ? QString::fromStdString(side + "   " + IntToStr(std::abs(score))) : QString());
  const int verdict = DDBiddingCode(*BridgeFile, rec.ID);
  auto* bidding = client_->findChild<QLabel*>("DDBidding");
  bidding->setText(QString::fromStdString(verdict >= 0 && verdict < DDBiddingCount ? DDBiddingTexts[verdict] : "-"));
  bidding->setToolTip(bidding->text());
  QWidget* parPanel = client_->findChild<QWidget*>("ParPanel");
  parPanel->show();
  parPanel->update();
  if (!Sender) return;
  QWidget* panel = client_->findChild<QWidget*>("DDPanel");
  auto* label7 = client_->findChild<QLabel*>("Label7");
  // Half of it goes above the panel: with a margin of 5 and a table 400 high, the panel starts at
  // 2 and is 395 high, which the title and the grid sized in FillDDGrid fill exactly.
  const int margin = ScalePercent(5, MainZoom);
  // the grid takes the table's height less the title and a margin; the panel holds the two
  panel->setGeometry((Table->width() - panel->width()) / 2, margin / 2, panel->width(), Table->height() - margin);
  label7->setGeometry(grid->x(), 0, grid->width(), label7->height());
  grid->move(grid->x(), label7->height());
  FillDDGrid(grid);
  auto* button = client_->findChild<QWidget*>("ShowDDTableBut");
  button->setProperty("text", QString::fromStdString(Msg("sb_ddtablehide", "Hide DD Table")));
  SetButtonFont(button, true);
  SetWindowColor(*label7, ToQColor(TableColorOf(Options.BackgroundColor)));
  ShowTableCards(false);
  client_->findChild<QWidget*>("PriorTrkPanel")->hide();
  panel->show();
  panel->raise();
}

void TVortanix::ClearDDPanel(QObject*) {
  auto* button = client_->findChild<QWidget*>("ShowDDTableBut");
  button->setProperty("text", QString::fromStdString(Msg("sb_ddtableshow", "Show DD Table")));
  SetButtonFont(button, false);
  // Hidden before ShowTableCards is called, which shows no card while the panel is not hidden.
  client_->findChild<QWidget*>("DDPanel")->hide();
  ShowTableCards(true);
}

// Shows or hides the card each seat has played to the trick; seats with none (PlayedControl 0) are
// passed over. A request to show turns into hiding while DDPanel is up.
void TVortanix::ShowTableCards(bool Visible) {
  if (!Seats[North] || !SeatDisplays[North]) return;
  // the double-dummy table lies where the trick's cards do
  if (Visible && !client_->findChild<QWidget*>("DDPanel")->isHidden()) Visible = false;
  for (int seat = North; seat <= West; ++seat) {
    TSeatDisplay& display = SeatDisplay(seat);
    const int i = display.PlayedControl();
    if (i == 0) continue;
    TPanelCard* card = display.Cards[i];
    if (!Visible) {
      card->hide();
      continue;
    }
    // Called before the spot is read, so the card goes to its current place. Raising in seat order
    // puts a later seat's card over an earlier one's.
    display.CalcTrickSpot();
    card->move(LiveSeat(seat).SpotLeft, LiveSeat(seat).SpotTop);
    card->show();
    card->raise();
  }
}

void TVortanix::SetDDGridHeaders(TBridgeGrid* Grid) {
  Grid->SetCells(0, 0, " ");
  Grid->SetCells(1, 0, SeatLetters[North] + "-" + SeatLetters[South]);
  Grid->SetCells(2, 0, SeatLetters[East] + "-" + SeatLetters[West]);
  Grid->SetColWidths(0, 40);
  // 42 is the 40 px of column 0 plus 2. These widths are provisional, as FillDDGrid sets both side
  // columns again.
  Grid->SetColWidths(1, (Grid->width() - 42) / 2);
  Grid->SetColWidths(2, (Grid->width() - 42) / 2);
  static const char* const strains[] = {"!N", "!S", "!H", "!D", "!C"};
  for (int row = 1; row <= 5; ++row) Grid->SetCells(0, row, strains[row - 1]);
}

void TVortanix::FillDDGrid(TBridgeGrid* Grid) {
  const TFillRecord& rec = BridgeFile->DealRec;
  SetDDGridHeaders(Grid);
  for (tTrump strain = club; strain <= NT; ++strain) {
    // Club as 0 lands in row 5 and NT as 4 in row 1, the order of the strain labels in
    // SetDDGridHeaders; change one and the other must follow.
    const int row = 5 - strain;
    Grid->SetCells(1, row, SideTricks(rec.DDTable[North][strain], rec.DDTable[South][strain]));
    Grid->SetCells(2, row, SideTricks(rec.DDTable[East][strain], rec.DDTable[West][strain]));
  }
  auto* label7 = client_->findChild<QLabel*>("Label7");
  Grid->resize(Grid->width(), Table->height() - label7->height() - ScalePercent(5, MainZoom));
  // Needs the height just set: at 375 the row height is 374 / 6 - 1 = 61, the 1 leaving room for a
  // line, so six rows take 372.
  Grid->SetDefaultRowHeight((Grid->height() - 1) / 6 - 1);
  // columns 1 and 2 share what column 0 leaves of the width
  Grid->SetColWidths(1, (Grid->width() - Grid->ColWidths(0) - 2) / 2);
  // Takes the remainder, so an odd pixel is not lost: a width of 301 with column 0 at 40 gives 129
  // and 130.
  Grid->SetColWidths(2, Grid->width() - Grid->ColWidths(0) - Grid->ColWidths(1) - 2);
  Grid->SetCurrent(-1, -1);
}

void TVortanix::DDGridGetCellFormat(TBridgeGrid*, int ACol, int ARow, TFormatOptions& Format) {
  Format.Font.setPointSize(ACol == 0 ? 11 : 10);
  if (ARow == 0) {
    Format.Font.setBold(true);
    Format.CellColor = PanelColor;
  }
  Format.HAlign = 2;
}
