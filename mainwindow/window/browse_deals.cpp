// Moving through the browsing list deal by deal, by the jump dialog and between the tables of one
// deal, and the total score table of the deal.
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

// Steps by deal rather than by row, then shows the row reached. With rows of deals A, A, A, B, B,
// "Next" from row 0 lands on row 3, the first B. "Prior" from row 3 lands on row 2, the last A,
// and from row 2 it runs back to row 0.
void TVortanix::NextDealClick(const QString& senderName, bool ctrl) {
  if (!BridgeFile || BridgeFile->DealList.Count() == 0) return;
  TRowSet& list = BridgeFile->DealList;
  // Past the end there is no row to read, so the last one is taken.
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
        // Still the same deal means none lies ahead: the walk is undone by counting from the first
        // row back to where it began.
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

// Goes round the tables of the deal: with three IDs, the third leads back to the first. An ID that
// is not in the list also leads to the first.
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
  // Must be read before rec.Deal is overwritten below.
  if (byDeal)
    StartDealText = rec.Deal;  // the deal left; none just after an opening
  else
    DDChangesDealID.clear();
  rec.ID = id;
  rec.Deal = deal;
  CurrentDealText = deal;
  ProcessDeal(false);  // which also enables the browsing commands
}

void TVortanix::JumptodealClick() {
  if (!BridgeFile || BridgeFile->DealList.Count() == 0) return;
  TJumpForm dialog(this);
  if (dialog.exec() != QDialog::Accepted) return;
  {
    TWaitCursor wait;
    BridgeFile->DealList.Locate("ID", BridgeFile->CurrentID);
  }
  // An empty name moves nothing: the row just located is shown.
  NextDealClick(QString());
}

bool TVortanix::RunJumpDialog(QWidget* owner) {
  TJumpForm dialog(owner);
  return dialog.exec() == QDialog::Accepted;
}

// The button's caption is the state: only when it reads as the "show" text, and a score table
// exists, does the window open. Every other case restores that caption and hides the window.
void TVortanix::ShowTotalScoresClick() {
  const std::string show = Msg("s_showtotalscore", "Show Total Score");
  if (!HasScoreTable || ShowTotalScores->text().toStdString() != show) {
    ShowTotalScores->setText(QString::fromStdString(show));
    TotScoreTableForm->hide();
    return;
  }
  ShowTotalScores->setText(QString::fromStdString(Msg("s_hidetotalscore", "Hide Total Score")));
  // A rectangle without width, such as Left and Right both 0, holds no usable place, so the window
  // goes to the main window's top right corner.
  if (Options.ScoreTableRect.Right <= Options.ScoreTableRect.Left) TotScoreTableForm->move(geometry().topRight());
  TotScoreTableForm->show();
  TotScoreTableForm->raise();
}

