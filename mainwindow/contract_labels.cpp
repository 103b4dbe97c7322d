// Beside the table: the contract as played and its result, the other table's contract, the area
// at the right (results table, or the auction with the board's score table beside it when it has
// one), and the event line for the clipboard.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <algorithm>
#include <vector>

#include "core/calls.h"
#include "core/messages.h"
#include "core/program_values.h"
#include "core/text_utils.h"
#include "database/bridge_file.h"
#include "display/bridge_grid.h"
#include "display/bridge_label.h"
#include "mainwindow/main_layout.h"
#include "mainwindow/results_view.h"
#include "mainwindow/vortanix_window.h"
#include "reports/score_table_grid.h"

namespace {

// An absent key and a key with an empty value both give an empty string, so callers test only for
// emptiness.
std::string DataValueOf(const TFillRecord& rec, const char* key) {
  const int at = IndexOfName(rec.DataValues, key);
  return at < 0 ? std::string() : EntryValue(rec.DataValues[at]);
}

}  // namespace

// Each command is inserted before the same action, so they stand in the order of the calls: notes,
// copy, total score.
void TVortanix::SetUpEventCommands() {
  QMenu* file = findChild<QMenu*>("File1");
  // Exit stays the menu's last item, after its separator.
  const QList<QAction*> items = file->actions();
  QAction* before = MenuItem("Exit1");
  const qsizetype exitAt = items.indexOf(before);
  // With items ending in a separator and Exit, the insertion point moves from Exit to the
  // separator. It must be settled here, since the lambda below copies the pointer.
  if (exitAt > 0 && items[exitAt - 1]->isSeparator()) before = items[exitAt - 1];
  auto command = [this, file, before](const char* name, const char* caption, QKeySequence keys) {
    auto* action = new QAction(caption, this);
    file->insertAction(before, action);
    action->setObjectName(name);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
  };
  QAction* alert = command("Alert1", "Hide/Show Bidding Notes", Qt::Key_F1);
  connect(alert, &QAction::triggered, this, &TVortanix::AlertClick);
  connect(command("CopyEvent1", "Copy Event to clipboard", QKeySequence(Qt::CTRL | Qt::Key_E)), &QAction::triggered,
          this, &TVortanix::CopyEventClick);
  QAction* total = command("ShowTotalScores", "Show Total Score", {});
  total->setVisible(false);  // only for a deal with a score table
  total->setEnabled(false);  // until the total score window is there
}

// Callers must have a file open. The caption of ThisContract is set first because ActualContrk may
// repeat it and FillAuctionGrid writes it into the grid when the deal has no auction.
void TVortanix::FillBids() {
  TBridgeINI& file = *BridgeFile;
  TFillRecord& rec = file.DealRec;
  ThisContract->SetCaption(ContractSeatText(rec.ContractCode, rec.DeclarerSeat));
  // A contract of "?" or "-" shows a dash, and a known contract with an unknown result shows the
  // contract alone; only with both known is the result written, from the recorded contract and
  // declarer.
  if (rec.Contract == "?" || rec.Contract == "-")
    ActualContrk->SetCaption("-");
  else if (IsUnknownValue(rec.Result))
    ActualContrk->SetCaption(ThisContract->Caption());
  else
    ActualContrk->SetCaption(ContractResultText(rec.RecordedContract, rec.RecordedDeclarer, rec.ResultTricks));
  auto* otherTable = client_->findChild<QWidget*>("OtherTable");
  const bool other = file.LoadOtherTableResult();
  if (other) OtherContractLab->SetCaption(ContractResultText(rec.OtherContract, rec.OtherDeclarer, rec.OtherTricks));
  if (otherTable) otherTable->setVisible(other);
  OtherContractLab->setVisible(other);
  Line->setVisible(other);
  for (TBridgeLab* label : {ThisContract, ActualContrk, OtherContractLab}) Place(label);

  // HTMLScores wins when a deal carries both values, and it hides the auction; in the other two
  // branches FillAuctionGrid shows BidGrid again.
  if (!DataValueOf(rec, "HTMLScores").empty()) {
    ShowHTMLScores();
  } else if (!DataValueOf(rec, "ScoreTable").empty()) {
    // the board's scores beside its auction
    ScorePanel->show();
    FillScoreTableGrid(*ScoreGrid);
    FillAuctionGrid();
    FormResize();
  } else {
    ScorePanel->hide();
    FillAuctionGrid();
  }
  VortanixScorePanel->update();
}

// Shrinks the auction grid to its texts and gives the score panel the room to its right. With
// BidGrid hidden the panel keeps its left edge.
void TVortanix::SizeScorePanel() {
  auto z = [this](int n) { return ZoomMargin(n, MainZoom); };
  int left = ScorePanel->x();
  if (BidGrid->isVisibleTo(this)) {
    // each column as wide as its widest text in the font it is painted in, with the cell's padding
    std::vector<int> widths(size_t(BidGrid->ColCount()), 0);
    for (int c = 0; c < BidGrid->ColCount(); ++c)
      for (int r = 0; r < BidGrid->RowCount(); ++r) {
        // Must come before FormatOptions is read: the seat row is bold and the names row is
        // italic, so each cell is measured in its own font.
        BidGrid->PrepareCellFormat(c, r);
        const QFontMetrics metrics(BidGrid->FormatOptions.Font);
        widths[size_t(c)] = std::max(widths[size_t(c)],
                                     metrics.horizontalAdvance(QString::fromStdString(BidGrid->Cells(c, r))) + z(10));
      }
    const int bar = BidGrid->ScrollBars() == ssVertical ? BidGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    // Starts from the width the columns do not use. A grid 400 wide with GridWidth 390, no bar and
    // four columns of 60 with 1 px lines needs 10 + 4 * 61 = 254; the minimum below lets the grid
    // shrink but not grow.
    int texts = BidGrid->width() - BidGrid->GridWidth() + bar;
    for (int width : widths) texts += width + BidGrid->GridLineWidth();
    BidGrid->resize(std::min(texts, BidGrid->width()), BidGrid->height());
    for (int c = 0; c < BidGrid->ColCount(); ++c) BidGrid->SetColWidths(c, widths[size_t(c)]);
    left = BidGrid->x() + BidGrid->width() + z(5);
  }
  ScorePanel->setGeometry(left, ScorePanel->y(), client_->width() - left - z(5), Table->y() - z(12));
  ScoreGrid->setGeometry(0, 0, ScorePanel->width(), ScorePanel->height());
  ScoreGrid->AutoSizeColumns({});
}

void TVortanix::ShowHTMLScores() {
  const TFillRecord& rec = BridgeFile->DealRec;
  BidGrid->hide();
  ScorePanel->hide();
  ResultsView->setHtml(QString::fromStdString(MarkFixedPlayer(DataValueOf(rec, "HTMLScores"), FixedPlayerName)));
  HtmlViewer1->show();
  SizeGrids();
}

// Board 12 of the event Club Pairs gives "12: Club Pairs"; an _Event value of Round 2 makes it
// "12: Club Pairs  ||  Round 2".
std::string TVortanix::GetEventStr() const {
  if (!BridgeFile) return "";
  const TFillRecord& rec = BridgeFile->DealRec;
  std::string text = rec.Board + ": " + rec.Event;
  const std::string comment = DataValueOf(rec, "_Event");
  if (!comment.empty()) text += "  ||  " + comment;
  return text;
}

void TVortanix::CopyEventClick() {
  // Without a file GetEventStr is empty; returning here keeps what the clipboard held.
  if (!BridgeFile) return;
  QApplication::clipboard()->setText(QString::fromStdString(GetEventStr()));
}
