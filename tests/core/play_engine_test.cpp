#include "core/play_engine.h"

#include <gtest/gtest.h>

#include <utility>

#include "core/range_error.h"
#include "play_fixture.h"

namespace {

using PlayEngineTest = PlayTable;

// Three cards each, hearts trump, South declares and West leads:
// trick 1 North wins with SA, trick 2 East with DA, trick 3 North ruffs East's C2 lead.
constexpr const char* ThreeTricks = "N:A.2.2. 3..A.2 4..3.3 K..4.4";
constexpr const char* PlayedThreeTricks[] = {"SK", "SA", "S3", "S4", "D2", "DA", "D3", "D4", "C2", "C3", "C4", "H2"};

TEST_F(PlayEngineTest, OneTrickFindsItsWinner) {
  struct Case {
    const char* what;
    const char* contract;
    THand declarer;
    const char* cards[4];  // West leads, then North, East, South
    THand winner;
    int declarerTricks;
  };
  const Case cases[] = {
      {"a ruff wins, for the declaring side", "4S", East, {"HK", "HA", "S2", "H3"}, East, 1},
      {"a ruff wins, for the defence", "4S", North, {"HK", "HA", "S2", "H3"}, East, 0},
      {"an overruff", "4S", South, {"H5", "S2", "S3", "H6"}, East, 0},
      {"a higher discard does not win", "4S", South, {"H5", "DA", "H4", "H3"}, West, 0},
      {"lower cards of the suit led do not win", "3N", East, {"HQ", "H2", "H3", "H4"}, West, 1},
      {"a higher card of the suit led wins", "3N", North, {"H5", "H9", "H2", "HT"}, South, 1},
      {"in no trump only the suit led wins", "3N", West, {"C5", "SA", "HA", "C6"}, South, 0},
  };
  for (const Case& c : cases) {
    ResetAll();
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 4; ++i) {
      const CardCode card = StrToCard(c.cards[i]);
      Seats[(West + i) % 4]->Suits[SuitOfCard(card)].Holding |= RankMask(card) & ~3u;
    }
    Contract(c.contract, c.declarer);
    SeatToPlay = West;
    Play({c.cards[0]});
    EXPECT_EQ(SeatToPlay, North);
    EXPECT_EQ(TrickLeader, West);
    EXPECT_EQ(SuitLed, SuitOfCard(StrToCard(c.cards[0])));
    Play({c.cards[1], c.cards[2], c.cards[3]});
    EXPECT_EQ(TrickWinner, c.winner);
    EXPECT_EQ(TrickLeader, c.winner);
    EXPECT_EQ(SeatToPlay, c.winner);
    EXPECT_EQ(LastToPlay, South);
    EXPECT_EQ(DeclarerTricks, c.declarerTricks);
    EXPECT_EQ(CardsPlayed, 4);
    EXPECT_EQ(TricksDone, 1);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(rec.PlayedCards[i].Card, StrToCard(c.cards[i]));
      EXPECT_EQ(rec.PlayedCards[i].Seat, (West + i) % 4);
      EXPECT_EQ(Seats[(West + i) % 4]->Suits[SuitOfCard(StrToCard(c.cards[i]))].Holding, 0u);
    }
  }
}

TEST_F(PlayEngineTest, ACardTheSeatDoesNotHoldIsRefused) {
  Deal(ThreeTricks);
  Contract("2H", South);
  SeatToPlay = West;
  const CardCode notCards[] = {StrToCard("SA"),  // North's
                               0, MakeCard(spade, 13) | MakeCard(spade, 12), (1 << 15) | spade, -1};
  for (CardCode card : notCards) {
    SelectedCard = card;
    EXPECT_FALSE(PlayOneCard(rec)) << card;
  }
  EXPECT_EQ(CardsPlayed, 0);
  EXPECT_EQ(SeatToPlay, West);
  EXPECT_EQ(WinningCard, 0);
  EXPECT_EQ(rec.PlayedCards[0].Card, 0);
  for (int seat = North; seat <= West; ++seat)
    for (int suit = club; suit <= spade; ++suit) {
      EXPECT_EQ(Seats[seat]->Suits[suit].Holding, rec.CardMasks[seat][suit]);
      EXPECT_EQ(Seats[seat]->Suits[suit].Length, Seats[seat]->Suits[suit].CardCount());
    }
}

