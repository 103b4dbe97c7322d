// The two panels that lie over the table centre, the double-dummy table and the trick panel with the
// recorded play's double-dummy changes: each hidden, the trick panel shown, and the trick's cards
// beside them. Nothing is solved here.
#include "core/play_engine.h"
#include "core/seats.h"
#include "database/bridge_file.h"
#include "display/panel_card.h"
#include "display/seat_display.h"
#include "mainwindow/panels/dd_table_panel.h"
#include "mainwindow/panels/score_panel.h"
#include "mainwindow/panels/trick_panel.h"
#include "mainwindow/window/card_play.h"
#include "mainwindow/window/vortanix_window.h"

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

void TVortanix::ShowTrickPanel() {
  PriorTrkPanel->ShowOver(Table);
  ClearDDPanel();
  PriorTrkPanel->show();
  PriorTrkPanel->raise();
  BRP->ShowDDTricksShown(true);
}

void TVortanix::HideTrkBtnClick(QObject* Sender) {
  BRP->ShowDDTricksShown(false);
  PriorTrkPanel->hide();
  if (Sender && BridgeFile) CardPlay->BeforeEachPlay(true);
}
