/*
 * Remembers solver answers in a map keyed by the whole position, for one deal at a time. Keep
 * stores an answer with the number of solutions it was asked for, and Find serves any request for
 * as many or fewer, passing a richer answer through FewerSolutions. ShowingDeal must hear of a new
 * deal, since it is what drops the old answers.
 */
#include "core/dd_answers.h"

#include <algorithm>

#include "core/program_state.h"
#include "core/range_error.h"

TDDAnswers DDAnswers;

TDDPositionKey PositionKey(const deal& position) {
  TDDPositionKey key{};
  size_t n = 0;
  key[n++] = unsigned(position.trump);
  key[n++] = unsigned(position.first);
  for (int i = 0; i < 3; ++i) key[n++] = unsigned(position.currentTrickSuit[i]);
  for (int i = 0; i < 3; ++i) key[n++] = unsigned(position.currentTrickRank[i]);
  for (const auto& hand : position.remainCards)
    for (unsigned suit : hand) key[n++] = suit;
  return key;
}

TDDSolve FewerSolutions(const TDDSolve& answer, int solutions) {
  CheckRange(solutions, 1, 3, "solutions");
  TDDSolve cut = answer;
  const int cards = std::clamp(answer.Future.cards, 0, 13);
  int keep = cards;
  if (solutions == 1) keep = std::min(cards, 1);
  // Counts the leading cards that share the first score, so it relies on the best cards standing
  // first: scores 9, 9, 8 keep two.
  if (solutions == 2) {
    keep = 0;
    while (keep < cards && answer.Future.score[keep] == answer.Future.score[0]) ++keep;
  }
  cut.Future.cards = keep;
  for (int i = keep; i < 13; ++i) {
    cut.Future.suit[i] = cut.Future.rank[i] = cut.Future.equals[i] = 0;
    cut.Future.score[i] = -1;
  }
  return cut;
}

void TDDAnswers::ShowingDeal(const DealHoldings& deal) {
  // With no deal set yet the comparison also differs, so the map starts empty.
  if (dealt != deal) answers.clear();
  dealt = deal;
}

std::optional<TDDSolve> TDDAnswers::Find(const deal& position, int solutions) const {
  CheckRange(solutions, 1, 3, "solutions");
  auto it = answers.find(PositionKey(position));
  if (it == answers.end() || it->second.Solutions < solutions) return std::nullopt;
  if (it->second.Solutions == solutions) return it->second.Answer;
  return FewerSolutions(it->second.Answer, solutions);
}

void TDDAnswers::Keep(const deal& position, int solutions, const TDDSolve& answer) {
  CheckRange(solutions, 1, 3, "solutions");
  if (answer.Result != RETURN_NO_FAULT || answer.Threw) return;
  auto [it, added] = answers.try_emplace(PositionKey(position), TEntry{solutions, answer});
  // An entry already there is replaced only by an answer to more solutions.
  if (!added && it->second.Solutions < solutions) it->second = {solutions, answer};
}

void TDDAnswers::Clear() {
  answers.clear();
  dealt.reset();
}

void ResetDDAnswers() { DDAnswers.Clear(); }
[[maybe_unused]] const bool ddAnswersJoined = JoinProgramReset(ResetDDAnswers);
