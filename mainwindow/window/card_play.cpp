/*
 * Plays cards at the table and runs the cycle around each of them. PlayCard checks and plays the
 * selected card, BeforeEachPlay prepares the next seat, SolveForCycle asks for the double-dummy
 * answer, and ApplyCycleAnswer shows the marks and may start the next automatic or repeated card.
 * CycleBusy is set while a cycle is under way. CycleSerial numbers the cycles, so a posted step
 * that finds another number than its own does nothing. Follow-up cards are posted to the event
 * loop instead of called directly, which keeps a long run from nesting.
 */
#include "mainwindow/window/card_play.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include "core/calls.h"
#include "core/dd_answers.h"
#include "core/dd_library.h"
#include "core/dd_position.h"
#include "core/hand_text.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/play_engine.h"
#include "core/play_state.h"
#include "core/play_steps.h"
#include "core/program_values.h"
#include "core/text_utils.h"
#include "core/theme_colors.h"
#include "database/bridge_file.h"
#include "display/bc_button.h"
#include "display/bridge_grid.h"
#include "display/bridge_label.h"
#include "display/card_deck.h"
#include "display/color_panel.h"
#include "display/color_values.h"
#include "display/command_slot.h"
#include "display/dd_solve_worker.h"
#include "display/seat_display.h"
#include "display/widget_fields.h"
#include "display/window_captions.h"
#include "mainwindow/panels/design_places.h"
#include "mainwindow/panels/play_buttons.h"
#include "mainwindow/window/table_hands.h"

namespace {

constexpr TColor White = 0xFFFFFF;
// Tint of a played card that is not marked as a best one, used when NonDDPlayRed is on.
constexpr TColor NotBestPlayTint = 0xDDDDFB;
constexpr TColor ButtonFace = 0x8000000F;

// Mark number (1..13) of the seat's card, NoCardMark when it has none for it.
int MarkNumberOf(int seat, CardCode card) {
  // The mark lies inside the seat's array, so its distance from the start is its index; the first
  // entry gives 1.
  const TCardMark* mark = CardMarkOf(seat, card);
  return mark ? int(mark - CardMarks[seat].data()) + 1 : NoCardMark;
}

}  // namespace

// Values outside -13 to 13 count as no result and keep the form's colour. All losses of four or
// more share one colour, as do all gains of three or more: -5 gives 0x4B32FF and 6 gives 0x6EC801.
TColor HandCellDDColor(int ddTricks, TColor formColor) {
  if (ddTricks < -13 || ddTricks > 13) return formColor;
  if (ddTricks <= -4) return 0x4B32FF;
  switch (ddTricks) {
    case -3: return 0xA5A5FF;
    case -2: return 0xB7B7FB;
    case -1: return 0xDDDDFB;
    case 0: return 0xE6C3AA;
    // Takes the other green when the form already has this colour, or the cell would vanish into
    // its background.
    case 1: return formColor == 0xB9CFB6 ? 0xB2EED1 : 0xB9CFB6;
    case 2: return 0x808040;
    default: return 0x6EC801;
  }
}

