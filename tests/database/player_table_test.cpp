#include "database/statistics/player_table.h"

#include <gtest/gtest.h>

namespace {

TEST(NormalizeAuctionText, TheCallsAsTheSequenceFilterReadsThem) {
  const struct {
    const char* auction;
    const char* sequence;
  } cases[] = {
      {"N,1H,P,2H,P,P,P", "1H-P-2H"},
      {"S,1NT=15-17=,P,3NT,P,P,P", "1N-P-3N"},
      {"N,1H,Pass,2H,Pass,Pass,Pass", "1H-P-2H"},
      {"N,1H$1,P,4H$3,P,P,P", "1H-P-4H"},   // annotations
      {"N,1H,P,2H,P,3H$2", "1H-P-2H-P-3H"},  // an annotation at the end cuts there
      {"N,1H!,P,4H?,X,P,P,P", "1H-P-4H-X"},
      {"N,1C,\"P\",1S,AP", "1C-P-1S"},
      {"W,1NT=strong,P,P,P", "-"},  // a note left open
      {"N,P,P,P,P", "-"},           // too short to hold an auction
      {"N,P,P,P,1S,P,P,P", "P-P-P-1S"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizeAuctionText(c.auction), c.sequence) << c.auction;
}

}  // namespace
