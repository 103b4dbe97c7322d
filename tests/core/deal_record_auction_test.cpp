#include <gtest/gtest.h>

#include "core/calls.h"
#include "core/deal_record.h"
#include "message_recorder.h"

namespace {

struct ContractCase {
  const char* name;
  THand dealer;
  std::vector<std::string> auction;
  ContractCode contract;
  THand declarer;
  int doubled;
};
void PrintTo(const ContractCase& c, std::ostream* os) { *os << c.name; }

class ContractFromAuctionTest : public ::testing::TestWithParam<ContractCase> {};

TEST_P(ContractFromAuctionTest, FindsContractDeclarerAndDoubling) {
  const ContractCase& c = GetParam();
  TFillRecord rec;
  rec.DealerSeat = c.dealer;
  rec.Doubled = 2;  // left from an earlier deal
  EXPECT_EQ(rec.ContractFromAuction(c.auction), c.contract);
  EXPECT_EQ(rec.DeclarerSeat, c.declarer);
  EXPECT_EQ(rec.Declarer, SeatLetter(c.declarer));
  EXPECT_EQ(rec.Doubled, c.doubled);
}

const int TwoHearts = MakeContract(2, heart, 0);

INSTANTIATE_TEST_SUITE_P(
    Auctions, ContractFromAuctionTest,
    ::testing::Values(
        // South raises North's suit: North, who named it first, declares
        ContractCase{"RaisedByPartner", North, {"N", "1H", "Pass", "2H", "X", "Pass", "Pass", "Pass"},
                     TwoHearts + 36, North, 1},
        ContractCase{"PassedOut", East, {"E", "Pass", "Pass", "Pass", "Pass"}, PassCode, East, 0},
        ContractCase{"NoCallsAtAll", West, {"W"}, PassCode, West, 0},
        ContractCase{"Redoubled", South, {"S", "1N", "X", "XX", "Pass", "Pass", "Pass"},
                     MakeContract(1, NT, 2), South, 2},
        // a bid after a double starts undoubled again
        ContractCase{"BidAfterDouble", North, {"N", "1S", "X", "2H", "Pass", "Pass", "Pass"}, TwoHearts, South, 0},
        // the opponent naming the same strain does not take the contract from the first namer's side
        ContractCase{"SameStrainByOpponents", North, {"N", "1S", "2S", "3S", "Pass", "Pass", "Pass"},
                     MakeContract(3, spade, 0), North, 0},
        // the partner's suit bid later: the one who named it first declares
        ContractCase{"PartnersSuit", West, {"W", "1C", "Pass", "1H", "Pass", "2H", "Pass", "4H", "Pass", "Pass", "Pass"},
                     MakeContract(4, heart, 0), East, 0},
        // three doubles in a row cannot be more than redoubled
        ContractCase{"StrayThirdDouble", North, {"N", "1C", "X", "X", "X", "Pass", "Pass", "Pass"},
                     MakeContract(1, club, 2), North, 2},
        // an unreadable call counts as the last bid, as the readers always had it
        ContractCase{"UnreadableCall", North, {"N", "1H", "Pass", "zz", "Pass", "Pass", "Pass"}, NoBidCode, South,
                     0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NormalizeAuctionTest, WritesPassesDoublesAndTheClosingStar) {
  MessageRecorder messages;
  TFillRecord rec;
  rec.AuctionList = {"S", "1H", "P", "DBL", "", "2S", "*"};
  rec.NormalizeAuction();
  EXPECT_EQ(rec.AuctionList, (std::vector<std::string>{"S", "1H", "Pass", "XBL", "2S", "Pass", "Pass", "Pass"}));
  EXPECT_EQ(rec.Auction, "S,1H,Pass,XBL,2S,Pass,Pass,Pass");
  EXPECT_TRUE(messages.shown.empty());

  // a "*" before the end is an ordinary item; a call holding a blank stays one item
  rec.AuctionList = {"1H", "*", "2H", "3 H"};
  rec.NormalizeAuction();
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"Invalid dealer: 1H,*,2H,\"3 H\""}));
  EXPECT_EQ(rec.AuctionList, (std::vector<std::string>{"1H", "*", "2H", "3 H"}));
}

}  // namespace
