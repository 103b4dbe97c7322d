/*
 * Checks the bit forms of cards and holdings and their conversion to and from text. A rank is the
 * bit of its own number, 2 to 14. A card adds its suit in the two lowest bits, while a holding
 * sets one bit for each rank, with low bits free for markers. Deals are arrays of holdings by seat
 * and suit, written and read as PBN text; the reader must give back what the writer wrote, and
 * must leave nothing of a deal it rejects.
 */
#include "core/cards.h"

#include <gtest/gtest.h>

#include <bit>
#include <stdexcept>

#include "core/range_error.h"

namespace {

// Relies on a character's place in RankChars being its rank, so "T5" sets bits 10 and 5. Pass only
// characters found there: for others find gives npos, and the shift is undefined.
RankMask Ranks(std::string_view ranks) {
  RankMask mask = 0;
  for (char c : ranks) mask |= RankMask(1) << RankChars.find(c);
  return mask;
}

// The suits stand from club up to spade, the reverse of the PBN text, where North's hand begins
// with the spades KJ83 and ends with the clubs KT64.
DealHoldings FullDeal() {
  DealHoldings deal{};
  deal[North] = {Ranks("KT64"), Ranks("Q5"), Ranks("A72"), Ranks("KJ83")};
  deal[East] = {Ranks("5"), Ranks("A8742"), Ranks("KQT93"), Ranks("Q9")};
  deal[South] = {Ranks("A83"), Ranks("KJ3"), Ranks("J4"), Ranks("AT762")};
  deal[West] = {Ranks("QJ972"), Ranks("T96"), Ranks("865"), Ranks("54")};
  return deal;
}

// Counts the set bits, so a marker bit in a holding would count as a card. It guards the fixture:
// a card mistyped above would make the round trip prove less.
int CardCount(const DealHoldings& deal) {
  int n = 0;
  for (const auto& hand : deal)
    for (RankMask m : hand) n += std::popcount(m);
  return n;
}

// Spade ace is 16384 + 3 = 16387 and heart ten 1024 + 2 = 1026. Rank functions must look past the
// low bits: 5 is the diamond two, rank 2.
TEST(CardsTest, CardCodes) {
  EXPECT_EQ(MakeCard(spade, 14), 16387);
  EXPECT_EQ(MakeCard(club, 2), 4);
  EXPECT_EQ(SuitOfCard(16387), spade);
  EXPECT_EQ(SuitOfCard(1026), heart);

  EXPECT_EQ(RankOfCard(16387), 14);
  EXPECT_EQ(RankOfCard(5), 2);
  EXPECT_THROW(RankOfCard(3), RangeError);
  EXPECT_THROW(RankOfCard(0), RangeError);

  // Without a rank bit LowestRank gives 0 for 0 and 1 but throws for 2 and 3, whereas
  // LowestRankOrAce takes 3 as an ace.
  EXPECT_EQ(LowestRank(0), 0);
  EXPECT_EQ(LowestRank(1), 0);
  EXPECT_EQ(LowestRank(5), 2);
  EXPECT_EQ(LowestRank(16387), 14);
  EXPECT_EQ(LowestRank(FullSuitMask), 2);
  EXPECT_EQ(LowestRank(Ranks("AK") | VoidBit), 13);
  EXPECT_THROW(LowestRank(2), RangeError);
  EXPECT_THROW(LowestRank(3), RangeError);

  EXPECT_EQ(LowestRankOrAce(5), 2);
  EXPECT_EQ(LowestRankOrAce(16387), 14);
  EXPECT_EQ(LowestRankOrAce(3), 14);
  EXPECT_EQ(LowestRankOrAce((1 << 13) | (1 << 14)), 13);

  EXPECT_EQ(CardRankOrAce(16387), 14);
  EXPECT_EQ(CardRankOrAce(3), 14);
  EXPECT_EQ(CardRankOrAce(1026), 10);
  EXPECT_EQ(CardRankOrAce(4), 2);
  // More than one rank is no single card, so the answer is 0 and not the ace that stands in for a
  // missing rank.
  EXPECT_EQ(CardRankOrAce(FullSuitMask), 0);

  // 0x5000 holds bits 14 and 12, and only the higher stays. An empty mask gives bit 0, not zero; a
  // bit above the ace throws.
  EXPECT_EQ(TopRankBit(0x5000), 0x4000u);
  EXPECT_EQ(TopRankBit(2), 1u);
  EXPECT_EQ(TopRankBit(0), 1u);
  EXPECT_EQ(TopRankBit(3), 2u);
  EXPECT_EQ(TopRankBit(Ranks("T5")), 1u << 10);
  EXPECT_THROW(TopRankBit(0x8000), RangeError);
}

// StrToCard reads the suit first, as a letter in either case or as its number, so "3A" is the
// spade ace. The rank must be upper case, further characters are ignored, and unreadable text
// gives 0. CardToStr writes the rank first, so its text does not read back; CardToSuitFirstStr is
// the form that does.
TEST(CardsTest, CardTexts) {
  struct Case {
    const char* text;
    CardCode card;
  };
  const Case cases[] = {
      {"SA", 16387}, {"sA", 16387}, {"3A", 16387}, {"SAX", 16387}, {"Sa", 0}, {"D2", 5},  {"HT", 1026},
      {"C1", 0},     {"NA", 0},     {"S", 0},      {"", 0},        {"XA", 0}, {"C9", 512},
      {"H\xE2", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(StrToCard(c.text), c.card) << c.text;

  EXPECT_EQ(CardToStr(16387), "AS");
  EXPECT_EQ(CardToStr(1026), "TH");
  EXPECT_EQ(CardToStr(4), "2C");
  EXPECT_EQ(CardToStr(0), "");
  EXPECT_EQ(CardToStr(1), "");
  EXPECT_THROW(CardToStr(2), RangeError);
  EXPECT_THROW(CardToStr(3), RangeError);
  EXPECT_EQ(CardToSuitFirstStr(1026), "HT");
  EXPECT_EQ(CardToSuitFirstStr(MakeCard(diamond, 12)), "DQ");
  EXPECT_THROW(CardToSuitFirstStr(0), RangeError);

  // every card reads back from its suit-first text
  for (int suit = club; suit <= spade; ++suit)
    for (int rank = 2; rank <= 14; ++rank) {
      CardCode card = MakeCard(TSuit(suit), rank);
      EXPECT_EQ(StrToCard(CardToSuitFirstStr(card)), card);
    }
}

// Numbers and letters meet in the same bit: "10" and "T" both give 1 << 10. "-" gives bit 0, and
// "X" in either case gives 512, the bit of the nine. Text that is no number or rank throws a
// different exception from a number out of range.
TEST(CardsTest, RankBitOfText) {
  EXPECT_EQ(RankBitOfText("10"), 1024u);
  EXPECT_EQ(RankBitOfText("T"), 1024u);
  EXPECT_EQ(RankBitOfText("A"), 16384u);
  EXPECT_EQ(RankBitOfText("2"), 4u);
  EXPECT_EQ(RankBitOfText("-"), 1u);
  EXPECT_EQ(RankBitOfText("X"), 512u);
  EXPECT_EQ(RankBitOfText("x"), 512u);
  EXPECT_THROW(RankBitOfText(""), std::invalid_argument);
  EXPECT_THROW(RankBitOfText("+"), std::invalid_argument);
  EXPECT_THROW(RankBitOfText("40"), RangeError);  // no rank, and no shift past the mask
}

// Ranks come out from the ace down whatever order they were set in, and marker bits write nothing.
TEST(CardsTest, SuitHoldingToStr) {
  EXPECT_EQ(SuitHoldingToStr(FullSuitMask), "AKQJT98765432");
  EXPECT_EQ(SuitHoldingToStr(Ranks("5TKA")), "AKT5");
  EXPECT_EQ(SuitHoldingToStr(VoidBit), "");
  EXPECT_EQ(SuitHoldingToStr(SmallCardBit | Ranks("Q")), "Q");
  EXPECT_EQ(SuitHoldingToStr(0), "");
}

TEST(CardsTest, DealToPbn) {
  // Each hand is followed by a blank, which a full deal loses at its end.
  EXPECT_EQ(DealToPbn(North, DealHoldings{}), "N:... ... ... ... ");

  DealHoldings deal{};
  deal[East] = {Ranks("432"), Ranks("765"), Ranks("T98"), Ranks("AKQJ")};
  deal[South] = {Ranks("AKQJ"), Ranks("432"), Ranks("765"), Ranks("T98")};
  deal[West] = {Ranks("T98"), Ranks("AKQJ"), Ranks("432"), Ranks("765")};
  deal[North] = {Ranks("765"), Ranks("T98"), Ranks("AKQJ"), Ranks("432")};
  std::string text = DealToPbn(East, deal);
  EXPECT_EQ(text, "E:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765");
  // 2 for the seat, 52 cards, 12 dots and 3 blanks between the hands make 69.
  EXPECT_EQ(text.size(), 69u);

  deal[North][club] = Ranks("43");  // one card short keeps the trailing blank
  EXPECT_EQ(DealToPbn(South, deal), "S:T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.43 AKQJ.T98.765.432 ");
  EXPECT_THROW(DealToPbn(THand(4), deal), RangeError);
}

TEST(CardsTest, PbnDealRoundTrip) {
  DealHoldings full = FullDeal();
  ASSERT_EQ(CardCount(full), 52);
  EXPECT_EQ(DealToPbn(North, full), "N:KJ83.A72.Q5.KT64 Q9.KQT93.A8742.5 AT762.J4.KJ3.A83 54.865.T96.QJ972");
  // North holds 12 cards, East 10, South 13 and West 4, so 39 in all: the reader must accept hands
  // that are not full.
  DealHoldings voids{};  // voids, long suits and missing cards
  voids[North] = {0, 0, FullSuitMask & ~Ranks("2"), 0};
  voids[East] = {Ranks("AKQJT98"), 0, 0, Ranks("765")};
  voids[South] = {0, Ranks("AKQJT98765432"), 0, 0};
  voids[West] = {0, 0, Ranks("2"), Ranks("T98")};
  for (const DealHoldings& deal : {full, voids, DealHoldings{}})
    for (THand first : {North, East, South, West}) {
      std::string text = DealToPbn(first, deal);
      // A seat no deal has, so the comparison below fails if the reader leaves it unset.
      THand readFirst = THand(-1);
      DealHoldings read{};
      ASSERT_TRUE(PbnToDeal(text, readFirst, read)) << text;
      EXPECT_EQ(readFirst, first) << text;
      EXPECT_EQ(read, deal) << text;
    }
}

// Hands go clockwise from the seat named, so "w:" puts the third hand, 234.567.89T.JQKA, with
// East. A hand written "-" leaves its four holdings empty.
TEST(CardsTest, PbnDealReadsWhatFilesWrite) {
  THand first;
  DealHoldings deal;
  // an unknown hand, lower case, ranks out of order, surrounding blanks
  ASSERT_TRUE(PbnToDeal("  w:akqj.t98.765.432 - 234.567.89T.JQKA -\r\n", first, deal));
  EXPECT_EQ(first, West);
  EXPECT_EQ(deal[West][spade], Ranks("AKQJ"));
  EXPECT_EQ(deal[West][club], Ranks("432"));
  EXPECT_EQ(deal[North], (std::array<RankMask, 4>{}));
  EXPECT_EQ(deal[East][spade], Ranks("432"));
  EXPECT_EQ(deal[East][club], Ranks("AKQJ"));
  EXPECT_EQ(deal[South], (std::array<RankMask, 4>{}));

  // The same deal is used again, so the cards of the first text must be cleared.
  ASSERT_TRUE(PbnToDeal("N:- - - -", first, deal));
  EXPECT_EQ(deal, DealHoldings{});
}

TEST(CardsTest, PbnDealRejectsMalformedText) {
  // Several rows still add up to 52 characters of cards, such as the one with AAKQJ and a final
  // 76, so a reader that only counted the total would let them pass.
  const char* bad[] = {
      "",
      "N",
      "N:",
      "?",
      "X:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765",
      "N;AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765",
      "N: AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765",
      "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98",                     // three hands
      "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765 -",  // five hands
      "N:AKQJ.T98.765 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765",        // three suits
      "N:AKQJ.T98.765.432. T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765",   // five suits
      "N:AKQJ.T98.765.4Z2 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765",    // no rank
      "N:AKQJ.T98.765.1032 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765",   // "10" is no rank
      "N:AKQJ.T98.765.x32 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765",    // nor a small card
      "N:AAKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.76",    // a card twice in a suit
      "N:AKQJ.T98.765.432 AKQJ.765.432.T98 - -",                                  // a card in two hands
      "N:AKQJT.T98.765.432 98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765",    // fourteen cards
      "N:-- - - -",
  };
  for (const char* text : bad) {
    THand first = West;
    DealHoldings deal;
    // Dirty values on purpose: a failed read must reset the seat to North and empty the deal, even
    // when the fault lies in the last hand.
    deal[0][0] = 99;
    EXPECT_FALSE(PbnToDeal(text, first, deal)) << text;
    EXPECT_EQ(first, North) << text;
    EXPECT_EQ(deal, DealHoldings{}) << text;
  }
}

}  // namespace
