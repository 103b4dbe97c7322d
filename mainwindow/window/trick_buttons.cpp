// The play buttons under the table, the click on the table, taking cards back, and the window's keys.
// Every card they play goes through MakePlay, so the solve, the marks and autoplay follow as usual.
#include <QKeyEvent>
#include <QLabel>

#include "core/dd_position.h"
#include "core/deal_record.h"
#include "core/options.h"
#include "core/play_engine.h"
#include "core/play_state.h"
#include "core/program_values.h"
#include "core/zoom_steps.h"
#include "database/bridge_file.h"
#include "display/bc_button.h"
#include "display/seat_display.h"
#include "display/window_zoom.h"
#include "mainwindow/panels/auction_grid.h"
#include "mainwindow/panels/play_buttons.h"
#include "mainwindow/window/vortanix_window.h"

namespace {

constexpr TColor White = 0xFFFFFF;
constexpr TColor KeyCardTint = 0xE6C3AA;
constexpr TColor KeyRecordedCardTint = 0xB9CFB6;

void Tint(TPanelCard* card, TColor tint) {
  card->SetHiliteColor(tint);
  card->LoadImage();
  if (tint != White) card->ApplyHiliteColor();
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

void TVortanix::ButActualPlayClick() {
  if (PlayBusy() || !BridgeFile) return;
  const CardCode preselected = SelectedCard;
  const int cards = CardsPlayed;
  if (ValidPlay()) MakePlay(true);
  if (CardsPlayed == cards && !PlayBusy()) SelectedCard = preselected;  // a refused card leaves the choice
}

void TVortanix::ButActualTrickClick() {
  if (PlayBusy() || !BridgeFile) return;
  Repeat = TRepeat::ActualTrick;  // the cycle plays on once the marks are shown
  ButActualPlayClick();
  if (!PlayBusy()) Repeat = TRepeat::None;
}

void TVortanix::ButDDPlayClick() {
  if (PlayBusy() || !BridgeFile || TricksDone >= 13) return;
  SelectedCard = ServedBestCard(LiveSeat(SeatToPlay).DDBestPanel);
  MakePlay(true);
}

void TVortanix::ButDDTrickClick() {
  if (PlayBusy() || !BridgeFile || TricksDone >= 13) return;
  Repeat = TRepeat::DDTrick;
  ButDDPlayClick();
}

void TVortanix::ButUndoMouseUp(Qt::MouseButton Button) {
  if (PlayBusy() || !BridgeFile || CardsPlayed == 0) return;
  SelectSeatToPlay();
  // another button takes back the trick so far, at a trick start the whole previous trick
  const int count = Button == Qt::LeftButton ? 1 : TrickPosition == 1 ? std::min(4, CardsPlayed) : CardsPlayed % 4;
  ButUndoClick(count);
}

void TVortanix::ButResetHandClick() {
  if (PlayBusy() || !BridgeFile) return;
  DDChangesDealID.clear();
  ProcessDeal(false);
}

void TVortanix::ButUndoClick(int Count) {
  const int target = CardsPlayed - Count;
  if (CardsPlayed == 1) {
    ProcessDeal(false);  // the opening lead taken back is the deal from its start
    return;
  }
  ButUndoTrick();
  TFillRecord& rec = BridgeFile->DealRec;
  if (CardsPlayed == target && target > 0 && target % 4 == 0) {
    // at a trick start the trick before lies on the table, as when it was just played
    UndoLastCard(rec, RestoreCardControl);
    Show4Hands();
  }
  Table->update();
  while (CardsPlayed < target) {
    const int before = CardsPlayed;
    SelectedCard = RecordedCard = rec.PlayedCards[CardsPlayed].Card;
    // only the position reached is solved
    PlayCard(true, false, true);
    if (CardsPlayed == before) break;
  }
  rec.DDTricksNow = 0;
  BeforeEachPlay(true);  // the answer comes with Undoing still set: no automatic card follows
  SlidingCards1Click();
  Undoing = false;
}

void TVortanix::ButUndoTrick() {
  TFillRecord& rec = BridgeFile->DealRec;
  CancelCycle();
  Undoing = true;
  SlidingCards = 0;
  CleanTable();
  UndoLastCard(rec, RestoreCardControl);
  ClearAllCardMarks();
  ClaimMsg->hide();
  ShowTricksWon();
  Show4Hands();
}

void TVortanix::TableClick() {
  if (PlayBusy() || !BridgeFile) return;
  if (TrickComplete) CleanTable();
  CheckAutoPlay(true);
}

void TVortanix::StepSelectedCard(int Step) {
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
}

bool TVortanix::CardIsPlayable(int Control) const {
  const TPanelCard* card = SeatDisplay(SeatToPlay).Cards[Control];
  if (!card || card->Played() || !SeatHoldsCard(SeatToPlay, card->CardCode())) return false;
  const bool voidInLed = (LiveSeat(SeatToPlay).Suits[SuitLed].Holding & FullSuitMask) == 0;
  return TrickPosition == 1 || voidInLed || card->Suit() == SuitLed;
}

bool TVortanix::FormKeyUp(const QKeyEvent& Key, bool Held) {
  const int key = Key.key();
  const Qt::KeyboardModifiers modifiers = Key.modifiers();
  const bool zoomKey = IsZoomKey(modifiers) && ZoomKeyCode(Key);
  // The play keys go alone or with Shift; the keypad's keys count as the others.
  const bool playKey = !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
                       (key == Qt::Key_Left || key == Qt::Key_PageUp || key == Qt::Key_Right ||
                        key == Qt::Key_PageDown || key == Qt::Key_Backspace || key == Qt::Key_Return ||
                        key == Qt::Key_Enter || key == Qt::Key_Home || key == Qt::Key_Period ||
                        key == Qt::Key_Greater || key == Qt::Key_B);
  if (!zoomKey && !playKey) return false;
  if (Held || Key.isAutoRepeat()) return true;
  if (BidEditing && BidGrid->EditorShowing()) return true;  // the auction being typed has the keys
  if (zoomKey) {
    ZoomStep(ZoomKeyCode(Key), Options.ZoomMain);
    RezoomPending = true;
    FormResize();
    return true;
  }
  // The play keys are the window's, with a hand to play or without.
  if (!BridgeFile || !BridgeFile->DealRec.Valid || !HandsAreDealt() || PlayBusy()) return true;
  const bool shift = modifiers & Qt::ShiftModifier;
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
    case Qt::Key_Home: ProcessDeal(false); break;
    case Qt::Key_Period:
    case Qt::Key_Greater:
      // Shift with the full stop reaches here as the shifted character on most keyboards
      if (PanCtls->ButActualPlay->isEnabled()) {
        if (shift || key == Qt::Key_Greater)
          ButActualTrickClick();
        else
          ButActualPlayClick();
      }
      break;
    case Qt::Key_B:
      if (PanCtls->ButDDTrick->isEnabled()) {
        if (shift)
          ButDDTrickClick();
        else
          ButDDPlayClick();
      }
      break;
  }
  return true;
}
