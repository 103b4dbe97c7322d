#pragma once
// The cards of a recorded play whose play changed declarer's double-dummy total: the play is
// replayed on the table's hands, the position after each card is handed to the solver, and each
// total is compared with the one before it.
#include <array>
#include <set>
#include <string>
#include <vector>

#include "core/dd_library.h"
#include "core/deal_record.h"
#include "core/hand_seats.h"

// The best score is all a comparison of totals needs.
inline constexpr int DDChangesSolutions = 2;

// One position of the recorded play as the solver is handed it.
struct TReplayPosition {
  deal Position{};
  bool DefendersOnPlay = false;
  int DeclarerTricks = 0, TricksDone = 0;
  std::string Card;  // the recorded card whose play led here ("S3"); empty before the opening lead
};

// The play state and the live hands, given back as they were when this goes, so that a replay or a
// check of the recorded play leaves the play at the table untouched.
class TKeptPlayState {
 public:
  explicit TKeptPlayState(TFillRecord& rec);
  ~TKeptPlayState();
  TKeptPlayState(const TKeptPlayState&) = delete;
  TKeptPlayState& operator=(const TKeptPlayState&) = delete;

 private:
  TFillRecord& rec_;
  THand seatToPlay_, trickLeader_, trickWinner_, lastToPlay_;
  CardCode winningCard_, selectedCard_;
  TSuit winningSuit_, suitLed_;
  int cardsPlayed_, tricksDone_, declarerTricks_, recordedPlayEnd_;
  uint8_t trickPosition_;
  TSeat* currentSeat_;
  struct THandState {
    std::array<RankMask, 4> Holdings{};
    std::array<int32_t, 4> Lengths{};
    CardCode PlayedCard = 0;
    uint8_t PlayedPanel = 0;
  };
  std::array<THandState, 4> hands_;
  std::array<TPlayedCard, 53> playedCards_;
};

// One card of the recorded play on the play state and the seats' holdings only: no card control
// moves. False when the seat does not hold it.
bool PlayCardInModel(TFillRecord& rec, CardCode card);

// The position before the opening lead, then the position after each recorded card up to the 48th
// (the last trick cannot change the total), as far as the recorded play goes. The play at the table
// is left as it was.
std::vector<TReplayPosition> RecordedPlayPositions(TFillRecord& rec);

// Declarer's total in a position from the solver's answer; -1 for a failed solve.
int DeclarerTotal(const TReplayPosition& position, const TDDSolve& solve);

// The cards whose play changed the total, totals[i] being that of positions[i]: a failed solve (-1)
// takes part in no comparison. The single item "-" when no card changed it.
std::set<std::string> ChangedCards(const std::vector<TReplayPosition>& positions, const std::vector<int>& totals);