TEST_F(PlayEngineTest, TheLastCardRecordsTheWinnerOfTheLastTrick) {
  Deal("N:2... A... ...3 3...");  // North S2, East SA, South C3, West S3
  Contract("3N", West);
  CardsPlayed = 48;
  TricksDone = 12;
  SeatToPlay = North;
  Play({"S2", "SA", "C3", "S3"});
  EXPECT_EQ(CardsPlayed, 52);
  EXPECT_EQ(TricksDone, 13);
  EXPECT_EQ(rec.PlayedCards[51].Card, StrToCard("S3"));
  EXPECT_EQ(rec.PlayedCards[52].Seat, East);
  EXPECT_EQ(SeatToPlay, East);
  EXPECT_EQ(DeclarerTricks, 1);
  SelectedCard = StrToCard("SA");  // every hand is empty now
  EXPECT_FALSE(PlayOneCard(rec));
  CardsPlayed = 53;
  EXPECT_THROW((void)PlayOneCard(rec), RangeError);
}

TEST_F(PlayEngineTest, UndoTakesBackTheTrickInProgressOrThePreviousTrick) {
  Deal(ThreeTricks);
  Contract("2H", South);
  SeatToPlay = West;
  std::vector<std::string> cards(std::begin(PlayedThreeTricks), std::begin(PlayedThreeTricks) + 10);
  Play(cards);
  ASSERT_EQ(DeclarerTricks, 1);
  ASSERT_EQ(TrickPosition, 3);
  std::vector<std::pair<THand, CardCode>> restored;
  const CardControlRestorer restore = [&](THand seat, CardCode card) { restored.push_back({seat, card}); };
  Seats[South]->PlayedPanel = 2;

  UndoLastCard(rec, restore);  // inside trick 3: its two cards only
  EXPECT_EQ(restored, (std::vector<std::pair<THand, CardCode>>{{South, StrToCard("C3")}, {East, StrToCard("C2")}}));
  EXPECT_EQ(Seats[South]->PlayedPanel, 0);
  EXPECT_EQ(CardsPlayed, 8);
  EXPECT_EQ(TricksDone, 2);
  EXPECT_EQ(SeatToPlay, East);
  EXPECT_EQ(TrickLeader, East);
  EXPECT_EQ(TrickPosition, 1);
  EXPECT_EQ(CurrentSeat, Seats[East].get());
  EXPECT_EQ(DeclarerTricks, 1);
  EXPECT_EQ(Seats[East]->Suits[club].Holding, rec.CardMasks[East][club]);
  EXPECT_EQ(Seats[South]->Suits[club].Length, 1);

  UndoLastCard(rec);  // at a trick start: the whole of trick 2, won by the defence
  EXPECT_EQ(CardsPlayed, 4);
  EXPECT_EQ(SeatToPlay, North);
  EXPECT_EQ(DeclarerTricks, 1);
  EXPECT_EQ(restored.size(), 2u);  // no restorer this time

  RecordedPlayEnd = 7;
  UndoLastCard(rec);  // trick 1, won by North for the declaring side
  EXPECT_EQ(CardsPlayed, 0);
  EXPECT_EQ(SeatToPlay, West);
  EXPECT_EQ(DeclarerTricks, 0);
  EXPECT_EQ(RecordedPlayEnd, -1);
  for (int seat = North; seat <= West; ++seat)
    for (int suit = club; suit <= spade; ++suit) {
      EXPECT_EQ(Seats[seat]->Suits[suit].Holding, rec.CardMasks[seat][suit]);
      EXPECT_EQ(Seats[seat]->Suits[suit].Length, Seats[seat]->Suits[suit].CardCount());
    }
  EXPECT_THROW(UndoLastCard(rec), RangeError);
}

