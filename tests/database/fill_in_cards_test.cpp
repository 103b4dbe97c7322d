#include "database/custom_dealer/fill_in_cards.h"

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <string>
#include <vector>

#include "core/random.h"
#include "core/range_error.h"
#include "hand_pattern.h"
#include "message_recorder.h"
#include "program_state_test.h"

namespace {

constexpr RankMask TwoToTen = 0x07FC;

void ExpectPattern(const TPattern& expected, const TPattern& actual) {
  EXPECT_EQ(expected.holding, actual.holding);
  EXPECT_EQ(expected.small, actual.small);
  EXPECT_EQ(expected.voided, actual.voided);
}

// A finished deal: 13 distinct cards a hand, the placed cards kept, each placeholder a card
// two to ten of its suit that nobody had, void suits empty, void marks and the saved copies as
// placed.
void ExpectDealtAsPlaced(const TPattern& pattern) {
  for (int s = club; s <= spade; ++s) {
    RankMask all = 0, placed = 0;
    int cards = 0;
    for (int h = North; h <= West; ++h) {
      all |= Seats[h]->Suits[s].Holding;
      placed |= pattern.holding[h][s];
      cards += Seats[h]->Suits[s].CardCount();
    }
    EXPECT_EQ(all, FullSuitMask) << "suit " << s;
    EXPECT_EQ(cards, 13) << "suit " << s;
    for (int h = North; h <= West; ++h) {
      const TSuitData& suit = Seats[h]->Suits[s];
      SCOPED_TRACE("seat " + std::to_string(h) + " suit " + std::to_string(s));
      EXPECT_EQ(suit.Holding & pattern.holding[h][s], pattern.holding[h][s]);
      EXPECT_GE(std::popcount(suit.Holding & ~placed & TwoToTen), pattern.small[h][s]);
      if (pattern.voided[h][s]) { EXPECT_EQ(suit.Holding, 0u); }
      EXPECT_EQ(suit.Length, suit.CardCount());
      EXPECT_EQ(suit.SmallCount, 0);
      EXPECT_EQ(suit.Void, pattern.voided[h][s]);
      EXPECT_EQ(suit.SavedHolding, pattern.holding[h][s]);
      EXPECT_EQ(suit.SavedSmallCount, pattern.small[h][s]);
      EXPECT_EQ(suit.SavedVoid, pattern.voided[h][s]);
    }
  }
  for (int h = North; h <= West; ++h) EXPECT_EQ(Seats[h]->TotalCards(), 13) << "seat " << h;
}

struct TPatternCase {
  const char* name;
  THands hands;
  int seeds;  // the rare ones run every attempt before they finish
};

const TPatternCase dealablePatterns[] = {
    {"nothing placed", {"", "", "", ""}, 200},
    {"top spades", {"AKQ...", "", "", ""}, 200},
    {"the last heart avoids the void", {".AKQJ..", ".T987..", ".v..", ".6543.."}, 100},
    {"placeholders", {"..xx.", "", "", ""}, 200},
    {"placeholders take the last small cards", {"..xx.", "..765432.", "..x.", ""}, 100},
    {"placeholders, cards and voids",
     {"AKx.v.xx.Q2", ".AKQJT9.v.", "v.x.AK.xxx", "QJ.v.."}, 100},
    {"two voids a hand", {"v.v..", "..v.v", "v..v.", ".v..v"}, 50},
    {"all 52 placed",
     {"AKQJ.AKQ.AKQ.AKQ", "T987.JT9.JT9.JT9", "65.8765.8765.876", "432.432.432.5432"}, 5},
    {"South and West void in spades", {"", "", "v...", "v..."}, 10},
    {"East, South and West void in spades", {"", "v...", "v...", "v..."}, 10},
    {"the full hand beside three voids", {"", "v.v..", "v...", "v..."}, 10},
    {"each major in one hand", {"v.v..", "v.v..", "v...", ""}, 10},
};

class FinishDealingPatterns : public ProgramStateTest, public ::testing::WithParamInterface<TPatternCase> {};

// Every pattern that can be dealt is, over many seeds, as placed.
TEST_P(FinishDealingPatterns, AlwaysCompleteAsPlaced) {
  MessageRecorder messages;
  const TPattern pattern = Parse(GetParam().hands);
  for (int seed = 1; seed <= GetParam().seeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    SeedRandom(seed);
    PlacePattern(GetParam().hands);
    ASSERT_EQ(FinishDealing(), fillDone);
    ExpectDealtAsPlaced(pattern);
    if (HasFailure()) return;
  }
  EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Dealable, FinishDealingPatterns, ::testing::ValuesIn(dealablePatterns),
                         [](const auto& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             if (std::isalnum((unsigned char)*c)) name += *c;
                           return name;
                         });

struct TRefusedCase {
  THands hands;
  std::string message;
};

// Patterns that cannot be dealt leave the hands as they were, saved copies aside, with one message.
TEST_F(ProgramStateTest, RefusedPatternsLeaveTheHandsUnchanged) {
  const std::string lessRestrictive = "Use a less restrictive hand pattern";
  const TRefusedCase cases[] = {
      {{"AKQJT98765432.A..", "", "", ""}, "Error: More than 13 cards dealt to  North"},
      {{"", "", "", "AKQJT98765432.x.."}, "Error: More than 13 cards dealt to  West"},
      {{"", "xxxxxxx.xxxxxxx..", "", "AKQJT98765432.A.."}, "Error: More than 13 cards dealt to  East"},
      {{".AKQJT98765432..", "v...", "v...", "v..."}, lessRestrictive},
      {{"v.v..", "v.v..", "v...", "v..."}, lessRestrictive},  // the spades have nowhere to go
      {{"...98765432", "...xx", "", ""}, lessRestrictive},    // only the ten of clubs is small and free
      {{"v.AKQJT98765.v.v", ".4..", "", ""}, lessRestrictive},  // North lacks three hearts, two are left
      {{"Av...", "", "", ""}, lessRestrictive},                // a card in a suit marked void
  };
  for (const TRefusedCase& c : cases) {
    SCOPED_TRACE(c.hands[0] + " | " + c.hands[1] + " | " + c.hands[2] + " | " + c.hands[3]);
    MessageRecorder messages;
    SeedRandom(5);
    PlacePattern(c.hands);
    const TPattern before = Current();
    EXPECT_NE(FinishDealing(), fillDone);
    ExpectPattern(before, Current());
    EXPECT_EQ(messages.shown, std::vector<std::string>{c.message});
  }
}

TEST_F(ProgramStateTest, TheSeatNameOfTheOverfullHandIsTranslated) {
  MessageRecorder messages;
  SeatNames[South] = "Sud";
  PlacePattern({"", "", "AKQJT98765432.x..", ""});
  EXPECT_EQ(FinishDealing(), fillTooManyCards);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Error: More than 13 cards dealt to  Sud"});
}

// The random attempts alone cannot deal a pattern this rare: the last fill is what finishes it. An
// attempt on a pattern that can never be dealt changes nothing.
TEST_F(ProgramStateTest, AnAttemptBreaksARareVoidThatFinishingKeeps) {
  MessageRecorder messages;
  const THands hands = {"", "v...", "v...", "v..."};
  SeedRandom(11);
  PlacePattern(hands);
  EXPECT_EQ(FillInCards(), fillVoidBroken);
  PlacePattern(hands);
  EXPECT_EQ(FinishDealing(), fillDone);
  EXPECT_EQ(Seats[North]->Suits[spade].Holding, FullSuitMask);
  for (const THands& never : {THands{"", "Av...", "", ""}, THands{"...98765432", "...xx", "", ""}}) {
    PlacePattern(never);
    const TPattern before = Current();
    EXPECT_EQ(FillInCards(), fillVoidBroken);
    ExpectPattern(before, Current());
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ProgramStateTest, PlacedSuitsGetNoMoreCardsWhileOtherSuitsCanFillTheHand) {
  MessageRecorder messages;
  for (int seed = 1; seed <= 50; ++seed) {
    SeedRandom(seed);
    PlacePattern({"AKQ...", "", "", ""});
    ASSERT_EQ(FinishDealing(), fillDone);
    EXPECT_EQ(Seats[North]->Suits[spade].Holding, Parse({"AKQ..."}).holding[North][spade]);

    PlacePattern({"..xx.", "..AKQJT9..", "", ""});
    ASSERT_EQ(FinishDealing(), fillDone);
    const RankMask northDiamonds = Seats[North]->Suits[diamond].Holding;
    EXPECT_EQ(std::popcount(northDiamonds), 2);
    EXPECT_EQ(northDiamonds & ~RankMask(0x01FC), 0u) << "only the two to eight were free and small";
  }
}

// With nothing placed every card goes to every seat about equally often.
TEST_F(ProgramStateTest, UnplacedCardsFallToEachSeatAlike) {
  constexpr int deals = 4000;
  std::array<std::array<int, 4>, 52> counts{};
  SeedRandom(20261216);
  for (int d = 0; d < deals; ++d) {
    PlacePattern({"", "", "", ""});
    ASSERT_EQ(FinishDealing(), fillDone);
    for (int h = North; h <= West; ++h)
      for (int s = club; s <= spade; ++s)
        for (int rank = 2; rank <= 14; ++rank)
          if (Seats[h]->Suits[s].HasCard(rank)) ++counts[s * 13 + rank - 2][h];
  }
  double chiSquared = 0;
  const double expected = deals / 4.0;
  for (const auto& card : counts)
    for (int n : card) chiSquared += (n - expected) * (n - expected) / expected;
  // 156 degrees of freedom; 216 is exceeded by chance once in a thousand runs
  EXPECT_LT(chiSquared, 216.0);
}

TEST(CardLetters, NameEachCardOnceInDeckOrder) {
  EXPECT_EQ(CardLetter(club, 2), 'A');
  EXPECT_EQ(CardLetter(club, 14), 'M');
  EXPECT_EQ(CardLetter(diamond, 2), 'N');
  EXPECT_EQ(CardLetter(heart, 2), 'a');
  EXPECT_EQ(CardLetter(spade, 14), 'z');
  for (char letter : DeckLetters) {
    TSuit suit;
    int rank;
    DecodeCardLetter(letter, suit, rank);
    EXPECT_EQ(CardLetter(suit, rank), letter);
  }
  TSuit suit;
  int rank;
  for (char bad : {'@', '[', '`', '{', '1'}) EXPECT_THROW(DecodeCardLetter(bad, suit, rank), RangeError) << bad;
  EXPECT_THROW(CardLetter(club, 1), RangeError);
  EXPECT_THROW(CardLetter(TSuit(4), 2), RangeError);
}

TEST(CardPool, SuitLettersAreTheSuitsCardsUpToTheTopPresentInTheSource) {
  TCardPool source = TCardPool::WholeDeck();
  for (char held : std::string("PQTz")) source.RemoveLetter(held);
  EXPECT_EQ(SuitLettersIn(source, diamond, 10).Letters(), "NORSUV");  // the ten included
  EXPECT_EQ(SuitLettersIn(source, spade, 14).Letters(), "nopqrstuvwxy");
  EXPECT_EQ(SuitLettersIn(source, club, 2).Letters(), "A");
  TCardPool joined = SuitLettersIn(source, heart, 3);
  EXPECT_EQ(joined.Join(SuitLettersIn(source, club, 3)).Letters(), "ABab");
  EXPECT_EQ(joined.LetterAt(2), 'a');
  EXPECT_THROW(joined.LetterAt(4), RangeError);
}

}  // namespace
