#pragma once
// Judges a deal's auction against double dummy: par bid, or which side missed, overbid, failed to
// sacrifice or double, played from the wrong side or doubled a making contract.
#include "core/deal_record.h"

// Verdict kinds; a verdict is a kind plus 0 when it is on the fixed player's side, 11 when it is
// on the opponents. The verdict texts are indexed by the verdict.
enum TDDBiddingKind : int {
  ddkParBid = 0,
  ddkMissedPartial = 1,
  ddkMissedGame = 2,
  ddkMissedSmallSlam = 3,
  ddkMissedGrandSlam = 4,
  ddkMissedBestContract = 5,
  ddkOverbidUndoubled = 6,
  ddkOverbidDoubled = 7,
  ddkMissedSacrifice = 8,
  ddkWrongSide = 9,
  ddkMissedDouble = 10,
  ddkDoubledMaking = 11
};
constexpr int TheyVerdictOffset = 11;
constexpr int NoDDVerdict = -1;

// The weight of a bid played with the doubling: 0 part score, 1 game, 2 small slam, 3 grand slam;
// doubling makes a game of a low contract.
int ContractKind(BidCode bid, int doubling);

// The verdict of a loaded record with a contract (passed out included), its double-dummy table and
// par, seen from Rec.FixedSeat: into Rec.DDBiddingCode and, when there is one, the filter code
// tfcDDBidding (the record's codes must be prepared).
void DDBiddingVerdict(TFillRecord& Rec);
