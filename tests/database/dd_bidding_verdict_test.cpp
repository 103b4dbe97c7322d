// The double-dummy verdict on a deal's auction, from the fixed player's side.
#include "database/statistics/dd_bidding_verdict.h"

#include <gtest/gtest.h>

#include "message_recorder.h"

namespace {

struct VerdictCase {
  const char* what;
  const char* ddTable;  // N, E, S, W by clubs, diamonds, hearts, spades, no trump
  const char* parScore;
  const char* parContract;
  const char* parDeclarer;
  const char* contract;  // "Pass" when passed out
  const char* declarer;
  const char* fixed;
  int expected;
};

TFillRecord VerdictDeal(const VerdictCase& c) {
  TFillRecord rec;
  rec.ID = "17";
  rec.VulCode = TVul::None;
  rec.OptimumResultTable = c.ddTable;
  rec.DDTableFromText();
  rec.ParScore = rec.SideScoreInt(c.parScore);
  rec.ParContract = StrToBid(c.parContract);
  rec.ParDeclarer = StrToSeat(c.parDeclarer);
  rec.ContractCode = StrToBid(c.contract);
  rec.DeclarerSeat = StrToSeat(c.declarer);
  rec.FixedSeat = StrToSeat(c.fixed);
  rec.FilterCodes = std::string(FilterCodeCount, '-');
  return rec;
}

constexpr const char* NSSpades = "667A877635667A877635";      // NS make 4S
constexpr const char* EWHearts = "7736566A787736566A78";      // EW make 4H
constexpr const char* NSNineSpades = "66798776456679877645";  // NS make 3S
constexpr const char* EWNoTrump = "55554888895555488889";     // EW make 3NT
constexpr const char* NSNoTrump = "77779666646777796666";     // NS make 3NT, EW nothing
constexpr const char* EWDiamonds = "657A879635657A879635";    // NS make 4S, EW go two down in 5D
constexpr const char* AllSixes = "66666666666666666666";

TEST(DDBiddingVerdictTest, JudgesTheAuctionFromTheFixedSeat) {
  const VerdictCase cases[] = {
      {"par bid", NSSpades, "NS 420", "4S", "S", "4S", "S", "S", ddkParBid},
      {"par bid by the opponents", NSSpades, "NS 420", "4S", "S", "4S", "S", "E", ddkParBid},
      {"stopped in a part score", NSSpades, "NS 420", "4S", "S", "2S", "S", "S", ddkMissedGame},
      {"they stopped in a part score", NSSpades, "NS 420", "4S", "S", "2S", "S", "E",
       TheyVerdictOffset + ddkMissedGame},
      {"doubled a making game", EWHearts, "NS -420", "4H", "E", "4HX", "E", "S", ddkDoubledMaking},
      {"they doubled our making game", EWHearts, "NS -420", "4H", "E", "4HX", "E", "E",
       TheyVerdictOffset + ddkDoubledMaking},
      {"one too high", NSNineSpades, "NS 140", "3S", "S", "4S", "S", "S", ddkOverbidUndoubled},
      {"one too high, doubled", NSNineSpades, "NS 140", "3S", "S", "4SX", "S", "S", ddkOverbidDoubled},
      {"they bid their par game", EWNoTrump, "EW 400", "3NT", "E", "3NT", "E", "S", ddkParBid},
      {"they missed the sacrifice", EWDiamonds, "NS 300", "5DX", "E", "4S", "S", "S",
       TheyVerdictOffset + ddkMissedSacrifice},
      {"passed out, par 0", AllSixes, "0", "Pass", "N", "Pass", "N", "S", ddkParBid},
      {"passed out, our game", NSNoTrump, "NS 400", "3NT", "S", "Pass", "N", "S", ddkMissedGame},
      {"passed out, their game", NSNoTrump, "NS 400", "3NT", "S", "Pass", "N", "E",
       TheyVerdictOffset + ddkMissedGame},
  };
  for (const VerdictCase& c : cases) {
    SCOPED_TRACE(c.what);
    TFillRecord rec = VerdictDeal(c);
    DDBiddingVerdict(rec);
    EXPECT_EQ(rec.DDBiddingCode, c.expected);
    EXPECT_EQ(rec.FilterCodes[tfcDDBidding], FilterCodeLetter(c.expected));
  }
}

// A deal whose figures fit no case (the par does not match its table) gets no verdict, and the
// user is told which deal it was.
TEST(DDBiddingVerdictTest, InconsistentDealGetsNoVerdict) {
  MessageRecorder messages;
  TFillRecord rec = VerdictDeal(
      {"their best contract, doubled", "55585888585558588858", "NS 500", "2S", "N", "2SX", "E", "S", 0});
  DDBiddingVerdict(rec);
  EXPECT_EQ(rec.DDBiddingCode, NoDDVerdict);
  EXPECT_EQ(rec.FilterCodes[tfcDDBidding], '-');
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], "Shouldn't get here. Deal #: 17");
}

}  // namespace