void TCardPlay::MakeTableLabels() {
  // The table's corners: the double-dummy result, the tricks of each side, the claim.
  DDResultLab = MakeLabel(Hands.Panels.Table, "DDResultLab", 6, 4, 70, 18);
  DDResultLab->setText(QString::fromStdString(CaptionText("TVortanix", "DDResultLab", "DD Result")));
  DDResultTrks = MakeLabel(Hands.Panels.Table, "DDResultTrks", 76, 4, 30, 18);
  QLabel* northSouth = MakeLabel(Hands.Panels.Table, "NSTricksLab", 6, 228, 36, 18);
  northSouth->setText("N-S");
  PlayPanelNSTrks = MakeLabel(Hands.Panels.Table, "PlayPanelNSTrks", 42, 228, 24, 18);
  QLabel* eastWest = MakeLabel(Hands.Panels.Table, "EWTricksLab", 70, 228, 36, 18);
  eastWest->setText("E-W");
  PlayPanelEWTrks = MakeLabel(Hands.Panels.Table, "PlayPanelEWTrks", 106, 228, 24, 18);
  ClaimMsg = MakeLabel(Hands.Panels.Table, "ClaimMsg", 294, 4, 120, 18, Qt::AlignRight | Qt::AlignVCenter);
  ClaimMsg->setText(QString::fromStdString(CaptionText("TVortanix", "ClaimMsg", "Claim accepted")));
  ClaimMsg->hide();
  // Stays hidden; PlayCard takes its text for the message box. It is also left out of the bold
  // white styling below.
  CardNotFoundmsg = MakeLabel(Hands.Panels.Table, "CardNotFoundmsg", 6, 22, 300, 18);
  CardNotFoundmsg->setText(QString::fromStdString(
      CaptionText("TVortanix", "CardNotFoundmsg", "Error in Bridge file - card not found in hand!")));
  CardNotFoundmsg->hide();
  for (QLabel* label : {DDResultLab, DDResultTrks, northSouth, PlayPanelNSTrks, eastWest, PlayPanelEWTrks, ClaimMsg}) {
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    SetTextColor(*label, Qt::white);  // read on the table's dark colour
  }
}

// An animated card is also solved for. A recorded card may break the rule of following suit, so
// that a record holding a revoke can still be replayed.
void TCardPlay::MakePlay(bool Animate) {
  PlayCard(Animate, Animate, RecordedCard > 0 && SelectedCard == RecordedCard);
}

// Every refusal comes before the cycle is claimed, so a refused card leaves the running cycle and
// its serial alone. Callers rely on this: an unchanged CycleSerial or CardsPlayed tells them that
// the card was not played.
void TCardPlay::PlayCard(bool Animate, bool Solve, bool RevokeAllowed) {
  if (!BridgeFile || Exiting) return;
  TFillRecord& rec = BridgeFile->DealRec;
  // The hook may veto the card; when none is set, nothing is asked.
  if (ClearForCard && !ClearForCard()) return;
  SelectSeatToPlay();
  // The card must be in the hand before anything changes.
  if (CardsPlayed >= 52 || !SeatHoldsCard(SeatToPlay, SelectedCard)) {
    ShowMessage(CardNotFoundmsg->text().toStdString());
    return;
  }
  if (!RevokeAllowed && !IsLegalPlay(SelectedCard)) return;
  // Read now, because playing the card changes the count.
  const bool lead = CardsPlayed == 0;
  // The first card of a trick clears the cards of the trick before.
  if (TrickPosition == 1) CleanTable();
  // A copy, since SeatToPlay moves on to the next seat before the card is drawn.
  const THand seat = SeatToPlay;
  TSeatDisplay& display = SeatDisplay(seat);
  for (TCardMark& mark : CardMarks[seat]) mark.Preselected = false;
  // Another card than the recorded one was chosen, so the highlighted recorded card goes back to
  // white.
  if (SelectedCard != RecordedCard && KeyCardPanel < NoCardMark && display.Cards[KeyCardPanel]) {
    display.Cards[KeyCardPanel]->SetHiliteColor(White);
    display.Cards[KeyCardPanel]->LoadImage();
  }
  // Accepted: from here to the next marks the table takes no input.
  CycleBusy = true;
  // Steps still posted for the previous position now carry an old number and drop out; the
  // solver's waiting requests go as well.
  ++CycleSerial;
  if (SolveWorker) SolveWorker->DropPending();
  SetWaitCursor(false);
  if (!PlaySelectedCard(rec, RevokeAllowed)) {
    CycleBusy = false;
    return;
  }
  const int position = TrickPosition;  // the card's place in its trick
  RecordedCard = RecordedCardToPlay(rec);
  // The next position goes to the solver first: the card is drawn while it works.
  BeforeEachPlay(Solve);
  if (Exiting) return;
  // The seat that has just played takes no more clicks until an answer enables the next seat to
  // play.
  display.EnablePlayableCards(false);
  // Dummy's cards are shown only after the opening lead.
  if (lead) ExposeDummy(rec.DeclarerSeat);
  if (!Animate) return;
  display.AnimatePlayedCard(false);
  if (const int i = display.PlayedControl(); i > 0) {
    TPanelCard* card = display.Cards[i];
    const TColor tint = !Options.NonDDPlayRed || card->DDBest() ? White : NotBestPlayTint;
    card->MarkLabel->hide();
    card->SetHiliteColor(tint);
    if (tint != White) card->LoadTintedImage();
    card->update();
  }
  if (position == 1)
    Controls.PlayMsg->hide();
  DisplayPlayMsg(LiveSeat(seat).PlayedCard);
  Hands.LayoutSeatCards(seat);
  // The counts on the table change only when the fourth card completes a trick.
  if (position == 4) ShowTricksWon();
}

