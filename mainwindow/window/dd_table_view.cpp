// "Show DD Table": the deal's stored double-dummy table laid over the table centre, and the par
// panel with the par contract, the par score and the double-dummy bidding verdict. Nothing is
// solved here.
#include "core/numbers.h"
#include "core/play_engine.h"
#include "core/seats.h"
#include "database/bridge_file.h"
#include "display/bc_button.h"
#include "display/panel_card.h"
#include "display/seat_display.h"
#include "mainwindow/panels/dd_table_panel.h"
#include "mainwindow/panels/score_panel.h"
#include "mainwindow/panels/trick_panel.h"
#include "mainwindow/window/vortanix_window.h"

namespace {

// The verdict code of a deal in the Player table; -1 when it has none.
int DDBiddingCode(TBridgeINI& file, const std::string& id) {
  if (!file.TableExists("Player")) return -1;
  const TRowSet row = file.Connection.Select("SELECT DDBidding FROM Player WHERE IDNo = ?", {DealId(id)});
  return row.Eof() ? -1 : int(StrToIntDef(row.Field("DDBidding"), -1));
}

}  // namespace

void TVortanix::ShowDDTable(QObject* Sender) {
  HideTrkBtnClick();
  DDTableShown = !DDTableShown;
  if (!BridgeFile) return;
  if (!DDPanel->isHidden())
    ClearDDPanel(Sender);
  else
    ShowingDDTab(Sender);
}

void TVortanix::ShowingDDTab(QObject* Sender) {
  if (!BRP->HideTrkBtn->isHidden()) ProcessDeal(false);
  if (!BridgeFile) return;
  const TFillRecord& rec = BridgeFile->DealRec;
  BRP->ShowPar(rec, DDBiddingCode(*BridgeFile, rec.ID));
  if (!Sender) return;
  DDPanel->ShowTricks(rec, MainZoom);
  BRP->ShowDDTableShown(true);
  ShowTableCards(false);
  PriorTrkPanel->hide();
  DDPanel->show();
  DDPanel->raise();
}

void TVortanix::ClearDDPanel(QObject*) {
  BRP->ShowDDTableShown(false);
  DDPanel->hide();
  ShowTableCards(true);
}

void TVortanix::ShowTableCards(bool Visible) {
  if (!Seats[North] || !SeatDisplays[North]) return;
  // the double-dummy table lies where the trick's cards do
  if (Visible && !DDPanel->isHidden()) Visible = false;
  for (int seat = North; seat <= West; ++seat) {
    TSeatDisplay& display = SeatDisplay(seat);
    const int i = display.PlayedControl();
    if (i == 0) continue;
    TPanelCard* card = display.Cards[i];
    if (!Visible) {
      card->hide();
      continue;
    }
    display.CalcTrickSpot();
    card->move(LiveSeat(seat).SpotLeft, LiveSeat(seat).SpotTop);
    card->show();
    card->raise();
  }
}
