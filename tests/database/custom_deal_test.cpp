/*
 * Exercises dealing a bridge deal by hand: placing, taking back, dropping, moving, swapping,
 * typing and clearing cards. Cards go in through DealCard, mostly by way of Place, and come out as
 * text through Hand, so a test compares strings such as "AK.x.v.2". The holdings live in the
 * global Seats and the buttons in the deal's Deck; ExpectInvariants checks that the two still
 * agree. The fixture records tones, redraws, flags and messages instead of showing them. Tables of
 * cases call Clear before each row because both stores carry over from one row to the next. The
 * key-mapping tests need no deal at all.
 */
#include "database/custom_dealer/custom_deal.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/cards.h"
#include "core/hand_seats.h"
#include "core/platform.h"
#include "message_recorder.h"

namespace {

const std::string HandFullText = "You must delete some cards from this hand before adding another";
const std::string DealingProblem = "Dealing problem!";
const std::string AlreadyDealt = "This card has already been dealt!";

// A character's position in RankChars is its rank, so 'T' gives 10 and 'A' gives 14; 'x' and 'v'
// give SmallRank and VoidRank. The search is case-sensitive, so callers must pass the exact
// character.
int RankOf(char c) { return (int)RankChars.find(c); }

// Sets one bit per rank, numbered by the rank itself: "AK" gives bits 14 and 13, which is 0x6000.
// Repeating a character changes nothing.
RankMask Ranks(const std::string& text) {
  RankMask mask = 0;
  for (char c : text) mask |= RankMask(1) << RankOf(c);
  return mask;
}

// Returns a reference into the global Seats, so a test can also write through it, as the reset
// test does with SavedHolding.
TSuitData& SuitOf(int hand, int suit) { return Seats[hand]->Suits[suit]; }

// Everything the operations promise to keep, whatever ran before.
void ExpectInvariants(const TCustomDeal& deal) {
  for (int suit = club; suit <= spade; ++suit) {
    SCOPED_TRACE("suit " + std::to_string(suit));
    // Small cards are counted over all four hands, named ones from 2 to 9 together with
    // placeholders. A suit has only eight of them, so a higher total would mean that a placeholder
    // stands for a card that does not exist.
    int small = 0;
    for (int hand = North; hand <= West; ++hand) small += SuitOf(hand, suit).SmallCardCount();
    EXPECT_LE(small, SmallCardsPerSuit);
    EXPECT_EQ(deal.Deck[suit][SmallRank].Taken, small == SmallCardsPerSuit);
    EXPECT_EQ(deal.Deck[suit][SmallRank].Enabled, small < SmallCardsPerSuit);
    // Several hands can be void in the same suit, so this button stays available whatever has been
    // placed.
    EXPECT_FALSE(deal.Deck[suit][VoidRank].Taken);
    for (int rank = 2; rank <= 14; ++rank) {
      int holders = 0, holder = NoHolder;
      for (int hand = North; hand <= West; ++hand)
        if (SuitOf(hand, suit).HasCard(rank)) ++holders, holder = hand;
      // A card in two hands stops the check at once, since the comparisons below need a single
      // holder. ASSERT leaves only this function, not the test that called it.
      ASSERT_LE(holders, 1) << "rank " << rank;
      const TDeckCard& button = deal.Deck[suit][rank];
      // When the eight small cards of a suit are out, a small card nobody holds must be hidden
      // behind a placeholder, so its button goes too. With "xxx65432" in one hand, 3 + 5 = 8, and
      // the 7, 8 and 9 leave the deck although no hand shows them.
      const bool outForSmall = holders == 0 && rank <= 9 && small == SmallCardsPerSuit;
      EXPECT_EQ(button.Taken, holders == 1 || outForSmall) << "rank " << rank;
      EXPECT_EQ(button.Enabled, !button.Taken) << "rank " << rank;
      // DealtTo is compared only for a card that a hand really holds; a small card that is out
      // because of placeholders has no holder to compare.
      if (holders == 1) {
        EXPECT_EQ(button.DealtTo, holder) << "rank " << rank;
      }
    }
  }
  for (int hand = North; hand <= West; ++hand) {
    SCOPED_TRACE("hand " + std::to_string(hand));
    const TSeat& seat = *Seats[hand];
    EXPECT_LE(seat.VoidSuits(), 2);
    for (const TSuitData& s : seat.Suits) {
      // Length covers the named cards only; placeholders are counted apart in SmallCount. Changing
      // Holding without Length breaks this.
      EXPECT_EQ(s.Length, std::popcount(s.Holding));
      EXPECT_GE(s.SmallCount, 0);
      // A void mark and cards exclude each other. As neither count can be negative, a sum of 0
      // means both are 0.
      if (s.Void) {
        EXPECT_EQ(s.Length + s.SmallCount, 0);
      }
    }
    // Each card, each placeholder and each void mark takes one slot, so 14 cards and two voids use
    // up all sixteen.
    const size_t slots = deal.HandSlotsOf(hand, spade).size();
    EXPECT_EQ(slots, size_t(seat.TotalCards() + seat.VoidSuits()));
    EXPECT_LE(slots, size_t(HandSlots));
  }
}

// Catches what the deal would sound or show. The recorders pile up during a test, so a test that
// cares about one step clears them just before it.
class CustomDeal : public ::testing::Test {
 protected:
  CustomDeal() {
    SetBeepHandler([this](int hz, int ms) { tones.emplace_back(hz, ms); });
    deal.View.DrawHand = [this](int hand) { drawn.push_back(hand); };
    deal.View.ShowSaveAble = [this](bool on) { saveAble = on; };
    deal.View.EnablePaste = [this](bool on) { pasteEnabled = on; };
  }

