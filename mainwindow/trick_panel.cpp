// "Show DD Tricks": the trick panel over the table, a grid of the recorded play trick by trick in
// which each card whose play changed declarer's double-dummy total is marked and each trick's
// winner underlined. The changes are found by replaying the recorded play on copies of the position
// and solving each on the solve worker, so the window keeps painting while they come in.
#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMetaObject>
#include <map>

#include "core/dd_answers.h"
#include "core/dd_changes.h"
#include "core/dd_library.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/play_steps.h"
#include "core/text_utils.h"
#include "core/theme_colors.h"
#include "database/bridge_file.h"
#include "display/bridge_grid.h"
#include "display/dd_solve_worker.h"
#include "mainwindow/vortanix_window.h"
#include "mainwindow/wait_cursor.h"

namespace {

constexpr TColor ChangedCardColor = 0xDDDDFB;
constexpr TColor ChangedCardFrame = 0x026464EB;

// Swallows the user's input to one window (its controls, menus and shortcuts) while it lives; the
// window goes on painting, and other windows, a message box among them, take input as usual.
class TInputPause : public QObject {
 public:
  explicit TInputPause(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
  ~TInputPause() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Shortcut:
      case QEvent::ShortcutOverride:
      case QEvent::Wheel:
      case QEvent::Drop:
        return InWindow(watched);
      default:
        return false;
    }
  }

 private:
  // A menu's commands are the window's; a dialog over it (a message box) is not.
  bool InWindow(QObject* object) const {
    for (QObject* o = object; o; o = o->parent()) {
      if (o == window_) return true;
      auto* widget = qobject_cast<QWidget*>(o);
      if (widget && widget->isWindow() && !qobject_cast<QMenu*>(widget)) return false;
    }
    return false;
  }
  QWidget* window_;
};

}  // namespace

// A replay waiting for the solver: the positions, their totals as they come in, and the requests
// still out.
struct TVortanix::TDDChangesReplay {
  // The marks stay off while the replay runs; however it ends, the option comes back.
  explicit TDDChangesReplay(QWidget* window) : SavedDDCardsOn(Options.DDCardsOn), Pause(window) {
    Options.DDCardsOn = false;
  }
  ~TDDChangesReplay() { Options.DDCardsOn = SavedDDCardsOn; }
  const bool SavedDDCardsOn;
  std::vector<TReplayPosition> Positions;
  std::vector<TDDSolve> Answers;
  std::map<quint64, size_t> Pending;  // request number -> position
  QMetaObject::Connection Answered;
  TInputPause Pause;
  TWaitCursor Cursor;
};

void TVortanix::SetUpTrickPanel() {
  auto* grid = client_->findChild<TBridgeGrid*>("TrkGrid");
  grid->SetColCount(4);
  grid->SetRowCount(14);
  grid->SetFixedRows(1);
  grid->SetFixedCols(0);
  grid->SetScrollBars(ssNone);
  grid->OnGetCellFormat = [this](TBridgeGrid* g, int c, int r, TFormatOptions& f) { TrkGridGetCellFormat(g, c, r, f); };
  auto* show = client_->findChild<QAbstractButton*>("ShowTrksBut");
  auto* hide = client_->findChild<QAbstractButton*>("HideTrkBtn");
  show->setEnabled(false);  // until a deal with a recorded play is shown
  connect(show, &QAbstractButton::clicked, this, [this] { ShowTrkBtnClick(); });
  connect(hide, &QAbstractButton::clicked, this, [this, hide] { HideTrkBtnClick(hide); });
}

void TVortanix::ShowTrkBtnClick() {
  if (!BridgeFile || ddChangesReplay_) return;
  // The list outlives a restart of the same deal: it is worked out once for the deal shown.
  const bool done = DDChangesDone && !BridgeFile->DDCards.empty();
  if (!FillTrickGrid()) return;
  if (done) {
    ShowTrickPanel();
    return;
  }
  DDChangesDone = true;
  ReplayForDDChanges();
}

bool TVortanix::FillTrickGrid() {
  TFillRecord& rec = BridgeFile->DealRec;
  auto* grid = client_->findChild<TBridgeGrid*>("TrkGrid");
  grid->Clean();
  grid->SetRowCount(14);
  grid->Columns.assign(4, {});
  for (int i = 0; i < 4; ++i) {
    grid->Columns[i].Title.Caption = SeatNames[TrickColumnSeats[i]];
    grid->Columns[i].Title.Color = PanelColor;
    grid->Columns[i].Title.Font = grid->font();
    grid->Columns[i].Font = grid->font();
  }
  grid->ColumnsChanged();
  std::string badCard;
  bool held;
  {
    // the check runs on the play state: the play at the table goes on as it was
    const TKeptPlayState kept(rec);
    held = rec.CheckPlay(badCard, true);
  }
  if (!held) {
    ShowMessage(ReplaceAll(Msg("sb_leaderror", "Error: cc not held by leader"), "cc", badCard));
    client_->findChild<QWidget*>("ShowTrksBut")->setEnabled(false);
    return false;
  }
  for (int trick = 1; trick <= 13; ++trick)
    for (int c = 0; c < 4; ++c) {
      const std::string& text = rec.PlayGrid[trick - 1][TrickColumnSeats[c]];
      grid->SetCells(c, trick, text.size() > 1 && text != "- " ? "!" + text : " ");
    }
  return true;
}

