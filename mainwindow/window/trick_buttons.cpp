// What plays the cards: the play buttons under the table, the click on the table, the hand grids'
// letters, taking cards back, and the play keys. Every card they play goes through MakePlay, so
// the solve, the marks and autoplay follow as usual.
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include "core/dd_position.h"
#include "core/deal_record.h"
#include "core/hand_text.h"
#include "core/options.h"
#include "core/play_engine.h"
#include "core/play_state.h"
#include "core/program_values.h"
#include "database/bridge_file.h"
#include "display/bc_button.h"
#include "display/bridge_grid.h"
#include "display/command_slot.h"
#include "display/dd_solve_worker.h"
#include "display/panel_card.h"
#include "display/seat_display.h"
#include "mainwindow/panels/play_buttons.h"
#include "mainwindow/window/card_play.h"
#include "mainwindow/window/table_hands.h"

namespace {

constexpr TColor White = 0xFFFFFF;
constexpr TColor KeyCardTint = 0xE6C3AA;
constexpr TColor KeyRecordedCardTint = 0xB9CFB6;

void Tint(TPanelCard* card, TColor tint) {
  card->SetHiliteColor(tint);
  card->LoadTintedImage();
  card->update();
}

// A card taken back shows in its hand again.
void RestoreCardControl(THand seat, CardCode card) {
  if (TCardMark* mark = CardMarkOf(seat, card)) mark->Played = false;
  TSeatDisplay& display = SeatDisplay(seat);
  if (const int i = display.PanelOfCard(card); i < 14) {
    display.Cards[i]->setEnabled(false);
    display.Cards[i]->SetHiliteColor(White);
  }
}

}  // namespace

TCardPlay::TCardPlay(const TControls& controls, TTableHands& hands, const std::unique_ptr<TDDSolveWorker>& worker)
    : Controls(controls), Hands(hands), SolveWorker(worker) {
  MakeTableLabels();
  if (SolveWorker) connect(SolveWorker.get(), &TDDSolveWorker::Solved, this, Guarded(this, &TCardPlay::WorkerSolved));
  Hands.Panels.ClientArea->installEventFilter(this);
  Hands.Panels.Table->installEventFilter(this);
  for (TBridgeGrid* grid : Hands.Panels.HandGrids) grid->viewport()->installEventFilter(this);
  TPlayButtons* buttons = Controls.Buttons;
  connect(buttons->ButResetHand, &QPushButton::clicked, this, Guarded([this] {
            if (!PlayBusy() && BridgeFile) emit RestartRequested(true);
          }));
  connect(buttons->ButActualTrick, &QPushButton::clicked, this,
          Guarded([this] { PlayNext(true, TRepeat::ActualTrick); }));
  connect(buttons->ButActualPlay, &QPushButton::clicked, this, Guarded([this] { PlayNext(true, TRepeat::None); }));
  connect(buttons->ButDDTrick, &QPushButton::clicked, this, Guarded([this] { PlayNext(false, TRepeat::DDTrick); }));
  connect(buttons->ButDDPlay, &QPushButton::clicked, this, Guarded([this] { PlayNext(false, TRepeat::None); }));
  connect(buttons, &TPlayButtons::UndoReleased, this, Guarded(this, &TCardPlay::ButUndoMouseUp));
}

