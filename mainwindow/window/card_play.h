#pragma once
// The card play at the table. card_play.cpp: the cycle of each card, from its acceptance through
// the solve of the next position (on the solve worker, or served from the answers kept for the
// deal) to its marks and the automatic card that may follow; every step posts the next one, so a
// run of automatic cards never nests and the window keeps painting while the library works.
// trick_buttons.cpp: what plays the cards: the play buttons, undo, the table click, the hand grids'
// letters and the play keys. The window hears of what it must do through the signals.
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

#include "core/graphic_types.h"
#include "core/seats.h"

class QLabel;
class QWidget;
class TBridgeGrid;
class TBridgeLab;
class TDDSolveWorker;
class TPlayButtons;
class TTableHands;
struct TDDWorkerAnswer;
struct TDDSolve;

// The colour of a rank letter of the seat to play in the letters deck style, whose card carries
// this double-dummy mark (99 for none), on a window of formColor.
TColor HandCellDDColor(int ddTricks, TColor formColor);

class TCardPlay : public QObject {
  Q_OBJECT
 public:
  // Beside the seats' panels, which the play takes from the hands.
  struct TControls {
    TPlayButtons* Buttons = nullptr;
    TBridgeLab* PlayMsg = nullptr;             // the recorded play's note of a card
    QWidget* TricksBoard = nullptr;            // repainted with the tricks won
  };
  // worker: the window's solve worker, which may be gone when the library could not be bound.
  TCardPlay(const TControls& controls, TTableHands& hands, const std::unique_ptr<TDDSolveWorker>& worker);

  // Asked before a card is played: the window's views of the deal give way to the play; false
  // keeps the card back (a pending auction edit was refused).
  std::function<bool()> ClearForCard;

  // From a card's acceptance to the next marks: cards, play keys, buttons and table clicks wait.
  bool PlayBusy() const { return CycleBusy || FirstSolvePending(); }
  // The first solve of the hand shown is still to come (it runs after the deal is painted).
  bool FirstSolvePending() const { return FirstSolveSerial != 0; }
  // A double-dummy play to be stored is being played.
  bool SavingDDPlay() const { return DDPlaySavedCardsOn.has_value(); }

  // A new hand at its opening lead: nothing awaited, nothing preselected.
  void NewHand();
  // The solve for the opening leader, once the window has painted the deal.
  void SolveAfterPaint();
  // A replay of the recorded play takes the solver first; the deal shown after it solves anew.
  void DropFirstSolve() { FirstSolveSerial = 0; }
  // Prepares the next card: the solve for the seat to play, the marks, the preselected card.
  void BeforeEachPlay(bool Solve);
  // Plays the selected card.
  void MakePlay(bool Animate);
  void ShowTricksWon();
  // Drops the answer awaited and any run of automatic cards.
  void CancelCycle();
  // The keys that play, step through or take back the cards, alone or with Shift.
  static bool IsPlayKey(int key);
  void PlayKey(int key, bool shift);
  // The played cards slide as the options say.
  void SlidingFromOptions();
  // The double-dummy play to be stored: the solver plays every seat from the lead. cardsOn is the
  // marks' option as the run found it, put back when it ends.
  void StartDDPlayRun(bool cardsOn);
  void EndDDPlayRun();

  int KeyCardPanel = 14;  // the card the arrow keys preselected, 14 for none
  int RecordedCard = -1;
  // The table's labels of the card play.
  QLabel *DDResultLab = nullptr, *DDResultTrks = nullptr, *ClaimMsg = nullptr, *CardNotFoundmsg = nullptr;
  QLabel *PlayPanelNSTrks = nullptr, *PlayPanelEWTrks = nullptr;

 signals:
  // Too many solver errors: the message has been shown, the program ends.
  void SolverGaveUp();
  // The double-dummy play to be stored came to its end: all 52 cards, or a solver failure.
  void DDPlayEnded(bool complete);
  // The deal again from its start; dropChanges also forgets its double-dummy changes.
  void RestartRequested(bool dropChanges);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class TRepeat { None, ActualTrick, DDTrick, DDHand };
  void MakeTableLabels();
  // One card as a play button plays it: the recorded card or the solver's; repeat plays on.
  void PlayNext(bool recorded, TRepeat repeat);
  void PlayCard(bool Animate, bool Solve, bool RevokeAllowed);
  void PlayDDHandCard();
  bool CheckAutoPlay(bool Force);
  bool ValidPlay();
  void DisplayPlayMsg(int Card);
  void TrickTabCards();
  void SolveForCycle();
  void WorkerSolved(const TDDWorkerAnswer& answer);
  void ApplyCycleAnswer(quint64 serial, const TDDSolve& solve);
  void CycleDone();
  void SetWaitCursor(bool on);
  int ServedBestCard(int markNumber);
  void CleanTable();
  // Frames the card of the seat to play that shows SelectedCard when shown, none otherwise.
  void FrameSelectedCard(bool shown);
  void RepeatOrAutoPlay();
  // The inputs (trick_buttons.cpp).
  void CardPlayedMessage();
  void LetterMouseUp(TBridgeGrid* Sender, int X, int Y);
  void TableClick();
  void ButUndoMouseUp(Qt::MouseButton Button);
  void ButUndoClick(int Count);
  void ButUndoTrick();
  void StepSelectedCard(int Step);
  bool CardIsPlayable(int Control) const;

  TControls Controls;
  TTableHands& Hands;
  const std::unique_ptr<TDDSolveWorker>& SolveWorker;
  bool TrickComplete = false;
  bool Undoing = false;
  quint64 CycleSerial = 0;   // the BeforeEachPlay whose answer is awaited; others are dropped
  quint64 WorkerSequence = 0;
  bool CycleBusy = false;
  bool CycleUndo = false;    // the awaited answer ends an undo: no automatic card follows
  bool WaitCursorOn = false;
  bool Exiting = false;
  TRepeat Repeat = TRepeat::None;
  int FirstSolveSerial = 0, SolveSerials = 0;
  std::optional<bool> DDPlaySavedCardsOn;
};