  // Places cards written spades first with dots between suits ("AKx..v.2"; "v" a void mark),
  // the void marks first.
  void Place(int hand, const std::string& text) {
    // Void marks need a pass of their own because a hand of fourteen cards refuses them:
    // "AKQJT98765432.A.v.v" can be built only with the two marks in place first. Both passes count
    // the dots, so the suit stays right.
    for (bool voids : {true, false}) {
      int suit = spade;
      for (char c : text) {
        if (c == '.') {
          --suit;
        } else if ((c == 'v') == voids) {
          // Goes through the real DealCard, so setting up has its effects too: the log grows, and
          // a thirteenth card sounds the tone unless Quiet is set. A refused card ends Place, not
          // the test.
          ASSERT_TRUE(deal.DealCard(hand, suit, RankOf(c))) << hand << " " << suit << c;
        }
      }
    }
  }
  // The holdings of a hand in the same form, placeholders after the cards.
  static std::string Hand(int hand) {
    // Always has three dots, so an empty hand reads "..." and two empty hands joined read
    // "......".
    std::string text;
    for (int suit = spade; suit >= club; --suit) {
      const TSuitData& s = SuitOf(hand, suit);
      if (s.Void) text += 'v';
      for (int rank = 14; rank >= 2; --rank)
        if (s.HasCard(rank)) text += RankChars[rank];
      text += std::string(s.SmallCount, 'x');
      if (suit > club) text += '.';
    }
    return text;
  }
  // Looks at the button, not at the hands: a small card hidden behind a placeholder counts as gone
  // even though no hand holds it.
  bool InDeck(int suit, char rank) const { return !deal.Deck[suit][RankOf(rank)].Taken; }