// The table's clicks, the hand grids' letters and the cards' messages.
bool TCardPlay::eventFilter(QObject* watched, QEvent* event) {
  // every event of the client area passes here: only the two kinds the play takes go further
  const bool cardPlayed = watched == Hands.Panels.ClientArea && event->type() == CardPlayedEventType;
  if (!cardPlayed && event->type() != QEvent::MouseButtonRelease) return false;
  return GuardedAnswer(true, [&] {
    if (cardPlayed) {
      CardPlayedMessage();
      return true;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    if (watched == Hands.Panels.Table && mouse->button() == Qt::LeftButton) {
      TableClick();
      return false;
    }
    for (TBridgeGrid* grid : Hands.Panels.HandGrids)
      if (watched == grid->viewport()) {
        LetterMouseUp(grid, at.x(), at.y());
        return false;
      }
    return false;
  });
}

void TCardPlay::CardPlayedMessage() {
  if (PlayBusy() || !BridgeFile) return;
  MakePlay(true);
}

void TCardPlay::LetterMouseUp(TBridgeGrid* Sender, int X, int Y) {
  if (PlayBusy() || !BridgeFile || !BridgeFile->DealRec.Valid) return;
  int col = 0, row = 0;
  if (!Sender->MouseToCell(X, Y, col, row) || col < 1 || row < 0 || row > 3) return;
  const std::string name = Sender->objectName().toStdString();
  if (name.size() < 3 || name[2] - '1' != LiveSeat(SeatToPlay).DisplayPos) return;
  const TSuit suit = TSuit(3 - row);
  const bool voidInLed = (LiveSeat(SeatToPlay).Suits[SuitLed].Holding & FullSuitMask) == 0;
  if (TrickPosition != 1 && !voidInLed && suit != SuitLed) return;
  const std::string text = Sender->Cells(col, row);
  const int rank = text.empty() ? 0 : LetterToRank(text[0], LanguageNo);
  if (rank < 2) return;
  SelectedCard = MakeCard(suit, rank);
  if (SelectedCard != 0) MakePlay(true);
}

void TCardPlay::ButUndoMouseUp(Qt::MouseButton Button) {
  if (PlayBusy() || !BridgeFile || CardsPlayed == 0) return;
  SelectSeatToPlay();
  // another button takes back the trick so far, at a trick start the whole previous trick
  const int count = Button == Qt::LeftButton ? 1 : TrickPosition == 1 ? std::min(4, CardsPlayed) : CardsPlayed % 4;
  ButUndoClick(count);
}

void TCardPlay::ButUndoClick(int Count) {
  const int target = CardsPlayed - Count;
  if (CardsPlayed == 1) {
    emit RestartRequested(false);  // the opening lead taken back is the deal from its start
    return;
  }
  ButUndoTrick();
  TFillRecord& rec = BridgeFile->DealRec;
  if (CardsPlayed == target && target > 0 && target % 4 == 0) {
    // at a trick start the trick before lies on the table, as when it was just played
    UndoLastCard(rec, RestoreCardControl);
    Hands.Show4Hands();
  }
  Hands.Panels.Table->update();
  while (CardsPlayed < target) {
    const int before = CardsPlayed;
    SelectedCard = RecordedCard = rec.PlayedCards[CardsPlayed].Card;
    // only the position reached is solved
    PlayCard(true, false, true);
    if (CardsPlayed == before) break;
  }
  rec.DDTricksNow = 0;
  BeforeEachPlay(true);  // the answer comes with Undoing still set: no automatic card follows
  SlidingFromOptions();
  Undoing = false;
}

void TCardPlay::ButUndoTrick() {
  TFillRecord& rec = BridgeFile->DealRec;
  CancelCycle();
  Undoing = true;
  SlidingCards = 0;
  CleanTable();
  UndoLastCard(rec, RestoreCardControl);
  ClearAllCardMarks();
  ClaimMsg->hide();
  ShowTricksWon();
  Hands.Show4Hands();
}

void TCardPlay::TableClick() {
  if (PlayBusy() || !BridgeFile) return;
  if (TrickComplete) CleanTable();
  CheckAutoPlay(true);
}

void TCardPlay::StepSelectedCard(int Step) {
  TSeatDisplay& display = SeatDisplay(SeatToPlay);
  int k = KeyCardPanel;
  bool found = false;
  for (int n = 0; n < 13 && !found; ++n) {
    k += Step;
    if (k > 13) k = 1;
    if (k < 1) k = 13;
    found = CardIsPlayable(k);
  }
  if (!found) return;  // no card left to play
  if (KeyCardPanel < 14 && display.Cards[KeyCardPanel]) Tint(display.Cards[KeyCardPanel], White);
  KeyCardPanel = k;
  TPanelCard* card = display.Cards[k];
  SelectedCard = card->CardCode();
  Tint(card, SelectedCard == RecordedCard ? KeyRecordedCardTint : KeyCardTint);
  // the frame goes with the choice, so the card Return plays is the one that looks chosen
  FrameSelectedCard(true);
}

bool TCardPlay::CardIsPlayable(int Control) const {
  const TPanelCard* card = SeatDisplay(SeatToPlay).Cards[Control];
  if (!card || card->Played() || !SeatHoldsCard(SeatToPlay, card->CardCode())) return false;
  const bool voidInLed = (LiveSeat(SeatToPlay).Suits[SuitLed].Holding & FullSuitMask) == 0;
  return TrickPosition == 1 || voidInLed || card->Suit() == SuitLed;
}

bool TCardPlay::IsPlayKey(int key) {
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_PageUp:
    case Qt::Key_Right:
    case Qt::Key_PageDown:
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Home:
    case Qt::Key_Period:
    case Qt::Key_B: return true;
    default: return false;
  }
}

void TCardPlay::PlayKey(int key, bool shift) {
  // The play keys are the window's, with a hand to play or without.
  if (!BridgeFile || !BridgeFile->DealRec.Valid || !HandsAreDealt() || PlayBusy()) return;
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_PageUp: StepSelectedCard(-1); break;
    case Qt::Key_Right:
    case Qt::Key_PageDown: StepSelectedCard(+1); break;
    case Qt::Key_Backspace:
      if (CardsPlayed > 0) ButUndoMouseUp(shift ? Qt::RightButton : Qt::LeftButton);
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (TricksDone < 13) MakePlay(true);
      break;
    case Qt::Key_Home: emit RestartRequested(false); break;
    case Qt::Key_Period:
      if (Controls.Buttons->ButActualPlay->isEnabled()) PlayNext(true, shift ? TRepeat::ActualTrick : TRepeat::None);
      break;
    case Qt::Key_B:
      if (Controls.Buttons->ButDDTrick->isEnabled()) PlayNext(false, shift ? TRepeat::DDTrick : TRepeat::None);
      break;
  }
}