void TVortanix::ReplayForDDChanges() {
  TFillRecord& rec = BridgeFile->DealRec;
  auto replay = std::make_shared<TDDChangesReplay>(this);
  replay->Positions = RecordedPlayPositions(rec);
  replay->Answers.resize(replay->Positions.size());
  // The replay ends in showing the deal again, whose own first solve comes then.
  firstSolveSerial_ = 0;
  ddChangesReplay_ = replay;
  replay->Answered = connect(SolveWorker.get(), &TDDSolveWorker::Answered, this,
                             [this](const TDDWorkerAnswer& answer) { DDChangesAnswered(answer); });
  for (size_t i = 0; i < replay->Positions.size(); ++i) {
    const deal& position = replay->Positions[i].Position;
    if (std::optional<TDDSolve> kept = DDAnswers.Find(position, DDChangesSolutions))
      replay->Answers[i] = *kept;
    else
      replay->Pending[SolveWorker->Request(position, DDChangesSolutions)] = i;
  }
  if (replay->Pending.empty()) FinishDDChanges();
}

void TVortanix::DDChangesAnswered(const TDDWorkerAnswer& answer) {
  if (!ddChangesReplay_) return;
  auto it = ddChangesReplay_->Pending.find(answer.Sequence);
  if (it == ddChangesReplay_->Pending.end()) return;
  ddChangesReplay_->Answers[it->second] = answer.Solve;
  ddChangesReplay_->Pending.erase(it);
  // finished outside this signal: its messages may run events of their own
  if (ddChangesReplay_->Pending.empty())
    QMetaObject::invokeMethod(this, &TVortanix::FinishDDChanges, Qt::QueuedConnection);
}

void TVortanix::FinishDDChanges() {
  // Held here until the end: input stays paused while a failure's message is shown.
  std::shared_ptr<TDDChangesReplay> replay = ddChangesReplay_;
  if (!replay || !replay->Pending.empty() || !BridgeFile) return;
  disconnect(replay->Answered);
  TFillRecord& rec = BridgeFile->DealRec;
  std::vector<int> totals;
  bool tooManyErrors = false;
  for (size_t i = 0; i < replay->Positions.size() && !tooManyErrors; ++i) {
    const TDDSolve& solve = replay->Answers[i];
    totals.push_back(DeclarerTotal(replay->Positions[i], solve));
    if (solve.Result < 0) ShowSolveFailure(solve);
    else CheckDDLibResult(solve.Result);
    tooManyErrors = CheckDDErrors();
  }
  totals.resize(replay->Positions.size(), -1);
  BridgeFile->DDCards = ChangedCards(replay->Positions, totals);
  if (!totals.empty() && totals.back() >= 0) rec.DDTricksNow = uint8_t(totals.back());
  ddChangesReplay_.reset();
  replay.reset();  // the option back, input and cursor as they were
  if (tooManyErrors) {
    Exit1Click();
    return;
  }
  ProcessDeal(true);
  ShowTrickPanel();
}

void TVortanix::ShowTrickPanel() {
  QWidget* panel = client_->findChild<QWidget*>("PriorTrkPanel");
  panel->setGeometry(Table->x(), Table->y(), Table->width(), Table->height() + 15);
  auto* grid = client_->findChild<TBridgeGrid*>("TrkGrid");
  grid->setGeometry(0, 0, panel->width(), panel->height());
  grid->SetDefaultRowHeight((panel->height() - 2) / 14);
  for (int c = 0; c < 4; ++c) grid->SetColWidths(c, (panel->width() - 2) / 4);
  grid->SetCurrent(-1, -1);
  ClearDDPanel();
  panel->show();
  panel->raise();
  client_->findChild<QWidget*>("HideTrkBtn")->show();
  client_->findChild<QWidget*>("ShowTrksBut")->hide();
}

void TVortanix::HideTrkBtnClick(QObject* Sender) {
  client_->findChild<QWidget*>("HideTrkBtn")->hide();
  client_->findChild<QWidget*>("ShowTrksBut")->show();
  client_->findChild<QWidget*>("PriorTrkPanel")->hide();
  if (Sender && BridgeFile) BeforeEachPlay(true);
}

void TVortanix::TrkGridGetCellFormat(TBridgeGrid* Sender, int ACol, int ARow, TFormatOptions& Format) {
  Format.HAlign = 2;
  if (ARow == 0) {
    Format.Font.setBold(true);
    Format.FontColor = 0xFFFFFF;
    Format.CellColor = TableColor;
    Format.Raised = true;
    return;
  }
  const std::string text = Sender->Cells(ACol, ARow);
  if (text.size() < 3 || !BridgeFile || ACol > 3 || ARow > 13) return;
  if (BridgeFile->DDCards.count(text.substr(1, 2))) {
    Format.CellColor = ChangedCardColor;
    Format.BorderMode = 1;
    Format.BorderColor = ChangedCardFrame;
  }
  if (TrickColumnSeats[ACol] == BridgeFile->DealRec.TrickWinners[ARow - 1]) Format.Font.setUnderline(true);
}