// Sets the buttons for the new position and then takes one of three ways: the play is over, no
// solve is wanted, or the solver is asked. The first two close the cycle here; the third leaves it
// open for ApplyCycleAnswer.
void TCardPlay::BeforeEachPlay(bool Solve) {
  if (!BridgeFile || Exiting) return;
  TFillRecord& rec = BridgeFile->DealRec;
  // Noted before SelectSeatToPlay, which may move on to the next trick.
  TrickComplete = TrickPosition == 4;
  SelectSeatToPlay();
  // ValidPlay is more than a test: it also selects the recorded card and may show the claim
  // message. It is not called once the play has left the record.
  const bool actual = rec.PlayFollowsRecord() && ValidPlay();
  Controls.Buttons->ButActualPlay->setEnabled(actual);
  Controls.Buttons->ButActualTrick->setEnabled(actual);
  const bool passedOut = rec.ContractCode == PassCode;
  Controls.Buttons->ButDDPlay->setEnabled(TricksDone < 13 && !passedOut);
  Controls.Buttons->ButDDTrick->setEnabled(TricksDone < 13 && !passedOut);
  if (!TrickComplete) Controls.Buttons->ButUndo->setEnabled(CardsPlayed > 0);
  if (passedOut) {
    DDResultTrks->setText("-");
    rec.DDTricksNow = 0;
  }
  if (TricksDone >= 13 || passedOut || !rec.Valid) {
    Repeat = TRepeat::None;
    CycleDone();
    // Posted, so that listeners act after the calls now running have returned. The flag is true
    // only when all 52 cards were played.
    if (SavingDDPlay())
      QMetaObject::invokeMethod(this, Guarded([this, all = CardsPlayed == 52] { emit DDPlayEnded(all); }),
                                Qt::QueuedConnection);
    return;
  }
  if (!Solve) {
    CycleDone();
    CheckAutoPlay(false);
    return;
  }
  KeyCardPanel = NoCardMark;
  RecordedCard = actual ? RecordedCardToPlay(rec) : 0;
  // The recorded card's mark number; ServedBestCard prefers this card when it is among the best.
  LiveSeat(SeatToPlay).DDBestPanel = uint8_t(MarkNumberOf(SeatToPlay, RecordedCard));
  PrepareBeforeEachPlay(rec);
  // the solver starts first; the answer is applied as a posted step, after the marks are cleared
  SolveForCycle();
  ClearAllCardMarks();
}

// Opens a cycle under a new number and gets the answer from the kept ones or from the worker.
// Without a worker the cycle closes at once and no marks appear.
void TCardPlay::SolveForCycle() {
  const TFillRecord& rec = BridgeFile->DealRec;
  CycleBusy = true;
  // Kept for when the answer arrives, as Undoing may have changed by then.
  CycleUndo = Undoing;
  const quint64 serial = ++CycleSerial;
  const deal position = PositionToSolve(rec.Trump);
  if (!SolveWorker) {
    CycleDone();
    return;
  }
  if (std::optional<TDDSolve> kept = DDAnswers.Find(position, BeforeEachPlaySolutions)) {
    // still a posted step, so that a run of automatic cards never nests
    QMetaObject::invokeMethod(this, Guarded([this, serial, solve = *kept] { ApplyCycleAnswer(serial, solve); }),
                              Qt::QueuedConnection);
    return;
  }
  // WorkerSolved compares this number to recognise the answer to the latest request.
  WorkerSequence = SolveWorker->Request(position, BeforeEachPlaySolutions);
  SetWaitCursor(true);
}

