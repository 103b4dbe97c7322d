/*
 * Inverts duplicate scoring: the score is turned to the declarer's view, then its distance from
 * the bare contract, or the size of the penalty, is divided into tricks.
 */
#include "database/live_results/tricks_from_score.h"

#include "core/scoring.h"

int TricksFromScore(THand declarer, int scoreNS, ContractCode code, int board) {
  if (code == PassCode) return 0;
  TVul vul;
  THand dealer;
  BoardDealerVul(board, vul, dealer);
  const bool vulnerable = IsVulnerable(vul, declarer);
  const int doubling = DoublingOf(code);
  const int needed = ContractLevel(code) + 6;
  const int score = IsNorthSouth(declarer) ? scoreNS : -scoreNS;
  if (score >= 0) {
    const int exact = ContractScore(code, North, needed, vulnerable);
    const bool minor = ContractStrain(code) == club || ContractStrain(code) == diamond;
    const int overtrick = doubling == 0 ? (minor ? 20 : 30) : 100 * doubling * (vulnerable ? 2 : 1);
    // 3NT not vulnerable for 430: (430 - 400) / 30 is one overtrick, so 10 tricks.
    return needed + (score - exact) / overtrick;
  }
  int penalty = -score;
  // Redoubled penalties are twice the doubled ones, so halving lets both share the formulas below.
  // Doubled and not vulnerable, 500 gives (500 + 400) / 300 = 3 down.
  if (doubling == 2) penalty /= 2;
  int undertricks;
  if (doubling == 0) undertricks = penalty / (vulnerable ? 100 : 50);
  else if (vulnerable) undertricks = penalty == 200 ? 1 : penalty == 500 ? 2 : (penalty + 100) / 300;
  else undertricks = penalty == 100 ? 1 : penalty == 300 ? 2 : (penalty + 400) / 300;
  return needed - undertricks;
}