TEST_F(PlayEngineTest, RecordedCardOfTheSeatToPlay) {
  struct Case {
    const char* entry;
    CardCode card;
  };
  const Case cases[] = {{"SA", StrToCard("SA")}, {"H7 ", StrToCard("H7")}, {"-", 0}, {"*", 0}, {"", 0}, {"-S", 0}, {"ZZ", 0}};
  SeatToPlay = East;
  TricksDone = 5;
  for (const Case& c : cases) {
    rec.PlayGrid[5][East] = c.entry;
    EXPECT_EQ(RecordedCardToPlay(rec), c.card) << c.entry;
  }
  rec.PlayGrid[5][East] = "SA";
  TricksDone = 13;
  EXPECT_EQ(RecordedCardToPlay(rec), 0);
}

TEST_F(PlayEngineTest, ReplayPlaysTheRecordedPlayInPlayingOrder) {
  struct Case {
    const char* what;
    const char* play;
    int cards;  // replayed
    int declarerTricks;
  };
  const Case cases[] = {
      {"the whole play", "W,SK,SA,S3,S4,D4,D2,DA,D3,C4,H2,C2,C3", 12, 2},
      {"a gap ends it", "W,SK,SA,S3,S4,D4,D2,-,D3", 5, 1},
      {"the end mark ends it", "W,SK,SA,S3,S4,*", 4, 1},
      {"a card the seat does not hold ends it", "W,SK,SA,SQ,S4", 2, 0},
      {"no recorded play", "", 0, 0},
  };
  for (const Case& c : cases) {
    ResetAll();
    SCOPED_TRACE(c.what);
    Deal(ThreeTricks);
    Contract("2H", South);
    rec.Play = c.play;
    rec.FillPlayGrid();
    for (TPlayedCard& p : rec.PlayedCards) p.Card = StrToCard("SA");  // left from another hand
    DeclarerTricks = 5;
    SeatToPlay = West;
    ReplayRecordedPlay(rec);
    EXPECT_EQ(CardsPlayed, c.cards);
    EXPECT_EQ(TricksDone, c.cards / 4);
    EXPECT_EQ(DeclarerTricks, c.declarerTricks);
    for (int i = 0; i < c.cards; ++i) EXPECT_EQ(rec.PlayedCards[i].Card, StrToCard(PlayedThreeTricks[i])) << i;
    for (int i = c.cards; i <= 52; ++i) EXPECT_EQ(rec.PlayedCards[i].Card, 0) << i;
  }
}

TEST_F(PlayEngineTest, ReplayOfARealPlayCountsTheDeclarersTricks) {
  // The solver's regression deal 2 of list10.txt, 3NT by North, with its 52 cards in playing order
  // and here as a Play tag, trick by trick from the opening leader East.
  const std::string inOrder =
      "SQD2S8SAHKHTH3H2HQS2H4H6H8D6HJHAS7SKS4C4D8C2DKD4H9C5S6S3H7C7C3S5H5CTD9STD3DQDAC8S9SJC9DTCQD5CAC6DJCKCJD7";
  Deal("E:QJT5432.T.6.QJ82 .J97543.K7532.94 87.A62.QJT4.AT75 AK96.KQ8.A98.K63");
  Contract("3N", North);
  rec.Play =
      "E,SQ,D2,S8,SA,HT,H3,H2,HK,S2,H4,H6,HQ,D6,HJ,HA,H8,S4,C4,S7,SK,C2,DK,D4,D8,S3,H9,C5,S6,S5,H7,C7,C3,ST,"
      "H5,CT,D9,C8,D3,DQ,DA,SJ,C9,DT,S9,CQ,D5,CA,C6,CJ,D7,DJ,CK";
  rec.FillPlayGrid();
  ReplayRecordedPlay(rec);
  ASSERT_EQ(CardsPlayed, 52);
  for (int i = 0; i < 52; ++i) EXPECT_EQ(CardToSuitFirstStr(rec.PlayedCards[i].Card), inOrder.substr(2 * i, 2)) << i;
  EXPECT_EQ(rec.PlayedCards[0].Seat, East);
  EXPECT_EQ(rec.PlayedCards[52].Seat, West);
  EXPECT_EQ(DeclarerTricks, 9);  // what the solver's trace ends with
  for (int seat = North; seat <= West; ++seat) EXPECT_EQ(Seats[seat]->TotalCards(), 0);
}

}  // namespace