// Lets an answer through only if it belongs to the latest request, the cycle is still open and the
// table still shows the solved position. Since those tests have settled its age, it goes on under
// the current serial.
void TCardPlay::WorkerSolved(const TDDWorkerAnswer& answer) {
  if (!BridgeFile || answer.Sequence != WorkerSequence || !CycleBusy) return;
  // an answer for a position the table has left is dropped
  if (PositionKey(answer.Position) != PositionKey(PositionToSolve(BridgeFile->DealRec.Trump))) return;
  ApplyCycleAnswer(CycleSerial, answer.Solve);
}

// Second half of the cycle: turns the answer into marks, a preselected card, a trick count and
// playable cards for the seat to play.
void TCardPlay::ApplyCycleAnswer(quint64 serial, const TDDSolve& solve) {
  if (serial != CycleSerial || !CycleBusy || !BridgeFile || Exiting) return;
  // Tries again after each slide step with the same serial, so a cycle cancelled meanwhile also
  // ends the waiting.
  if (CardSlideRunning()) {
    // the marks follow once the card lies on the table
    QTimer::singleShot(SlideStepMs, this, Guarded([this, serial, solve] { ApplyCycleAnswer(serial, solve); }));
    return;
  }
  SetWaitCursor(false);
  TFillRecord& rec = BridgeFile->DealRec;
  TSeatDisplay& display = SeatDisplay(SeatToPlay);
  const int recordedControl = PanelOfCardToPlay(RecordedCard > 0 ? RecordedCard : 0);
  // The range test comes first because a number of 14 or more stands for no card control and must
  // not be used as an index.
  const bool recordedFaceUp = recordedControl < 14 && !display.Cards[recordedControl]->ShowBack();
  const bool going = FinishBeforeEachPlay(rec, recordedFaceUp ? TPreselect::RecordedCard : TPreselect::BestCard, &solve);
  const bool solved = solve.Result == RETURN_NO_FAULT && !solve.Threw;
  // After a failed solve the count reads 0, which here is no result of the solver.
  rec.DDTricksNow = uint8_t(solved ? DDTricksResult : 0);
  DDResultTrks->setText(QString::number(rec.DDTricksNow));
  if (!going) {
    // too many solver errors: the message has been shown, the program ends
    Exiting = true;
    // Exiting is set before this, so nothing posted earlier can start another card; the signal
    // goes out last, when the state is settled.
    CancelCycle();
    emit SolverGaveUp();
    return;
  }
  for (int seat = North; seat <= West; ++seat) SeatDisplay(seat).EnablePlayableCards(seat == SeatToPlay);
  display.ShowCardMarks();
  TrickTabCards();
  FrameSelectedCard(Options.DDCardsOn);
  // the seat to play's strip stands out from the others, which take the window's colour
  const QColor toPlay = FormColor == ButtonFace ? ToQColor(0xC0C0C0) : ToQColor(White);
  const QColor others = Hands.Panels.ClientArea->palette().color(QPalette::Window);
  for (int pos = 0; pos < 4; ++pos)
    SetWindowColor(*Hands.Panels.SeatStrips[pos], pos == LiveSeat(SeatToPlay).DisplayPos ? toPlay : others);
  // Closes the cycle before RepeatOrAutoPlay, which may set CycleBusy again for the next card; the
  // other way round that claim would be wiped out.
  CycleDone();
  if (!solved && SavingDDPlay()) {
    // a play to be stored stops at the first failure: its card would be no solver's
    Repeat = TRepeat::None;
    QMetaObject::invokeMethod(this, Guarded([this] { emit DDPlayEnded(false); }), Qt::QueuedConnection);
  }
  // After an undo nothing plays on by itself, or the card taken back could be played again at
  // once.
  if (!CycleUndo) RepeatOrAutoPlay();
  CycleUndo = false;
}

