#pragma once
// The steps of playing a deal at the table without the window: the start of a hand, the solve and
// the card marks before each card, playing the selected card, and the solver's error limit. The
// main window drives them and shows what they leave in the play state and the card marks.

class TFillRecord;
struct TDDSolve;

// The solutions asked of the solver before each card: every card with its score.
inline constexpr int BeforeEachPlaySolutions = 3;

// Which card the marks preselect for the seat to play.
enum class TPreselect { BestCard, RecordedCard };

// What became of a card offered for play.
enum class TPlayStep {
  Refused,        // not a legal card of the seat to play: nothing was played
  Played,         // played, and the next card is prepared
  TooManyErrors,  // played, but the solver failed too often: the play ends
};

// Starts the play of the record's deal: the recorded play replayed into PlayedCards, the hands
// dealt again, the play state at the opening lead by declarer's left-hand opponent, no marks and no
// solver errors; the solver answers kept stay only when the deal is the one they were kept for.
void StartNewHand(TFillRecord& rec);

// Before each card: solves the position for the seat to play (a valid deal that was not passed out,
// cards left), marks every playable card with its result against the contract, and preselects the
// recorded card when asked and legal, else the solver's best card; without a solve the lowest legal
// card. False when the solver has failed too often and the play must end.
bool BeforeEachPlay(const TFillRecord& rec, TPreselect preselect);

// BeforeEachPlay in two halves around its solve, for a solve made elsewhere (the solve worker). The
// first clears the seat to play's marks and tells whether the position is to be solved: then
// PositionToSolve(rec.Trump) with BeforeEachPlaySolutions is the solve. The second applies its answer,
// nullptr when none was to be made, and gives what BeforeEachPlay gives.
bool PrepareBeforeEachPlay(const TFillRecord& rec);
bool FinishBeforeEachPlay(const TFillRecord& rec, TPreselect preselect, const TDDSolve* solve);

// Plays SelectedCard for the seat to play when it is a legal card, then prepares the next card.
TPlayStep MakePlay(TFillRecord& rec, TPreselect preselect);
// MakePlay up to the preparation of the next card: false when the card was refused. With
// revokeAllowed any card the seat holds is played (a recorded play may hold a revoke).
bool PlaySelectedCard(TFillRecord& rec, bool revokeAllowed = false);

// After a solve: more than two solver errors in this hand show the closing message; true then.
bool CheckDDErrors();
