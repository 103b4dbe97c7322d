/*
 * Turns a contract, its declarer and the tricks taken into duplicate points, and a point
 * difference into IMPs. DeclarerScore does the arithmetic from the declaring side's view and hands
 * contracts that fell short to DefeatedScore; ContractScore only turns the sign for East-West. The
 * formatters stand apart and just swap the viewpoint of a finished number.
 */
#include "core/scoring.h"

#include <algorithm>
#include <cstdlib>

#include "core/numbers.h"
#include "core/range_error.h"

const std::array<int, 26> ImpTable = {0,    20,   50,   90,   130,  170,  220,  270,  320,
                                      370,  430,  500,  600,  750,  900,  1100, 1300, 1500,
                                      1750, 2000, 2250, 2500, 3000, 3500, 4000, 99999};

namespace {

constexpr int TrickValue[5] = {20, 20, 30, 30, 30};

bool IsContract(int code) {
  // Three runs of 35 codes, seven levels by five strains; 38 and 74 lie between the runs and are
  // refused.
  return (code >= 3 && code <= 37) || (code >= 39 && code <= 73) || (code >= 75 && code <= 109);
}

int DefeatedScore(int under, int doubling, bool vulnerable) {
  if (doubling == 0) return -(vulnerable ? 100 : 50) * under;
  if (vulnerable) return -doubling * (200 * under + 100 * std::max(under - 1, 0));
  // Doubled, one down counts 1, two 2+1, three 3+2, four 4+3+1: 100, 300, 500, 800.
  return -doubling * 100 * (under + std::max(under - 1, 0) + std::max(under - 3, 0));
}

}  // namespace

int DeclarerScore(ContractCode code, TBidHandtype declarer, int tricks, bool vulnerable) {
  CheckRange(declarer, 0, 4, "declarer");
  CheckRange(tricks, 0, 13, "tricks");
  // a passed-out or unreadable contract scores nothing
  if (!IsContract(code)) return 0;
  int doubling = DoublingOf(code), level = ContractLevel(code);
  tTrump strain = ContractStrain(code);
  int over = tricks - 6 - level;
  if (over < 0) return DefeatedScore(-over, doubling, vulnerable);

  int trickScore = TrickValue[strain] * level + (strain == NT ? 10 : 0);
  int bonus;
  if (doubling == 0) {
    bonus = over * TrickValue[strain];
  } else {
    trickScore *= 2 * doubling;
    bonus = (over * (vulnerable ? 200 : 100) + 50) * doubling;  // overtricks and the insult
  }
  if (level == 6) bonus += vulnerable ? 750 : 500;
  if (level == 7) bonus += vulnerable ? 1500 : 1000;
  // Game is judged after doubling: two spades doubled make 60 * 2 = 120 and earn it, undoubled
  // they do not.
  bonus += trickScore >= 100 ? (vulnerable ? 500 : 300) : 50;
  return trickScore + bonus;
}

int ContractScore(ContractCode code, TBidHandtype declarer, int tricks, bool vulnerable) {
  int score = DeclarerScore(code, declarer, tricks, vulnerable);
  return SideOf(declarer) == 2 ? -score : score;
}

int ImpsOf(int difference) {
  // a difference beyond the scale's last step is worth its top
  long long size = std::llabs((long long)difference);
  // Counts the entries 1 to 24 not above the size: 50 reaches 20 and 50, so 2 IMPs.
  int imps = int(std::upper_bound(ImpTable.begin() + 1, ImpTable.begin() + 25, size) - (ImpTable.begin() + 1));
  return difference < 0 ? -imps : imps;
}

std::string FormatScore(double value, bool otherSide) {
  return FloatToDecimals(otherSide && value != 0 ? -value : value, 2);
}

std::string FormatPercent(double percent, bool otherSide) {
  return FloatToDecimals(otherSide ? 100 - percent : percent, 2) + "%";
}