void TCardPlay::CycleDone() {
  CycleBusy = false;
  FirstSolveSerial = 0;
}

// Clears what belongs to the hand left. A RecordedCard of -1 counts as none, as the tests for a
// recorded card ask for a value above 0.
void TCardPlay::NewHand() {
  CancelCycle();  // an answer still awaited belongs to the hand left
  Undoing = false;
  TrickComplete = false;
  KeyCardPanel = 14;
  RecordedCard = -1;
  ClaimMsg->hide();
  DDResultTrks->clear();
}

// Posts the first solve so the deal can be painted before it. If two deals are shown quickly, the
// steps carry 1 and 2 while the field holds 2, so only the second one solves.
void TCardPlay::SolveAfterPaint() {
  FirstSolveSerial = ++SolveSerials;
  QMetaObject::invokeMethod(this, Guarded([this, serial = FirstSolveSerial] {
                              // a deal shown since has its own solve to come
                              if (serial == FirstSolveSerial && BridgeFile) BeforeEachPlay(true);
                            }),
                            Qt::QueuedConnection);
}

// Abandons whatever is under way. The new serial disables posted steps, the cleared Repeat stops a
// run, and cursor and card option return to their former state. It may be called with no cycle
// open.
void TCardPlay::CancelCycle() {
  if (SolveWorker) SolveWorker->DropPending();
  ++CycleSerial;
  CycleBusy = false;
  CycleUndo = false;
  Repeat = TRepeat::None;
  SetWaitCursor(false);
  EndDDPlayRun();
}

