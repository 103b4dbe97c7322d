// Moving through the browsing list deal by deal and between the tables of one deal, and handing
// the screen to the report windows and back.
#include <QAction>
#include <QApplication>
#include <algorithm>

#include "core/messages.h"
#include "core/options.h"
#include "database/bridge_file.h"
#include "display/wait_cursor.h"
#include "mainwindow/dialogs/jump_dialog.h"
#include "mainwindow/window/long_lived_windows.h"
#include "mainwindow/window/vortanix_window.h"
#include "reports/window_selector.h"

namespace {

// Moves the browsing list to the row of the ID; false, the list left where it was, when none has it.
bool LocateID(TRowSet& list, const std::string& id) { return list.Locate("ID", id); }

}  // namespace

void TVortanix::NextDealClick(const QString& senderName, bool ctrl) {
  if (!BridgeFile || BridgeFile->DealList.Count() == 0) return;
  TRowSet& list = BridgeFile->DealList;
  if (list.Eof()) list.Last();
  {
    TWaitCursor wait;
    const std::string rowDeal = list.Field("Deal");
    if (senderName.contains("Next")) {
      if (ctrl) list.Last();
      else {
        // Every other table of the same board is passed; the walk stops at the last row.
        const int start = list.RecNo();
        while (list.RecNo() < list.Count() - 1 && list.Field("Deal") == rowDeal) list.Next();
        if (list.Field("Deal") == rowDeal) {
          list.First();
          for (int i = 0; i < start; ++i) list.Next();
        }
      }
    } else if (!senderName.isEmpty()) {
      if (ctrl) list.First();
      else
        while (list.RecNo() > 0 && list.Field("Deal") == rowDeal) list.Prior();
    }
  }
  DealClickShift = 0;
  MoveToDeal(list.Field("ID"), list.Field("Deal"), true);
}

void TVortanix::NextTableClick() {
  if (!BridgeFile) return;
  BridgeFile->FindOtherTables();
  const std::vector<std::string>& ids = BridgeFile->DealRec.SameDealIDs;
  if (ids.empty()) return;
  const auto at = std::find(ids.begin(), ids.end(), BridgeFile->DealRec.ID);
  const size_t next = at == ids.end() || at + 1 == ids.end() ? 0 : size_t(at - ids.begin()) + 1;
  MoveToDeal(ids[next], BridgeFile->DealRec.Deal, false);
}

void TVortanix::MoveToDeal(const std::string& id, const std::string& deal, bool byDeal) {
  TFillRecord& rec = BridgeFile->DealRec;
  ArrivedByDeal = byDeal;
  if (byDeal)
    StartDealText = rec.Deal;  // the deal left; none just after an opening
  else
    DDChangesDealID.clear();
  rec.ID = id;
  rec.Deal = deal;
  CurrentDealText = deal;
  ProcessDeal(false);  // which also enables the browsing commands
}

void TVortanix::EnableBrowseCommands() {
  const bool listed = BridgeFile && BridgeFile->DealList.Count() > 0 && !BridgeFile->DealList.Eof();
  bool nextOn = false, priorOn = false, tablesOn = false;
  if (listed) {
    const TRowSet& list = BridgeFile->DealList;
    const std::string& deal = list.Field("Deal");
    nextOn = list.Field("ID") != BridgeFile->MaxID && deal != BridgeFile->LastDeal;
    // A different deal must lie ahead: rows after the last one's deal may repeat it.
    if (nextOn) {
      nextOn = false;
      for (int row = list.RecNo() + 1; row < list.Count() && !nextOn; ++row)
        nextOn = list.Value(row, list.ColumnIndex("Deal")) != deal;
    }
    priorOn = list.RecNo() > 0;
    BridgeFile->FindOtherTables();
    tablesOn = BridgeFile->DealRec.SameDealIDs.size() > 1;
  }
  EnableDealMoves(nextOn, priorOn, tablesOn);
}

void TVortanix::EnableDealMoves(bool next, bool prior, bool tables) {
  NextHand1->setEnabled(next);
  PriorHand1->setEnabled(prior);
  NextTable->setEnabled(tables);
}

void TVortanix::JumptodealClick() {
  if (!BridgeFile || BridgeFile->DealList.Count() == 0) return;
  TJumpForm dialog(this);
  if (dialog.exec() != QDialog::Accepted) return;
  {
    TWaitCursor wait;
    LocateID(BridgeFile->DealList, BridgeFile->CurrentID);
  }
  NextDealClick(QString());
}

bool TVortanix::RunJumpDialog(QWidget* owner) {
  TJumpForm dialog(owner);
  return dialog.exec() == QDialog::Accepted;
}

void TVortanix::ScoreBoardClick() {
  NextForm = 0;
  SwitchForm();
}

void TVortanix::ShowTotalScoresClick() {
  const std::string show = Msg("s_showtotalscore", "Show Total Score");
  if (!HasScoreTable || ShowTotalScores->text().toStdString() != show) {
    ShowTotalScores->setText(QString::fromStdString(show));
    TotScoreTableForm->hide();
    return;
  }
  ShowTotalScores->setText(QString::fromStdString(Msg("s_hidetotalscore", "Hide Total Score")));
  if (Options.ScoreTableRect.Right <= Options.ScoreTableRect.Left) TotScoreTableForm->move(geometry().topRight());
  TotScoreTableForm->show();
  TotScoreTableForm->raise();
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
  if (!LocateID(BridgeFile->DealList, BridgeFile->CurrentID)) {
    BridgeFile->CurrentID = BridgeFile->MinID;
    if (!LocateID(BridgeFile->DealList, BridgeFile->CurrentID)) BridgeFile->DealList.First();
  }
  const std::string id = BridgeFile->DealList.Field("ID");
  MoveToDeal(id, BridgeFile->GetGameField(id, "Deal", ""), false);
}
