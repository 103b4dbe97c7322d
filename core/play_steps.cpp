/*
 * Drives one hand card by card over the play engine, the solver and the card marks. StartNewHand
 * comes first; after it BeforeEachPlay marks and preselects a card, and MakePlay plays
 * SelectedCard and prepares the next. The two halves of BeforeEachPlay have to run in order on the
 * same position, because the second relies on the seat, the trick position and the cleared marks
 * that the first leaves.
 */
#include "core/play_steps.h"

#include "core/dd_answers.h"
#include "core/dd_library.h"
#include "core/dd_position.h"
#include "core/deal_record.h"
#include "core/messages.h"
#include "core/play_engine.h"
#include "core/play_state.h"
#include "core/program_values.h"

void StartNewHand(TFillRecord& rec) {
  // the replay needs the cards as dealt: the hands may still hold a play in progress
  DealToLiveHands(rec.CardMasks);
  // Fills PlayedCards and takes the cards out of the hands, which is why they are dealt a second
  // time and the counters cleared below.
  ReplayRecordedPlay(rec);
  PlayMode = 2;
  SeatToPlay = NextSeat(rec.DeclarerSeat);
  RecordedPlayEnd = -1;
  DealToLiveHands(rec.CardMasks);
  DeclarerTricks = TricksDone = CardsPlayed = 0;
  TrickLeader = SeatToPlay;
  TrickPosition = 1;
  DDLibErrorCount = 0;
  DealCardMarks();
  DDAnswers.ShowingDeal(rec.CardMasks);
}

bool PrepareBeforeEachPlay(const TFillRecord& rec) {
  SelectSeatToPlay();
  // a played card keeps DDBest: whether it was a best card
  for (TCardMark& mark : CardMarks[SeatToPlay]) {
    mark.DDTricks = NoDDMark;
    mark.Preselected = false;
    if (!mark.Played) mark.DDBest = false;
  }
  return rec.Valid && rec.Level > 0 && CardsPlayed < 52;
}

bool FinishBeforeEachPlay(const TFillRecord& rec, TPreselect preselect, const TDDSolve* solve) {
  auto& marks = CardMarks[SeatToPlay];
  bool solved = false;
  if (solve) {
    const bool defenders = rec.DefendersOnPlay();
    ApplySolve(*solve, defenders, NoCardMark, &solved);
    if (solved) {
      const int best = DDLibFuture.score[0];
      for (TCardMark& mark : marks) {
        if (mark.Card == 0 || mark.Played || !IsLegalPlay(mark.Card)) continue;
        const int score = SolvedCardScore(mark.Card);
        if (score < 0) continue;
        // Tricks over or under the contract: 11 in a level 4 contract give 11 - 10 = 1.
        mark.DDTricks = DeclarerTotalTricks(score, defenders) - (rec.Level + 6);
        mark.DDBest = score == best;
      }
    }
  }
  CardCode pick = 0;
  // An entry without a card comes back as 0, which IsLegalPlay refuses, so pick stays 0 for the
  // next choice.
  if (preselect == TPreselect::RecordedCard && IsLegalPlay(RecordedCardToPlay(rec))) pick = RecordedCardToPlay(rec);
  // after a failed solve BestCard still names a card of an earlier position
  if (pick == 0 && solved) pick = BestCard;
  if (pick == 0) {
    PickLowestLegalCard(SeatToPlay);
    pick = SelectedCard;
  }
  SelectedCard = pick;
  if (TCardMark* mark = CardMarkOf(SeatToPlay, pick)) mark->Preselected = true;
  // Errors are looked at only after a solve, so a preparation without one returns true.
  return !(solve && CheckDDErrors());
}

bool BeforeEachPlay(const TFillRecord& rec, TPreselect preselect) {
  if (!PrepareBeforeEachPlay(rec)) return FinishBeforeEachPlay(rec, preselect, nullptr);
  const TDDSolve solve = SolveBoardQuiet(DDLib.SolveBoard, PositionToSolve(rec.Trump), -1, BeforeEachPlaySolutions, 1);
  return FinishBeforeEachPlay(rec, preselect, &solve);
}

bool PlaySelectedCard(TFillRecord& rec, bool revokeAllowed) {
  SelectSeatToPlay();  // TrickPosition right for the card
  if (CardsPlayed >= 52) return false;
  // Tested before anything is written, so that a refusal leaves the hands and marks as they were.
  if (revokeAllowed ? !SeatHoldsCard(SeatToPlay, SelectedCard) : !IsLegalPlay(SelectedCard)) return false;
  TSeat& seat = LiveSeat(SeatToPlay);
  auto& marks = CardMarks[SeatToPlay];
  for (TCardMark& mark : marks) mark.Preselected = false;
  TCardMark* played = CardMarkOf(SeatToPlay, SelectedCard);
  // Counted from 1, as 0 means none: the first mark gives 1.
  seat.PlayedPanel = played ? uint8_t(played - marks.data() + 1) : 0;
  LastToPlay = SeatToPlay;
  seat.PlayedCard = SelectedCard;
  if (!PlayOneCard(rec)) return false;
  for (TCardMark& mark : marks) mark.DDTricks = NoDDMark;
  if (played) played->Played = true;
  if (CardsPlayed == 1) LiveSeat(PartnerOf(rec.DeclarerSeat)).HandShown = true;  // dummy goes down
  return true;
}

TPlayStep MakePlay(TFillRecord& rec, TPreselect preselect) {
  if (!PlaySelectedCard(rec)) return TPlayStep::Refused;
  return BeforeEachPlay(rec, preselect) ? TPlayStep::Played : TPlayStep::TooManyErrors;
}

// The third error reaches the limit, counted since StartNewHand set it to 0; ending the play is
// left to the caller.
bool CheckDDErrors() {
  if (DDLibErrorCount <= 2) return false;
  ShowMessage(Msg("sdd_toomanyerrors", "\r\n\r\n!!!   Too many errors   !!!\r\n!!!   Vortanix terminating   !!!\r\n\r\n"));
  return true;
}