// Qt stacks override cursors, and each one set needs its own restore. The flag keeps at most one
// on the stack, so repeated calls with the same value do no harm.
void TCardPlay::SetWaitCursor(bool on) {
  if (on == WaitCursorOn) return;
  WaitCursorOn = on;
  if (on)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

// With the option off, the marks the solve has just set are taken away again for the seat to play.
void TCardPlay::TrickTabCards() {
  Controls.Buttons->ShowDDCardsOn(Options.DDCardsOn);
  TSeatDisplay& display = SeatDisplay(SeatToPlay);
  if (!Options.DDCardsOn) {
    display.ResetCardMarks();
    display.ShowCardMarks();
  }
}

// Marks the selected card and clears the flag on the seat's others; with shown false, all are
// cleared. With deck style 0 a visible hand is drawn as text too and needs its own redraw.
void TCardPlay::FrameSelectedCard(bool shown) {
  for (TCardMark& mark : CardMarks[SeatToPlay]) mark.Preselected = shown && mark.Card == SelectedCard;
  TSeatDisplay& display = SeatDisplay(SeatToPlay);
  display.ShowCardMarks();
  if (DeckStyleInUse() == 0 && LiveSeat(SeatToPlay).HandShown) display.ShowHandText();
}

// Picks in three steps: the card of the given mark if it is among the best, else the first card of
// the kept solve, else the lowest legal card. NoCardMark skips the first step.
int TCardPlay::ServedBestCard(int markNumber) {
  const TFillRecord& rec = BridgeFile->DealRec;
  // the position on the table was solved before its marks were shown; a failed solve left none
  if (std::optional<TDDSolve> kept = DDAnswers.Find(PositionToSolve(rec.Trump), 1)) {
    // Mark numbers start at 1, the array at 0.
    if (markNumber < NoCardMark && CardMarks[SeatToPlay][markNumber - 1].DDBest)
      return CardMarks[SeatToPlay][markNumber - 1].Card;
    // The solver counts suits from spades 0 to clubs 3, the program the other way: a spade gives 3
    // - 0 = 3, a club 3 - 3 = 0.
    return MakeCard(TSuit(3 - kept->Future.suit[0]), kept->Future.rank[0]);
  }
  // Leaves its choice in SelectedCard, so this path changes the selection as well as returning it.
  PickLowestLegalCard(SeatToPlay);
  return SelectedCard;
}

// Posts the next card when its seat is not the viewer's to play. True means that a card is on its
// way and CycleBusy is set.
bool TCardPlay::CheckAutoPlay(bool Force) {
  if (Exiting) return false;
  if (!BridgeFile || !Options.AutoPlay || Undoing || TricksDone >= 13) return false;
  const TFillRecord& rec = BridgeFile->DealRec;
  if (!rec.Valid || rec.ContractCode == PassCode) return false;
  if (SeatToPlay == TrickLeader && !Force) return false;  // a lead waits for a click on the table
  const THand bottom = Hands.ViewSeat, partner = PartnerOf(Hands.ViewSeat);
  const bool bottomSideDeclares = rec.DeclarerSeat == bottom || rec.DeclarerSeat == partner;
  // With South as viewer and declarer, East and West play by themselves, while North, the dummy,
  // waits for the viewer. If East declares, North is automatic too and only South waits.
  const bool automatic = (SeatToPlay != bottom && SeatToPlay != partner) || (SeatToPlay != bottom && !bottomSideDeclares);
  if (!automatic) return false;
  CycleBusy = true;
  const quint64 serial = CycleSerial;
  QMetaObject::invokeMethod(
      this,
      Guarded([this, serial] {
        if (serial != CycleSerial || !BridgeFile || Exiting) return;
        const TFillRecord& rec = BridgeFile->DealRec;
        // BeforeEachPlay enabled this button only if the recorded card can be played, so its state
        // stands in for a second ValidPlay call.
        const bool recorded = Controls.Buttons->ButActualTrick->isEnabled();
        SelectedCard = recorded ? RecordedCardToPlay(rec) : ServedBestCard(NoCardMark);
        PlayCard(true, true, recorded);
        // An accepted card raises CycleSerial in PlayCard, so an equal number means that none was
        // played.
        if (CycleSerial == serial) CycleBusy = false;  // the card was refused: the table takes input again
      }),
      Qt::QueuedConnection);
  return true;
}

// Decides what follows a finished cycle. If an automatic card is posted, Repeat stays set and the
// run goes on after it; otherwise Repeat is cleared and the posted step sets it anew for each
// further card.
void TCardPlay::RepeatOrAutoPlay() {
  const TRepeat repeat = Repeat;
  // a double-dummy play to be stored has the solver play every seat
  if (repeat != TRepeat::DDHand && CheckAutoPlay(false)) return;
  Repeat = TRepeat::None;
  if (repeat == TRepeat::None || TricksDone >= 13) return;
  // The next card would lead a new trick, and only a whole double-dummy hand runs on past that
  // point.
  if (repeat != TRepeat::DDHand && TrickPosition == 1) return;
  if (repeat == TRepeat::ActualTrick && !ValidPlay()) return;
  // the next card of the trick, as a posted step
  CycleBusy = true;
  const quint64 serial = CycleSerial;
  QMetaObject::invokeMethod(
      this,
      Guarded([this, serial, repeat] {
        if (serial != CycleSerial || !BridgeFile) return;
        // Released first, as PlayNext does nothing while the play is busy.
        CycleBusy = false;
        if (repeat == TRepeat::DDHand)
          PlayDDHandCard();
        else
          PlayNext(repeat == TRepeat::ActualTrick, repeat);
      }),
      Qt::QueuedConnection);
}

// Tells whether the record has a playable card for this seat. It answers no when declarer or
// strain differ from the record, all cards are played or no play was recorded. On the way it sets
// SelectedCard and RecordedCard, even if the seat turns out not to hold the card.
bool TCardPlay::ValidPlay() {
  TFillRecord& rec = BridgeFile->DealRec;
  ClaimMsg->hide();
  if (rec.DeclarerSeat != rec.RecordedDeclarer || rec.Trump != rec.RecordedStrain || CardsPlayed >= 52) return false;
  if (rec.PlayList.size() < 2 || (rec.PlayList.size() == 2 && rec.PlayList[1] == "-")) return false;
  const std::string& entry = rec.PlayGrid[TricksDone][SeatToPlay];
  // An entry shorter than two characters is no card: the record stops here, which is shown as a
  // claim unless an undo is running.
  if (entry.size() >= 2) {
    SelectedCard = RecordedCard = StrToCard(entry);
    return !rec.CardNotHeld(SeatToPlay, entry);
  }
  if (!Undoing) {
    ClaimMsg->show();
    RecordedPlayEnd = CardsPlayed;
  }
  return false;
}

void TCardPlay::CleanTable() {
  for (int seat = North; seat <= West; ++seat) {
    TSeatDisplay& display = SeatDisplay(seat);
    if (const int i = display.PlayedControl(); i > 0) display.Cards[i]->hide();
    LiveSeat(seat).PlayedPanel = 0;
  }
  TrickComplete = false;
}

void TCardPlay::ShowTricksWon() {
  const TFillRecord& rec = BridgeFile->DealRec;
  // DeclarerTricks counts for the declarer's side. With East declaring, 7 tricks done and 5 of
  // them declarer's, N-S gets 7 - 5 = 2 and E-W the remaining 5.
  const int northSouth = IsNorthSouth(rec.DeclarerSeat) ? DeclarerTricks : TricksDone - DeclarerTricks;
  PlayPanelNSTrks->setText(QString::number(northSouth));
  PlayPanelEWTrks->setText(QString::number(TricksDone - northSouth));
  Controls.TricksBoard->update();
}

// Shows the note recorded for this card, if there is one, in a box just below the table. Notes are
// looked up by the card's text with the suit first.
void TCardPlay::DisplayPlayMsg(int Card) {
  const std::vector<std::string>& notes = BridgeFile->PlayNotes;
  if (notes.empty()) return;
  const std::string key = CardToSuitFirstStr(Card);
  const int at = IndexOfName(notes, key);
  if (at < 0) return;
  Controls.PlayMsg->SetCaption("!" + key + " " + EntryValue(notes[at]));
  const QFrame* table = Hands.Panels.Table;
  Controls.PlayMsg->setGeometry(table->x(), table->y() + table->height() + 6, table->width(), Controls.PlayMsg->height());
  Controls.PlayMsg->show();
  Controls.PlayMsg->raise();
}

// Plays one card, recorded or best, and sets Repeat beforehand, because the cycle started by the
// card reads it when its answer arrives.
void TCardPlay::PlayNext(bool recorded, TRepeat repeat) {
  if (PlayBusy() || !BridgeFile) return;
  if (recorded) {
    Repeat = repeat;  // the cycle plays on once the marks are shown
    const CardCode preselected = SelectedCard;
    const int cards = CardsPlayed;
    if (ValidPlay()) MakePlay(true);
    if (CardsPlayed == cards && !PlayBusy()) SelectedCard = preselected;  // a refused card leaves the choice
    // Not busy means that no cycle was started or left open, so nothing would carry the run on.
    if (!PlayBusy()) Repeat = TRepeat::None;
    return;
  }
  if (TricksDone >= 13) return;
  Repeat = repeat;
  SelectedCard = ServedBestCard(LiveSeat(SeatToPlay).DDBestPanel);
  MakePlay(true);
}

// Keeps the option value that EndDDPlayRun will put back, and plays no card itself.
void TCardPlay::StartDDPlayRun(bool cardsOn) {
  DDPlaySavedCardsOn = cardsOn;
  Repeat = TRepeat::DDHand;
}

void TCardPlay::PlayDDHandCard() {
  if (!SavingDDPlay() || !BridgeFile || TricksDone >= 13) return;
  Repeat = TRepeat::DDHand;
  // NoCardMark leaves out any preference for the recorded card.
  SelectedCard = ServedBestCard(NoCardMark);
  MakePlay(true);
}

// An empty saved value means that no run is open, so further calls do nothing and CancelCycle can
// call this every time.
void TCardPlay::EndDDPlayRun() {
  if (!DDPlaySavedCardsOn) return;
  Options.DDCardsOn = *DDPlaySavedCardsOn;
  DDPlaySavedCardsOn.reset();
}

void TCardPlay::SlidingFromOptions() { SlidingCards = Options.SlidingCards ? 1 : 0; }
