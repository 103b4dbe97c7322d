#pragma once
// The solver's answers for the positions of the deal shown, so that going back and forth in the play
// (undo, replay, a new layout, playing on the solver's cards) asks the library nothing twice.
#include <array>
#include <map>
#include <optional>

#include "core/cards.h"
#include "core/dd_library.h"

// A position as the library sees it: the strain, the leader of the trick in progress, the cards
// played to it, and the cards each seat holds.
using TDDPositionKey = std::array<unsigned, 2 + 3 + 3 + DDS_HANDS * DDS_SUITS>;
TDDPositionKey PositionKey(const deal& position);

// What a solve asking for fewer solutions gives, cut from the answer of one asking for more: one
// card for 1, the cards of the best score for 2.
TDDSolve FewerSolutions(const TDDSolve& answer, int solutions);

class TDDAnswers {
 public:
  // The deal shown now: the answers of another deal go.
  void ShowingDeal(const DealHoldings& dealt);
  // The kept answer for the position asked with solutions 1..3, served by one of as many solutions or
  // more; none when no such answer is kept.
  std::optional<TDDSolve> Find(const deal& position, int solutions) const;
  // Keeps a successful answer unless one of more solutions is kept; a failure is not kept.
  void Keep(const deal& position, int solutions, const TDDSolve& answer);
  size_t Count() const { return answers.size(); }
  void Clear();

 private:
  struct TEntry {
    int Solutions;
    TDDSolve Answer;
  };
  std::map<TDDPositionKey, TEntry> answers;
  std::optional<DealHoldings> dealt;
};

// The answers of the deal shown; the window thread's.
extern TDDAnswers DDAnswers;

void ResetDDAnswers();
