// The custom dealer's auction: what the calls amount to, the calls the next seat may make, alerts
// and their take-back, and the auction as it is stored.
#include "database/custom_dealer/dealer_auction.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// One auction and what it should amount to. The calls start with the dealer and go round North,
// East, South, West. With no bid made, lastBid is PassCode; doubled is 0, 1 after a double and 2
// after a redouble.
struct AuctionCase {
  const char* name;
  std::vector<std::string> bids;
  THand dealer;
  bool complete, ended;
  BidCode lastBid;
  int doubled;
  THand declarer, toCall;
  bool mayDouble, mayRedouble;
};

// Each row goes through ProcessBids once, and the resulting state answers MayDouble and
// MayRedouble. AuctionEnded works from the calls themselves and has to agree with Complete.
TEST(DealerAuction, WhatTheCallsAmountTo) {
  // For example, 1H, X, 2C from North: South's 2C is the last bid, so the double is gone, South is
  // declarer, and West, next to call, may double but not redouble.
  const AuctionCase cases[] = {
      {"nothing yet", {}, North, false, false, PassCode, 0, North, North, false, false},
      {"1S and three passes", {"1S", "Pass", "Pass", "Pass"}, North, true, true, Bid1S, 0, North, North, false, false},
      {"four passes", {"Pass", "Pass", "Pass", "Pass"}, East, true, true, PassCode, 0, East, East, false, false},
      {"an alerted pass counts", {"1S", "Pass(1)", "Pass", "Pass"}, North, true, true, Bid1S, 0, North, North, false, false},
      {"1H doubled: the bidder's side", {"1H", "X"}, North, false, false, BidCodeOf(1, heart), 1, North, South, false, true},
      {"1H doubled, passed: the doublers' side", {"1H", "X", "Pass"}, North, false, false, BidCodeOf(1, heart), 1, North, West, false, false},
      {"1H doubled, back to the bidder", {"1H", "X", "Pass", "Pass"}, North, false, false, BidCodeOf(1, heart), 1, North, North, false, true},
      {"redoubled", {"1H", "X", "XX"}, North, false, false, BidCodeOf(1, heart), 2, North, West, false, false},
      {"a new bid undoes the double", {"1H", "X", "2C"}, North, false, false, BidCodeOf(2, club), 0, South, West, true, false},
      {"the opponents' bid may be doubled", {"Pass", "1NT"}, West, false, false, Bid1NT, 0, North, East, true, false},
  };
  for (const AuctionCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TDealerAuctionState state = ProcessBids(c.bids, c.dealer);
    EXPECT_EQ(state.Complete, c.complete);
    EXPECT_EQ(AuctionEnded(c.bids), c.ended);
    EXPECT_EQ(state.LastBid, c.lastBid);
    EXPECT_EQ(state.Doubled, c.doubled);
    // With no bid and the auction still open the declarer is not checked. Once passed out it is,
    // and the dealer is expected there.
    if (c.lastBid != PassCode || c.complete) {
      EXPECT_EQ(state.Declarer, c.declarer);
    }
    EXPECT_EQ(state.SeatToCall, c.toCall);
    EXPECT_EQ(MayDouble(state), c.mayDouble);
    EXPECT_EQ(MayRedouble(state), c.mayRedouble);
  }
  // A new bid must outrank the last one: 1NT again and 1S are too low, 2C is enough.
  const TDealerAuctionState after1NT = ProcessBids({"1NT"}, North);
  EXPECT_FALSE(BidAllowed(Bid1NT, after1NT));
  EXPECT_FALSE(BidAllowed(BidCodeOf(1, spade), after1NT));
  EXPECT_TRUE(BidAllowed(BidCodeOf(2, club), after1NT));
}

// Tags are numbered as the alerts come; taking a call back removes the rows of its own tags only,
// "(1)" never "(10)".
TEST(DealerAuction, AlertsAndTheirTakeBack) {
  std::vector<std::string> bids = {"1C"};
  std::vector<TAlertRow> alerts;
  AlertLastCall(bids, alerts);
  bids.push_back("Pass");
  bids.push_back("2C");
  AlertLastCall(bids, alerts);
  // A second alert on the same call adds a tag behind the first, so 2C carries both (2) and (3),
  // and taking it back must drop two rows.
  AlertLastCall(bids, alerts);
  EXPECT_THAT(bids, ElementsAre("1C(1)", "Pass", "2C(2)(3)"));
  EXPECT_EQ(alerts.size(), 3u);
  TakeBackLastCall(bids, alerts);
  EXPECT_THAT(bids, ElementsAre("1C(1)", "Pass"));
  EXPECT_THAT(alerts, ElementsAre(TAlertRow{"(1)", ""}));

  bids = {"1C"};
  alerts.clear();
  // Nine rows already present make the next tag (10), which shares its first digit with (1); a
  // loose match would remove the wrong row.
  for (int i = 1; i <= 9; ++i) alerts.push_back({"(" + std::to_string(i) + ")", "note"});
  AlertLastCall(bids, alerts);
  EXPECT_EQ(bids.back(), "1C(10)");
  TakeBackLastCall(bids, alerts);
  EXPECT_TRUE(bids.empty());
  ASSERT_EQ(alerts.size(), 9u);
  EXPECT_EQ(alerts[0].Call, "(1)");
  TakeBackLastCall(bids, alerts);  // nothing to take back
  EXPECT_EQ(alerts.size(), 9u);
}

// The auction the main window showed comes to the pad as calls only.
TEST(DealerAuction, PadCallsOfARecordsAuction) {
  // Alert marks, "!" and "?" are cut from a call, D becomes X and P becomes Pass. Entries that are
  // no call are dropped, among them a mark standing alone and a bid above the seven level.
  EXPECT_EQ(PadCallsOf({"1C=1=", "D", "1NT!", "=2=", "P", "XX", "4S?", "AP", "note", "8C", "2Z", ""}),
            (std::vector<std::string>{"1C", "X", "1NT", "Pass", "XX", "4S", "AP"}));
}

TEST(DealerAuction, TheAuctionAsStoredAndTheLead) {
  EXPECT_THAT(StoredAuctionCalls({"1S", "Pass", "2S(1)", "Pass", "Pass", "Pass"}),
              ElementsAre("1S", "Pass", "2S=1=", "Pass", "Pass", "Pass"));
  // An unfinished auction is closed with passes: three after the double, four when there are no
  // calls.
  EXPECT_THAT(StoredAuctionCalls({"1NT", "X"}), ElementsAre("1NT", "X", "Pass", "Pass", "Pass"));
  EXPECT_THAT(StoredAuctionCalls({}), ElementsAre("Pass", "Pass", "Pass", "Pass"));
  // Seat letter, comma, suit letter, then the rank, where 14 is written A and 10 is T.
  EXPECT_EQ(OpeningLeadText(West, spade, 14), "W,SA");
  EXPECT_EQ(OpeningLeadText(East, club, 10), "E,CT");
  EXPECT_EQ(OpeningLeadText(North, heart, 2), "N,H2");
}

}  // namespace
