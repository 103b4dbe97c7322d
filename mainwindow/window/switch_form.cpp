// The report windows the menus open in turn (score board, team scores, filter), each naming the
// next as it closes, and the way back to the deal they leave in the collection's current ID.
#include <QDialog>

#include "core/messages.h"
#include "database/bridge_file.h"
#include "mainwindow/window/long_lived_windows.h"
#include "mainwindow/window/vortanix_window.h"
#include "reports/window_selector.h"

void TVortanix::ScoreBoardClick() {
  NextForm = 0;
  SwitchForm();
}

void TVortanix::FilterDeals1Click() {
  NextForm = 2;
  SwitchForm();
}

void TVortanix::TeamScores1Click() {
  NextForm = 1;
  SwitchForm();
}

void TVortanix::SwitchForm() {
  if (!BridgeFile) return;
  if (CommentForm) CommentForm->hide();
  for (;;) {
    BridgeFile->CurrentID = BridgeFile->DealRec.ID;
    BridgeFile->CountSelection();
    ArrivedByDeal = true;
    QDialog* window = NextForm == 0 ? static_cast<QDialog*>(ScoreBoard)
                      : NextForm == 1 ? static_cast<QDialog*>(TeamScoreCard)
                      : NextForm == 2 ? static_cast<QDialog*>(FilterReport)
                                      : nullptr;
    if (!window) break;
    // Each window says 3 (back to the deal) as it is shown, and may name another as it closes.
    NextForm = 3;
    window->exec();
    if (NextForm < 0 || NextForm > 2) break;
  }
  ReturnToDeal();
}

void TVortanix::ReturnToDeal() {
  if (!BridgeFile) return;
  if (BridgeFile->SelCount == 0) {
    if (BridgeFile->CountRows("Game") == 0) {
      ShowMessage(Msg("sbnohands", "No deals remain in this file. Open new bridge file."));
      EnableFileCommands(false);
      BridgeFile.reset();
      OpenBridgeFile1Click();
      return;
    }
    BridgeFile->CurrentID = BridgeFile->MinID;
  }
  // The windows may have changed the filter or deleted deals: the list is read again.
  BridgeFile->OpenDeals(BridgeFile->DealList, "ID, Deal", BridgeFile->Filter, BridgeFile->OrderBy);
  if (BridgeFile->DealList.Eof()) {
    EnableFileCommands(false);
    return;
  }
  if (!BridgeFile->DealList.Locate("ID", BridgeFile->CurrentID)) {
    BridgeFile->CurrentID = BridgeFile->MinID;
    if (!BridgeFile->DealList.Locate("ID", BridgeFile->CurrentID)) BridgeFile->DealList.First();
  }
  const std::string id = BridgeFile->DealList.Field("ID");
  MoveToDeal(id, BridgeFile->GetGameField(id, "Deal", ""), false);
}
