// Beside the table: the score panel's contracts, the area at the right (results table, or the
// auction with the board's score table beside it when it has one), an edited auction stored, and
// the event line for the clipboard, and the notes window with the deal's notes and alerts.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>

#include "core/deal_record.h"
#include "core/options.h"
#include "core/program_values.h"
#include "database/bridge_file.h"
#include "display/bridge_grid.h"
#include "display/bridge_label.h"
#include "display/color_panel.h"
#include "display/command_slot.h"
#include "mainwindow/panels/auction_grid.h"
#include "mainwindow/panels/play_buttons.h"
#include "mainwindow/panels/results_view.h"
#include "mainwindow/panels/score_panel.h"
#include "mainwindow/window/long_lived_windows.h"
#include "mainwindow/window/table_hands.h"
#include "mainwindow/window/vortanix_window.h"
#include "reports/score_table_grid.h"

QAction* TVortanix::AddFileCommand(const char* name, const QString& caption, QKeySequence keys) {
  // Exit stays the menu's last item, after its separator.
  const QList<QAction*> items = File1->actions();
  QAction* before = Exit1;
  const qsizetype exitAt = items.indexOf(Exit1);
  if (exitAt > 0 && items[exitAt - 1]->isSeparator()) before = items[exitAt - 1];
  auto* action = new QAction(caption, this);
  File1->insertAction(before, action);
  action->setObjectName(name);
  action->setShortcut(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  return action;
}

void TVortanix::SetUpEventCommands() {
  connect(AddFileCommand("Alert1", "Hide/Show Bidding Notes", Qt::Key_F1), &QAction::triggered, this,
          Guarded(this, &TVortanix::AlertClick));
  connect(AddFileCommand("CopyEvent1", "Copy Event to clipboard", QKeySequence(Qt::CTRL | Qt::Key_E)),
          &QAction::triggered, this, Guarded(this, &TVortanix::CopyEventClick));
  ShowTotalScores = AddFileCommand("ShowTotalScores", "Show Total Score", {});
  ShowTotalScores->setVisible(false);  // only for a deal with a score table
  connect(ShowTotalScores, &QAction::triggered, this, Guarded(this, &TVortanix::ShowTotalScoresClick));
}

void TVortanix::FillBids() {
  TBridgeINI& file = *BridgeFile;
  TFillRecord& rec = file.DealRec;
  BRP->ShowContracts(rec, file.LoadOtherTableResult());
  if (!rec.DataValue("HTMLScores").empty()) {
    ShowHTMLScores();
  } else if (!rec.DataValue("ScoreTable").empty()) {
    // the board's scores beside its auction
    ScorePanel->show();
    FillScoreTableGrid(*ScoreGrid);
    FillAuctionGrid();
    FormResize();
  } else {
    ScorePanel->hide();
    FillAuctionGrid();
  }
  BRP->VortanixScorePanel->update();
}

void TVortanix::FillAuctionGrid() {
  if (!BridgeFile) return;
  BidGrid->FillAuction(BridgeFile->DealRec, TableHands->ViewSeat, NagTexts, BRP->ThisContract->Caption());
  SizeGrids();
}

bool TVortanix::BidGridcheck() {
  BidGrid->CloseEditor();
  if (AuctionEditID.empty() || !BridgeFile) return true;
  const bool failed = BridgeFile->SaveAuctionGrid(AuctionEditID, BidGrid->AuctionRows(TableHands->ViewSeat, NagTexts));
  if (!failed) BridgeFile->Connection.Commit();
  AuctionEditID.clear();
  PanCtls->setFocus();
  return !failed;
}

void TVortanix::ShowHTMLScores() {
  const TFillRecord& rec = BridgeFile->DealRec;
  BidGrid->hide();
  ScorePanel->hide();
  // a seat or the declarer is marked by the name of who sat there
  THand seat;
  const bool found = FindFixedSeat(rec.PlayerNames, seat, rec.DeclarerOrSouth());
  HtmlViewer1->ShowHtml(MarkFixedPlayer(rec.DataValue("HTMLScores"), found ? rec.PlayerNames[seat] : FixedPlayerName));
  HtmlViewer1->show();
  SizeGrids();
}

std::string TVortanix::GetEventStr() const {
  if (!BridgeFile) return "";
  const TFillRecord& rec = BridgeFile->DealRec;
  std::string text = rec.Board + ": " + rec.Event;
  const std::string comment = rec.DataValue("_Event");
  if (!comment.empty()) text += "  ||  " + comment;
  return text;
}

void TVortanix::CopyEventClick() {
  if (!BridgeFile) return;
  QApplication::clipboard()->setText(QString::fromStdString(GetEventStr()));
}

void TVortanix::ShowNotes() {
  if (!CommentForm || !BridgeFile) return;
  CommentForm->hide();  // what it held is stored for its own deal
  CommentForm->ShowNotes();
  // Four rows are the empty sections.
  const bool worthShowing = CommentForm->Memo->RowCount() > 4 || CommentForm->HasOwnCommentary;
  if (Options.ShowComments && worthShowing) CommentForm->show();
}

void TVortanix::AlertClick() {
  if (!CommentForm || !BridgeFile) return;
  CommentForm->setVisible(!CommentForm->isVisible());
}