  TCustomDeal deal;
  MessageRecorder messages;
  std::vector<std::pair<int, int>> tones;
  std::vector<int> drawn;
  // The starting values are the opposite of what a full deal should report, so a callback that
  // fails to come shows up.
  bool saveAble = false, pasteEnabled = true;
};

TEST_F(CustomDeal, ThirteenthCardMovesToTheNextHandWithTheToneAndTheFourthHandMakesTheDealSaveable) {
  deal.SetCurrHand(North);
  // Clicks in deck order: each hand takes a suit, clubs first, so the suit changes at every hand.
  for (int suit = club; suit <= spade; ++suit) {
    const int hand = deal.CurrHand;
    for (int rank = 2; rank <= 14; ++rank) {
      // Checked before every card, so the flag can come on only with the fifty-second.
      EXPECT_FALSE(saveAble);
      deal.DealCard(deal.CurrHand, suit, rank);
      // Placing a card makes its suit the current one. The ace is left out because it completes
      // the hand, and the suit then goes back to spades for the next hand.
      if (rank < 14) {
        EXPECT_EQ(deal.CurrSuit, suit);
      }
    }
    // Holds for the last hand as well: after West the turn goes round to North.
    EXPECT_EQ(deal.CurrHand, NextSeat(hand));
    EXPECT_EQ(deal.CurrSuit, spade);
    EXPECT_EQ(tones.size(), size_t(suit + 1));
  }
  EXPECT_EQ(Hand(North), "...AKQJT98765432");
  EXPECT_EQ(Hand(West), "AKQJT98765432...");
  EXPECT_TRUE(saveAble);
  EXPECT_TRUE(deal.AllHandsComplete());
  EXPECT_EQ(tones, (std::vector<std::pair<int, int>>(4, {275, 120})));
  EXPECT_FALSE(pasteEnabled);
  EXPECT_TRUE(messages.shown.empty());
  ExpectInvariants(deal);
}

TEST_F(CustomDeal, RefusedPlacementsShowTheirMessageAndChangeNothing) {
  // The limit depends on the void marks. Fourteen cards without a void refuse a fifteenth;
  // fourteen with one void accept it, which makes 15 + 1 = 16 slots; fourteen with two voids
  // already fill the sixteen and refuse.
  const struct {
    const char* name;
    std::string north;  // placed first, spades first
    std::string east;
    int suit;
    char rank;
    std::string message;  // empty: accepted
  } cases[] = {
      {"a fourteenth card", "AKQJT98765432...", "", heart, 'A', ""},
      {"a fifteenth card", "AKQJT98765432.A..", "", heart, 'K', HandFullText},
      {"a placeholder to a hand of fourteen", "AKQJT98765432.A..", "", heart, 'x', HandFullText},
      {"a void mark to a hand of fourteen", "AKQJT98765432.A..", "", club, 'v', HandFullText},
      {"a card to a hand whose sixteen slots are used", "AKQJT98765432.A.v.v", "", heart, 'K', HandFullText},
      {"a card to fourteen cards and one void", "AKQJT98765432.A.v.", "", heart, 'K', ""},
      {"a third void mark", "A.K.v.v", "", spade, 'v', DealingProblem},
      {"a void mark on a suit already void, two marked", "A.K.v.v", "", club, 'v', DealingProblem},
      {"a card another hand holds", "", "A...", spade, 'A', AlreadyDealt},
      {"a card the hand holds", "A...", "", spade, 'A', AlreadyDealt},
      {"a free two once eight small cards are out", "", "xxx65432...", spade, '7', AlreadyDealt},
      {"a placeholder once eight small cards are out", "", "xxx65432...", spade, 'x', AlreadyDealt},
      {"a ten while eight small cards are out", "", "xxx65432...", spade, 'T', ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    deal.Clear();
    deal.Quiet = true;  // no tone at thirteen while setting up
    Place(North, c.north);
    Place(East, c.east);
    deal.Quiet = false;
    // Taken after setting up and before the tried card, so the comparisons below see only what
    // that one card did.
    const std::string north = Hand(North), east = Hand(East);
    const auto deck = deal.Deck;
    const int undoCount = deal.UndoCount;
    messages.shown.clear();
    const bool placed = deal.DealCard(North, c.suit, RankOf(c.rank));
    // The return value must agree with the message: true exactly when none is expected.
    EXPECT_EQ(placed, c.message.empty());
    if (c.message.empty()) {
      EXPECT_TRUE(messages.shown.empty());
    } else {
      EXPECT_EQ(messages.shown, std::vector<std::string>{c.message});
      EXPECT_EQ(Hand(North), north);
      EXPECT_EQ(Hand(East), east);
      EXPECT_EQ(deal.UndoCount, undoCount);
      for (int suit = club; suit <= spade; ++suit)
        for (int rank = 0; rank <= 14; ++rank) EXPECT_EQ(deal.Deck[suit][rank].Taken, deck[suit][rank].Taken);
      // the same refusal while pasting is silent
      messages.shown.clear();
      // The same card can be tried again because the first refusal left everything as it was.
      deal.Quiet = true;
      EXPECT_FALSE(deal.DealCard(North, c.suit, RankOf(c.rank)));
      EXPECT_TRUE(messages.shown.empty());
    }
    ExpectInvariants(deal);
  }
}

TEST_F(CustomDeal, AVoidMarkReturnsTheSuitAndACardClearsTheMark) {
  Place(North, "AKxx.Q..");
  Place(East, "2...");
  // The mark sends back the ace, the king and both placeholders in one step, while East's two, a
  // card of the same suit, must stay out of the deck.
  Place(North, "v...");
  EXPECT_EQ(Hand(North), "v.Q..");
  EXPECT_TRUE(InDeck(spade, 'A') && InDeck(spade, 'K') && InDeck(spade, 'x'));
  EXPECT_FALSE(InDeck(spade, '2'));
  EXPECT_TRUE(deal.ShowVoidMarks);
  ExpectInvariants(deal);

  // A placeholder clears the mark just as a named card does; the jack below shows the second case.
  Place(North, "x...");
  EXPECT_EQ(Hand(North), "x.Q..");
  Place(North, "v...");
  Place(North, "J...");
  EXPECT_EQ(Hand(North), "J.Q..");
  ExpectInvariants(deal);
}

TEST_F(CustomDeal, EightSmallCardsTakeTheFreeSmallOnesOutOfTheDeckAndReturningOneBringsThemBack) {
  const auto freeSmallInDeck = [this](int suit) {
    std::string free;
    for (char c : std::string("x23456789"))
      if (InDeck(suit, c)) free += c;
    return free;
  };
  // "xxx2" is four small cards and "xx3" three, so seven are out: only the held 2 and 3 are
  // missing from the deck, and one more placeholder would still fit.
  Place(North, "...xxx2");
  Place(South, "...xx3");
  EXPECT_EQ(freeSmallInDeck(club), "x456789");
  Place(West, "...T");  // a ten is no small card
  Place(East, "...4");  // the eighth
  EXPECT_EQ(freeSmallInDeck(club), "");
  // Ranks above nine are not affected by the limit, and the next line shows that each suit is
  // counted on its own.
  EXPECT_TRUE(InDeck(club, 'J'));
  EXPECT_TRUE(InDeck(diamond, 'x'));
  ExpectInvariants(deal);

  // Brings the count from eight to seven, so the 5 to 9 and the placeholder, which nobody
  // returned, come back along with the 4.
  deal.UnDealCard(East, club, RankOf('4'));
  EXPECT_EQ(freeSmallInDeck(club), "x456789");
  ExpectInvariants(deal);

  // a void mark that takes placeholders away gives the free small cards back as well
  Place(West, "...x");
  EXPECT_EQ(freeSmallInDeck(club), "");
  Place(West, "...v");
  EXPECT_EQ(Hand(West), "...v");
  EXPECT_EQ(freeSmallInDeck(club), "x456789");
  ExpectInvariants(deal);
}

TEST_F(CustomDeal, TakeBackFollowsTheDeckButtonsHolder) {
  deal.Undo();  // nothing to take back
  EXPECT_EQ(tones, (std::vector<std::pair<int, int>>{{0, 0}}));
  tones.clear();

  Place(North, "A...");
  Place(South, "x...");
  Place(East, "x...");
  // All placeholders of a suit share one button, which remembers only the latest hand to take one.
  // East's can therefore be taken back, but South's earlier one cannot.
  EXPECT_EQ(deal.Deck[spade][SmallRank].DealtTo, East);  // kept while "x" stays in the deck
  deal.Undo();
  EXPECT_EQ(Hand(East), "...");
  EXPECT_EQ(Hand(South), "x...");
  EXPECT_TRUE(tones.empty());
  deal.Undo();  // South's placeholder: the button no longer names a holder
  EXPECT_EQ(Hand(South), "x...");
  // The entry for North's ace was still in the log. A take-back that fails empties the log instead
  // of stepping over the entry it cannot undo.
  EXPECT_EQ(deal.UndoCount, 0);
  EXPECT_EQ(tones, (std::vector<std::pair<int, int>>{{0, 0}}));

  tones.clear();
  Place(West, "K...");
  Place(North, ".v..");
  deal.Undo();  // a void mark's button always stays in the deck
  // The entry for West's king goes with the failed one, so the king stays in West's hand.
  EXPECT_EQ(deal.UndoCount, 0);
  EXPECT_EQ(Hand(North), "A.v..");
  EXPECT_EQ(tones, (std::vector<std::pair<int, int>>{{0, 0}}));

  // Placements after the log was emptied are recorded as usual, and only the new queen is taken
  // back.
  Place(West, "Q...");
  deal.Undo();
  EXPECT_EQ(Hand(West), "K...");
  EXPECT_TRUE(InDeck(spade, 'Q'));
  ExpectInvariants(deal);
}

TEST_F(CustomDeal, TheTakeBackLogKeepsTheLatestFiftyTwoPlacements) {
  deal.Quiet = true;
  std::vector<std::pair<int, int>> order;  // suit, rank as placed
  for (int hand = North; hand <= West; ++hand)
    for (int rank = 2; rank <= 14; ++rank) {
      // Suits count down as hands count up: North (0) gets suit 3, spades, and West (3) suit 0,
      // clubs. All 52 cards are placed, which fills the log exactly.
      order.emplace_back(3 - hand, rank);
      deal.DealCard(hand, 3 - hand, rank);
    }
  EXPECT_EQ(deal.UndoCount, UndoLogSize);
  deal.DealCard(North, heart, VoidRank);  // North holds no heart: a 53rd entry
  EXPECT_EQ(deal.UndoCount, UndoLogSize);
  // An entry packs rank and suit into one number, rank * 4 + suit; suits run from 0 to 3, so the
  // ace of clubs is 14 * 4 + 0 = 56. The newest entry stands at the end of the full log.
  EXPECT_EQ(deal.UndoLog.back(), VoidRank * 4 + heart);
  // Afterwards the void mark must not stand in the way in the log: the next Undo has to reach
  // West's ace of clubs, the last card placed.
  deal.UnDealCard(North, heart, VoidRank);  // a click on the void mark returns it
  deal.Undo();
  const auto [suit, rank] = order.back();
  EXPECT_FALSE(SuitOf(West, suit).HasCard(rank));
  EXPECT_TRUE(deal.Deck[suit][rank].DealtTo == NoHolder && !deal.Deck[suit][rank].Taken);
  // Each Undo takes one card: 13, 12, then 11.
  EXPECT_EQ(Seats[West]->TotalCards(), 12);
  deal.Undo();
  EXPECT_EQ(Seats[West]->TotalCards(), 11);
  ExpectInvariants(deal);
}

TEST_F(CustomDeal, DropTargetHandByTheFirstRectangleThatMatches) {
  // EastLeft counts from MiddleLeft, not from the window's edge: the line between West and East
  // lies at 100 + 300 = 400, so 399 is West and 400 is East. The outer limits belong to the table:
  // 100, 500 and 700 are inside, while 99, 501 and 701 are outside.
  const TDropAreas areas{.MiddleLeft = 100, .BottomTop = 500, .RightLeft = 700, .WestTop = 150, .SouthTop = 350,
                         .EastLeft = 300};
  const struct {
    int left, top, hand;
  } cases[] = {
      {99, 300, NoHolder},  {100, 501, NoHolder}, {701, 300, NoHolder}, {700, 500, South},
      {300, 149, North},    {800, 100, NoHolder}, {300, 351, South},    {399, 200, West},
      {400, 200, East},     {100, 150, West},     {650, 350, East},
  };
  for (const auto& c : cases) EXPECT_EQ(DropTargetHand(c.left, c.top, areas), c.hand) << c.left << "," << c.top;
}

TEST_F(CustomDeal, ADroppedCardReturnsMovesOrStays) {
  const std::string two = "AK...", fourteen = "AKQJT98765432.A..";
  // On its own hand, quick decides: a quick drop is a click and returns the card to the deck, a
  // slow one leaves it. A full hand does not refuse its own card, since nothing is added.
  const struct {
    const char* name;
    std::string placed;  // North's, before its ace of spades is dropped
    int target;
    bool quick;
    std::string north, south;
    std::vector<std::string> shown;
  } cases[] = {
      {"a click on the card", two, North, true, "K...", "...", {}},
      {"held over its own hand", two, North, false, two, "...", {}},
      {"held over its own full hand", fourteen, North, false, fourteen, "...", {}},
      {"dropped on another hand", two, South, false, "K...", "A...", {}},
      {"dropped outside the table", two, NoHolder, false, "K...", "...", {}},
      {"dropped on a full hand", two, East, false, two, "...", {HandFullText}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    deal.Clear();
    deal.Quiet = true;
    Place(North, c.placed);
    // Thirteen diamonds and the ace of clubs make fourteen cards without a void, so East refuses
    // any other.
    Place(East, "..AKQJT98765432.A");
    deal.Quiet = false;
    messages.shown.clear();
    drawn.clear();
    deal.DropCard(North, spade, RankOf('A'), c.target, c.quick);
    EXPECT_EQ(Hand(North), c.north);
    EXPECT_EQ(Hand(South), c.south);
    EXPECT_EQ(messages.shown, c.shown);
    EXPECT_FALSE(drawn.empty());  // the card goes back to its place or to its new one
    // The button must follow the card to its new hand, or a later take-back would look for it in
    // the wrong one.
    if (c.south == "A...") {
      EXPECT_EQ(deal.Deck[spade][14].DealtTo, South);
    }
    ExpectInvariants(deal);
  }
}

TEST_F(CustomDeal, AVoidMarkDraggedToAHandWithTwoIsRefused) {
  Place(North, "v...");
  Place(South, ".v.v.");
  // The refusal must come before North gives up its mark; otherwise the mark would be lost from
  // both hands.
  EXPECT_FALSE(deal.MoveCard(North, South, spade, VoidRank));
  EXPECT_EQ(messages.shown, std::vector<std::string>{DealingProblem});
  EXPECT_EQ(Hand(North), "v...");
  EXPECT_EQ(Hand(South), ".v.v.");
  // to a hand with one it moves, returning what that hand had of the suit
  Place(West, "AKx...");
  EXPECT_TRUE(deal.MoveCard(North, West, spade, VoidRank));
  EXPECT_EQ(Hand(North), "...");
  EXPECT_EQ(Hand(West), "v...");
  EXPECT_TRUE(InDeck(spade, 'A') && InDeck(spade, 'x'));
  ExpectInvariants(deal);
}

TEST_F(CustomDeal, SwappedHandsExchangeTheirCardsAndKeepPlaceholdersAndVoids) {
  Place(South, "AK.x.v.2");
  Place(West, "Q.2.AKQ.");
  // Only named cards change hands. South's heart placeholder has no rank to give away, so it stays
  // and joins the arriving two as "2x".
  EXPECT_TRUE(deal.SwapHands(South, West));
  EXPECT_EQ(Hand(South), "Q.2x.AKQ.");  // the diamonds arrive: no longer void
  EXPECT_EQ(Hand(West), "AK...2");
  EXPECT_EQ(deal.Deck[diamond][14].DealtTo, South);
  EXPECT_EQ(deal.Deck[spade][14].DealtTo, West);
  ExpectInvariants(deal);

  // West's eight placeholders stay while South's thirteen cards would arrive: 21 slots
  deal.Clear();
  deal.Quiet = true;
  Place(South, "AKQJT98765432...");
  Place(West, ".xxxxxxxx.v.v");
  deal.Quiet = false;
  EXPECT_FALSE(deal.SwapHands(South, West));
  EXPECT_EQ(messages.shown, std::vector<std::string>{HandFullText});
  EXPECT_EQ(Hand(West), ".xxxxxxxx.v.v");
  ExpectInvariants(deal);
}

TEST_F(CustomDeal, ResetRebuildsTheHandsAndTheDeckFromTheSavedHoldings) {
  // Neither the placeholder nor the void mark is part of the saved holdings, so both must be gone
  // after the reset.
  Place(North, "x.v..");
  SuitOf(North, spade).SavedHolding = Ranks("AK");
  // Eight small clubs in one hand also check that the rebuild applies the small-card limit: the
  // club placeholder leaves the deck.
  SuitOf(East, club).SavedHolding = Ranks("98765432");
  deal.ResetCustomHands();
  EXPECT_EQ(Hand(North), "AK...");
  EXPECT_EQ(Hand(East), "...98765432");
  EXPECT_EQ(deal.UndoCount, 0);
  EXPECT_EQ(deal.Deck[club][9].DealtTo, East);
  EXPECT_FALSE(InDeck(club, 'x'));
  EXPECT_FALSE(pasteEnabled);
  EXPECT_GE(drawn.size(), 4u);
  ExpectInvariants(deal);

  deal.Clear();
  EXPECT_EQ(Hand(North) + Hand(East), "......");
  // Clear wipes the saved holdings as well, so a reset afterwards has no old cards to bring back.
  EXPECT_EQ(SuitOf(East, club).SavedHolding, 0u);
  EXPECT_TRUE(pasteEnabled);
  EXPECT_FALSE(saveAble);
  EXPECT_EQ(deal.CurrHand, North);
  EXPECT_EQ(deal.CurrSuit, spade);
  for (int suit = club; suit <= spade; ++suit)
    for (int rank = 0; rank <= 14; ++rank) EXPECT_TRUE(deal.Deck[suit][rank].Enabled);
}

TEST_F(CustomDeal, AfterAFinishedDealOnlyVoidMarksCanBePlaced) {
  deal.Quiet = true;
  // One whole suit per hand, so each suit has its eight small cards out and even the placeholder
  // buttons are gone.
  Place(North, "AKQJT98765432...");
  Place(East, ".AKQJT98765432..");
  Place(South, "..AKQJT98765432.");
  Place(West, "...AKQJT98765432");
  deal.DealFinished();
  EXPECT_FALSE(deal.ShowVoidMarks);
  for (int suit = club; suit <= spade; ++suit) {
    EXPECT_TRUE(InDeck(suit, 'v'));
    for (char c : std::string("x23456789TJQKA")) EXPECT_FALSE(InDeck(suit, c));
  }
  deal.Quiet = false;
  Place(South, ".v..");  // South lacks hearts: nothing returns
  // Returns all thirteen spades. The small count falls from eight to none, which brings back the
  // placeholder too.
  Place(North, "v...");
  EXPECT_TRUE(InDeck(spade, 'A') && InDeck(spade, '2') && InDeck(spade, 'x'));
  EXPECT_TRUE(deal.ShowVoidMarks);
  ExpectInvariants(deal);
}

TEST_F(CustomDeal, HandSlotsInDisplayOrderWithOneSlotPerVoid) {
  Place(North, "Kx.v.QJ2.xx");
  // Clubs come before diamonds here, unlike in the text form. The seven cards and the one void
  // give eight slots, with a separate slot for each placeholder.
  EXPECT_EQ(deal.HandSlotsOf(North, spade),
            (std::vector<TCardSlot>{{spade, 13}, {spade, SmallRank}, {heart, VoidRank}, {club, SmallRank},
                                    {club, SmallRank}, {diamond, 12}, {diamond, 11}, {diamond, 2}}));
}

TEST(DealerKeyAction, KeysByLanguageAndKeypad) {
  using K = TDealerKey;
  using A = TDealerAction;
  constexpr TLang english = 0, danish = 1, norwegian = 2, french = 3, swedish = 4, german = 5, dutch = 9, turkish = 12;
  const auto ch = [](char c, bool keypad = false) { return TDealerKeyPress{K::Char, c, keypad}; };
  const auto key = [](K k) { return TDealerKeyPress{k}; };
  const auto card = [](int rank) { return TDealerKeyAction{A::PlaceCard, rank}; };
  const TDealerKeyAction none{};
  // The same key can differ by language, case or keypad: Norwegian and Swedish 'k' is a jack but
  // 'K' a king, and '-' is an ace only on the keypad. The arrow and paging keys stand for the
  // keypad's digits without NumLock, so End acts as 1 and Clear as 5.
  const struct {
    TDealerKeyPress press;
    TLang lang;
    TDealerKeyAction action;
  } cases[] = {
      {ch('j'), english, card(11)},      {ch('Q'), english, card(12)},     {ch('k'), english, card(13)},
      {ch('a'), english, card(14)},      {ch('j'), german, card(11)},      {ch('b'), danish, card(11)},
      {ch('d'), danish, card(12)},       {ch('K'), danish, card(13)},      {ch('k'), danish, card(13)},
      {ch('e'), danish, card(14)},       {ch('j'), danish, none},          {ch('a'), danish, none},
      {ch('q'), swedish, none},          {ch('k'), norwegian, card(11)},   {ch('K'), norwegian, card(13)},
      {ch('k'), swedish, card(11)},      {ch('b'), norwegian, none},       {ch('d'), english, none},
      {ch('e'), english, none},          {ch('t'), danish, card(10)},      {ch('1'), english, card(10)},
      {ch('1', true), english, card(10)}, {key(K::End), english, card(10)}, {ch('+', true), english, card(10)},
      {ch('='), english, card(10)},      {ch('2'), english, card(2)},      {ch('9', true), english, card(9)},
      {key(K::Down), english, card(2)},  {key(K::PageDown), english, card(3)}, {key(K::Left), english, card(4)},
      {key(K::Clear), english, card(5)}, {key(K::Right), english, card(6)}, {key(K::Home), english, card(7)},
      {key(K::Up), english, card(8)},    {key(K::PageUp), english, card(9)}, {key(K::NumLock), english, card(11)},
      {ch('/', true), english, card(12)}, {ch('*', true), english, card(13)}, {ch('-', true), english, card(14)},
      {ch('-'), english, none},          {ch('/'), english, none},         {ch('x'), danish, card(SmallRank)},
      {ch('0'), english, card(VoidRank)}, {ch('0', true), english, card(VoidRank)},
      {key(K::Insert), english, card(VoidRank)},
      {ch('v'), english, {A::Paste}},    {key(K::Escape), english, {A::Close}}, {key(K::PrintScreen), english, none},
      {key(K::F2), english, {A::Clear}}, {key(K::F3), english, {A::FinishDealing}}, {key(K::F5), english, {A::Help}},
      {key(K::Backspace), english, {A::Undo}}, {key(K::Tab), english, {A::NextHand}},
      {key(K::Delete), english, {A::NextHand}}, {ch('.'), english, {A::NextHand}},
      {ch(',', true), english, {A::NextHand}}, {ch(','), english, none}, {key(K::Space), english, {A::NextSuit}},
      {ch('z'), english, none},          {key(K::Other), english, none},
      // the letters the deck shows in the language, beside the English ones no other letter replaces
      {ch('b'), german, card(11)},       {ch('D'), german, card(12)},      {ch('k'), german, card(13)},
      {ch('a'), german, card(14)},       {ch('q'), german, card(12)},      {ch('v'), french, card(11)},
      {ch('V'), french, card(11)},       {ch('d'), french, card(12)},      {ch('r'), french, card(13)},
      {ch('a'), french, card(14)},       {ch('j'), french, card(11)},      {ch('k'), french, card(13)},
      {ch('b'), dutch, card(11)},        {ch('v'), dutch, card(12)},       {ch('h'), dutch, card(13)},
      {ch('a'), dutch, card(14)},        {ch('r'), german, none},          {ch('b'), turkish, none},
      {ch('d'), turkish, none},          {ch('v'), german, {A::Paste}},    {ch('v'), turkish, {A::Paste}},
      // Ctrl+V pastes where V is a card
      {TDealerKeyPress{.Key = K::Char, .Char = 'v', .Ctrl = true}, french, {A::Paste}},
      {TDealerKeyPress{.Key = K::Char, .Char = 'v', .Ctrl = true}, dutch, {A::Paste}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("char '") + c.press.Char + "' key " + std::to_string(int(c.press.Key)) + " lang " +
                 std::to_string(c.lang));
    // The second argument is the key pressed before; an empty one keeps a 0 from being read as the
    // end of a ten.
    EXPECT_EQ(DealerKeyAction(c.press, {}, c.lang, false), c.action);
  }
}

TEST(DealerKeyAction, ModesZoomAndTheTwoKeysOfATen) {
  using K = TDealerKey;
  using A = TDealerAction;
  const TDealerKeyPress one{K::Char, '1'}, zero{K::Char, '0'}, two{K::Char, '2'}, end{K::End}, insert{K::Insert};
  const TDealerKeyAction voidMark{A::PlaceCard, VoidRank}, ten{A::TenFinished};
  // The "1" has already placed the ten, so the 0 must not add a void mark. The two keys have to be
  // of one kind, '1' with '0' or End with Insert; a mixed pair gives a void.
  EXPECT_EQ(DealerKeyAction(zero, one, 0, false), ten);
  EXPECT_EQ(DealerKeyAction(insert, end, 0, false), ten);
  EXPECT_EQ(DealerKeyAction(zero, two, 0, false), voidMark);
  EXPECT_EQ(DealerKeyAction(insert, one, 0, false), voidMark);
  EXPECT_EQ(DealerKeyAction(zero, end, 0, false), voidMark);
  // while bidding only Backspace and Esc act
  EXPECT_EQ(DealerKeyAction({K::Backspace}, {}, 0, true), TDealerKeyAction{A::TakeBackCall});
  EXPECT_EQ(DealerKeyAction({K::Escape}, {}, 0, true), TDealerKeyAction{A::Close});
  EXPECT_EQ(DealerKeyAction({K::Char, 'v'}, {}, 0, true), TDealerKeyAction{});
  EXPECT_EQ(DealerKeyAction(two, {}, 0, true), TDealerKeyAction{});
  // Ctrl with zooming on: the zoom, nothing else
  EXPECT_EQ(DealerKeyAction({K::Char, '0', false, true}, {}, 0, false), TDealerKeyAction{});
  EXPECT_EQ(DealerKeyAction({K::Escape, 0, false, true}, {}, 0, false), TDealerKeyAction{A::Close});
}

TEST_F(CustomDeal, TypedKeysPlaceCardsAndATenTypedAsOneZeroPlacesNoVoid) {
  using K = TDealerKey;
  const auto type = [this](std::vector<TDealerKeyPress> keys) {
    for (const auto& key : keys) deal.KeyUp(key, 0, false, true);
  };
  const TDealerKeyPress one{K::Char, '1'}, zero{K::Char, '0'}, space{K::Space};
  // Eight keys give only five cards: "1" and End each place a ten, and the "0" and Insert after
  // them place nothing. The Space between moves from spades to hearts.
  type({{K::Char, 'a'}, {K::Char, 'K'}, one, zero, space, {K::Char, 'x'}, {K::End}, {K::Insert}});
  EXPECT_EQ(Hand(North), "AKT.Tx..");
  type({{K::Char, 't'}});  // already in the hand: the typed card only sounds
  EXPECT_EQ(tones, (std::vector<std::pair<int, int>>{{475, 160}}));
  EXPECT_TRUE(messages.shown.empty());

  // the ten that completes a hand moves on to East, and its "0" is still no void mark
  Place(North, "..AKQJ.AKQ");
  tones.clear();
  type({one, zero});
  EXPECT_EQ(Seats[North]->TotalCards(), 13);
  EXPECT_EQ(deal.CurrHand, East);
  EXPECT_EQ(Hand(East), "...");
  EXPECT_EQ(tones, (std::vector<std::pair<int, int>>{{275, 120}}));

  // four Spaces bring the suit round; Tab moves the hand; a 0 after another key is a void
  const auto hands = Hand(North) + Hand(East);
  type({space, space, space});
  EXPECT_EQ(deal.CurrSuit, club);
  type({space});
  EXPECT_EQ(deal.CurrSuit, spade);
  EXPECT_EQ(Hand(North) + Hand(East), hands);
  // The key before this 0 is a 2, so it is a void mark, and it sends the two just placed back to
  // the deck.
  type({{K::Tab}, {K::Char, '2'}, zero});
  EXPECT_EQ(Hand(South), "v...");
  type({{K::Backspace}});  // the void mark that returned the two: the two comes back
  EXPECT_EQ(Hand(South), "2...");
  // The two is taken back first, so this void mark lands on an empty suit, the case the next
  // Backspace cannot undo.
  type({{K::Backspace}, zero});
  EXPECT_EQ(Hand(South), "v...");
  type({{K::Backspace}});  // a void mark on an empty suit cannot be taken back
  EXPECT_EQ(Hand(South), "v...");
  EXPECT_EQ(deal.UndoCount, 0);
  ExpectInvariants(deal);
}

// Any sequence of clicks, drops, keys, swaps and take-backs keeps the invariants.
TEST_F(CustomDeal, RandomOperationsKeepTheInvariants) {
  // Refusals are frequent here and not what is tested, so they stay silent.
  deal.Quiet = true;
  // The fixed seed makes a failing step come back on the next run of the same build.
  std::mt19937 random(20261216);
  const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
  for (int step = 0; step < 4000; ++step) {
    const int hand = pick(4);
    switch (pick(10)) {
      case 0:
      case 1:
      case 2:
      // Ranks 0 to 14 take in the void mark and the placeholder beside the thirteen cards. Many of
      // these placements are refused, and a refusal must keep the invariants too.
      case 3: deal.DealCard(hand, pick(4), pick(15)); break;
      case 4:
      case 5: {
        const auto slots = deal.HandSlotsOf(hand, spade);
        // An empty hand has nothing to drop, and pick(0) would divide by zero. The break leaves
        // the switch, so the checks below still run.
        if (slots.empty()) break;
        const TCardSlot slot = slots[pick(int(slots.size()))];
        // Targets 4 and 5 become NoHolder, so about a third of the drops land outside the table.
        const int target = pick(6);  // now and then outside the table
        deal.DropCard(hand, slot.Suit, slot.Rank, target > 3 ? NoHolder : target, pick(2) == 0);
        break;
      }
      case 6: deal.Undo(); break;
      // Both hands may be the same one; swapping a hand with itself must do no harm either.
      case 7: deal.SwapHands(hand, pick(4)); break;
      case 8: deal.KeyUp({TDealerKey::Char, "0123456789TJQKAXx"[pick(17)]}, 0, false, true); break;
      case 9:
        // Clears about once in 400 steps, rarely enough for hands to fill up and reach their
        // limits.
        if (pick(40) == 0) deal.Clear();
        break;
    }
    ExpectInvariants(deal);
    EXPECT_LE(deal.UndoCount, UndoLogSize);
    // Stops at the first broken step, whose number points to the operation at fault; later steps
    // would only repeat the damage.
    if (HasFailure()) FAIL() << "after step " << step;
  }
}

}  // namespace
