// "Show DD Tricks": the trick panel over the table with the cards whose play changed declarer's
// double-dummy total. The changes are found by replaying the recorded play on copies of the
// position and solving each on the solve worker, so the window keeps painting while they come in.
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
#include "database/bridge_file.h"
#include "display/bc_button.h"
#include "display/command_slot.h"
#include "display/dd_solve_worker.h"
#include "display/wait_cursor.h"
#include "mainwindow/panels/score_panel.h"
#include "mainwindow/panels/trick_panel.h"
#include "mainwindow/window/card_play.h"
#include "mainwindow/window/vortanix_window.h"

namespace {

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

void TVortanix::ShowTrkBtnClick() {
  if (!BridgeFile || ChangesReplay) return;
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
  std::string badCard;
  if (PriorTrkPanel->FillTrickGrid(BridgeFile->DealRec, badCard)) return true;
  ShowMessage(ReplaceAll(Msg("sb_leaderror", "Error: cc not held by leader"), "cc", badCard));
  BRP->ShowTrksBut->setEnabled(false);
  return false;
}

void TVortanix::ReplayForDDChanges() {
  TFillRecord& rec = BridgeFile->DealRec;
  auto replay = std::make_shared<TDDChangesReplay>(this);
  replay->Positions = RecordedPlayPositions(rec);
  replay->Answers.resize(replay->Positions.size());
  // The replay ends in showing the deal again, whose own first solve comes then.
  CardPlay->DropFirstSolve();
  ChangesReplay = replay;
  replay->Answered = connect(SolveWorker.get(), &TDDSolveWorker::Answered, this,
                             Guarded([this](const TDDWorkerAnswer& answer) { DDChangesAnswered(answer); }));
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
  if (!ChangesReplay) return;
  auto it = ChangesReplay->Pending.find(answer.Sequence);
  if (it == ChangesReplay->Pending.end()) return;
  ChangesReplay->Answers[it->second] = answer.Solve;
  ChangesReplay->Pending.erase(it);
  // finished outside this signal: its messages may run events of their own
  if (ChangesReplay->Pending.empty())
    QMetaObject::invokeMethod(this, Guarded(this, &TVortanix::FinishDDChanges), Qt::QueuedConnection);
}

void TVortanix::FinishDDChanges() {
  // Held here until the end: input stays paused while a failure's message is shown.
  std::shared_ptr<TDDChangesReplay> replay = ChangesReplay;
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
  ChangesReplay.reset();
  replay.reset();  // the option back, input and cursor as they were
  if (tooManyErrors) {
    Exit1Click();
    return;
  }
  ProcessDeal(true);
  ShowTrickPanel();
}

