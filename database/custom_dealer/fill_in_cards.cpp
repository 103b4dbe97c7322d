#include "database/custom_dealer/fill_in_cards.h"

#include <array>
#include <bit>

#include "core/messages.h"
#include "core/random.h"
#include "core/range_error.h"
#include "core/seats.h"

namespace {

constexpr int suitCards = 13, handCards = 13;

int FirstLetterIndex(TSuit suit) { return CheckRange<int>(suit, club, spade, "suit") * suitCards; }

int LetterIndex(char letter) {
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  if (letter >= 'a' && letter <= 'z') return letter - 'a' + 26;
  throw RangeError(std::string("card letter out of range: ") + letter);
}

// The pool bits of these ranks of the suit.
uint64_t SuitBits(TSuit suit, RankMask ranks) { return uint64_t((ranks & FullSuitMask) >> 2) << FirstLetterIndex(suit); }

// The position of the n-th set bit (from 0) of bits, which has more than n.
int NthSetBit(uint64_t bits, int n) {
  for (; n > 0; --n) bits &= bits - 1;
  return std::countr_zero(bits);
}

// For every set of suits, the room of the hands open to any of them beyond the set's free cards, in
// 8-bit lanes counting from 0x80, lane k for the set with bit s for each suit s. The free cards can
// all go into open suits, filling every hand, exactly when no set has more cards than that room: no
// lane below 0x80. A card drawn changes a lane by one at most, and an attempt stops at the first lane
// to fall below and at the first card into a suit marked void, the one kind of card that raises a lane
// past its start: the lanes never spill into each other.
using TLanes = std::array<uint64_t, 2>;

class TSuitRoom {
 public:
  TSuitRoom() = default;
  // needs: cards each hand lacks; cardsLeft: free cards of each suit; open: each hand's suits not
  // marked void, bit by suit.
  TSuitRoom(const std::array<int, 4>& needs, const std::array<int, 4>& cardsLeft, const std::array<unsigned, 4>& open) {
    for (unsigned suits = 1; suits < 16; ++suits) {
      int room = 0;
      for (int h = North; h <= West; ++h)
        if (open[h] & suits) room += needs[h];
      for (int s = club; s <= spade; ++s)
        if (suits & (1u << s)) room -= cardsLeft[s];
      Add(start_, suits, uint64_t(0x80 + room));
      // A card of suit s to hand h: the room shrinks for each set open to the hand, and the sets of
      // the suit have a card fewer to place.
      for (int h = North; h <= West; ++h)
        for (int s = club; s <= spade; ++s)
          Add(changes_[h][s], suits, uint64_t(int((suits >> s) & 1) - int((open[h] & suits) != 0)));
    }
  }
  TLanes Start() const { return start_; }
  TLanes After(TLanes lanes, int hand, TSuit suit) const {
    for (int i = 0; i < 2; ++i) lanes[i] += changes_[hand][suit][i];
    return lanes;
  }
  static bool Fits(const TLanes& lanes) { return (lanes[0] & lanes[1] & allHigh) == allHigh; }

 private:
  static constexpr uint64_t allHigh = 0x8080808080808080;
  // Adds value, which may be negative, to the set's lane: the word wraps as the lanes would.
  static void Add(TLanes& lanes, unsigned suits, uint64_t value) { lanes[suits / 8] += value << (8 * (suits % 8)); }
  TLanes start_ = {0x80, 0};  // the empty set always fits
  std::array<std::array<TLanes, 4>, 4> changes_{};  // [hand][suit]
};

// The cards of a deal: what each hand holds, and the cards of no hand.
struct TDeal {
  std::array<TCardPool, 4> hands;
  TCardPool workDeck;
};

struct TPlaceholders {
  int hand = North;
  TSuit suit = club;
  int count = 0;
};

constexpr unsigned allSuits = 0xF;

// What every attempt from one placed pattern starts from. Which suits a hand's first fill draws from
// and how many cards it lacks follow from the counts alone, so they are worked out once.
struct TFillPlan {
  TDeal placed;
  std::array<TPlaceholders, 16> placeholders;
  int placeholderSuits = 0;
  std::array<int, 4> smallCards{};  // free cards two to ten of each suit
  std::array<int, 4> cardsLeft{};   // free cards of each suit that no placeholder claims
  std::array<int, 4> lacking{};     // cards each hand lacks, its placeholders counted as cards
  std::array<unsigned, 4> firstSuits{}, voidSuits{};  // each hand's, bit by suit
  TSuitRoom room;
  bool dealable = true;  // false for a void suit with cards, or placeholders beyond the free small cards
  bool Completable() const { return dealable && TSuitRoom::Fits(room.Start()); }
};

TFillPlan PlanFromHands() {
  TFillPlan plan;
  TDeal& deal = plan.placed;
  deal.workDeck = TCardPool::WholeDeck();
  std::array<std::array<int, 4>, 4> lengths{};  // [seat][suit], placeholders counted as the cards they become
  std::array<unsigned, 4> open{};
  for (int h = North; h <= West; ++h)
    for (const TSuitData& suit : Seats[h]->Suits) {
      const TCardPool cards = TCardPool::OfSuit(suit.Suit, suit.Holding);
      deal.hands[h].Join(cards);
      deal.workDeck.Remove(cards);
      lengths[h][suit.Suit] = cards.Size() + suit.SmallCount;
      if (suit.SmallCount > 0) plan.placeholders[plan.placeholderSuits++] = {h, suit.Suit, suit.SmallCount};
      if (suit.Void) plan.voidSuits[h] |= 1u << suit.Suit;
      else open[h] |= 1u << suit.Suit;
      plan.dealable &= !suit.Void || lengths[h][suit.Suit] == 0;
    }

  unsigned openSuits = 0;  // not all placed, and some in every hand
  for (int s = club; s <= spade; ++s) {
    int placeholders = 0, cards = 0;
    unsigned hands = 0;
    for (int h = North; h <= West; ++h) {
      placeholders += Seats[h]->Suits[s].SmallCount;
      cards += lengths[h][s];
      if (lengths[h][s] > 0) hands |= 1u << h;
    }
    plan.smallCards[s] = SuitLettersIn(deal.workDeck, TSuit(s), 10).Size();
    plan.dealable &= placeholders <= plan.smallCards[s];
    plan.cardsLeft[s] = suitCards - cards;
    if (cards != suitCards && hands == 0xF) openSuits |= 1u << s;
  }

  for (int h = North; h <= West; ++h) {
    int cards = 0;
    for (int s = club; s <= spade; ++s) {
      cards += lengths[h][s];
      if ((open[h] & (1u << s)) && (lengths[h][s] == 0 || (openSuits & (1u << s)))) plan.firstSuits[h] |= 1u << s;
    }
    plan.lacking[h] = handCards - cards;
  }
  if (plan.dealable) plan.room = TSuitRoom(plan.lacking, plan.cardsLeft, open);
  return plan;
}

// Free cards of each suit, 16 bits a suit.
using TSuitCounts = uint64_t;
constexpr uint64_t everySuit = 0x0001000100010001;

// The counts' lanes of the suits, bit by suit.
constexpr auto suitLanes = [] {
  std::array<TSuitCounts, 16> lanes{};
  for (unsigned suits = 0; suits < 16; ++suits)
    for (int s = club; s <= spade; ++s)
      if (suits & (1u << s)) lanes[suits] |= TSuitCounts(0xFFFF) << (16 * s);
  return lanes;
}();

TSuitCounts OfSuits(TSuitCounts counts, unsigned suits) { return counts & suitLanes[suits]; }

int Total(TSuitCounts counts) { return int((counts * everySuit) >> 48); }

// One attempt. Each pool it draws from is the free cards of some whole suits, or a suit's small
// cards, in suit order and low to high: the counts alone tell the suit of the card at the position a
// draw picks, and the suits are all the void marks depend on. So an attempt keeps each card as its
// hand, suit and place among the suit's free cards (where its small cards come first), and picks the
// cards out for the deal kept: the very cards the draws from the pools would have given.
class TAttempt {
 public:
  explicit TAttempt(const TFillPlan& plan) : plan_(plan) {}
  // A random attempt stops as soon as the void marks can no longer be kept: the rare patterns run
  // many attempts.
  int Run(TFillDraws draws);
  TDeal Deal() const;  // the cards drawn so far and the placed ones

 private:
  struct TDrawn {
    uint16_t hand, suit, place;
  };
  const TFillPlan& plan_;
  std::array<TDrawn, 52> drawn_{};
  int drawnCount_ = 0;
};

int TAttempt::Run(TFillDraws draws) {
  drawnCount_ = 0;
  std::array<int, 4> smallCards = plan_.smallCards;
  for (int i = 0; i < plan_.placeholderSuits; ++i) {
    const TPlaceholders& placeholders = plan_.placeholders[i];
    for (int n = 0; n < placeholders.count; ++n)
      drawn_[drawnCount_++] = {uint16_t(placeholders.hand), uint16_t(placeholders.suit),
                               uint16_t(Random(smallCards[placeholders.suit]--))};
  }

  TSuitCounts left = 0;
  for (int s = club; s <= spade; ++s) left += TSuitCounts(plan_.cardsLeft[s]) << (16 * s);
  TLanes lanes = plan_.room.Start();
  const auto draw = [&](int hand, unsigned suits, int poolSize) {
    const int position = Random(poolSize);
    // Suit by suit, the pool's cards of the suits before it; the position's suit is the last that
    // starts at or before it, and a suit outside the pool starts where the next one does.
    const TSuitCounts before = (OfSuits(left, suits) * everySuit) << 16;
    const auto start = [before](int suit) { return int(before >> (16 * suit)) & 0xFFFF; };
    const int suit = (position >= start(1)) + (position >= start(2)) + (position >= start(3));
    left -= TSuitCounts(1) << (16 * suit);
    drawn_[drawnCount_++] = {uint16_t(hand), uint16_t(suit), uint16_t(position - start(suit))};
    lanes = plan_.room.After(lanes, hand, TSuit(suit));
    return TSuit(suit);
  };
  // Of the suits, those not marked void after one card of which the deal can still be completed.
  const auto drawable = [&](unsigned suits, int hand) {
    unsigned kept = 0;
    for (int s = club; s <= spade; ++s)
      if ((suits & ~plan_.voidSuits[hand] & (1u << s)) && TSuitRoom::Fits(plan_.room.After(lanes, hand, TSuit(s))))
        kept |= 1u << s;
    return kept;
  };

  std::array<int, 4> lacking = plan_.lacking;
  // Each hand first from the suits the user has left open for it.
  for (int h = North; h <= West; ++h) {
    unsigned suits = plan_.firstSuits[h];
    for (int size = Total(OfSuits(left, suits)); lacking[h] > 0; --lacking[h], --size) {
      if (draws == TFillDraws::KeepingCompletable) size = Total(OfSuits(left, suits = drawable(suits, h)));
      if (size == 0) break;
      draw(h, suits, size);
      if (!TSuitRoom::Fits(lanes)) return fillVoidBroken;
    }
  }

  for (int h = North; h <= West; ++h)
    for (; lacking[h] > 0; --lacking[h]) {
      const unsigned suits = draws == TFillDraws::AtRandom ? allSuits : drawable(allSuits, h);
      const TSuit suit = draw(h, suits, Total(OfSuits(left, suits)));
      if ((plan_.voidSuits[h] & (1u << suit)) || !TSuitRoom::Fits(lanes)) return fillVoidBroken;
    }
  return fillDone;
}

TDeal TAttempt::Deal() const {
  TDeal deal = plan_.placed;
  for (int i = 0; i < drawnCount_; ++i) {
    const TDrawn& drawn = drawn_[i];
    const TCardPool card = SuitLettersIn(deal.workDeck, TSuit(drawn.suit), 14).CardAt(drawn.place);
    deal.workDeck.Remove(card);
    deal.hands[drawn.hand].Join(card);
  }
  return deal;
}

// The deal into the hands, placeholders and all.
void DealOut(const TDeal& deal) {
  for (int h = North; h <= West; ++h)
    for (TSuitData& suit : Seats[h]->Suits) {
      suit.Holding = deal.hands[h].SuitRanks(suit.Suit);
      suit.Length = std::popcount(suit.Holding);
      suit.SmallCount = 0;
    }
}

// Shows the message for the first hand of more than 13 cards, if any.
bool ReportOverfullHand() {
  for (int h = North; h <= West; ++h)
    if (Seats[h]->TotalCards() > handCards) {
      ShowMessage(Msg("scd_morethan13", "Error: More than 13 cards dealt to ") + " " + SeatNames[h]);
      return true;
    }
  return false;
}

void SavePattern() {
  for (const auto& seat : Seats)
    for (TSuitData& suit : seat->Suits) {
      suit.SavedHolding = suit.Holding;
      suit.SavedSmallCount = suit.SmallCount;
      suit.SavedVoid = suit.Void;
    }
}

}  // namespace

char CardLetter(TSuit suit, int rank) { return DeckLetters[FirstLetterIndex(suit) + CheckRange(rank, 2, 14, "rank") - 2]; }

void DecodeCardLetter(char letter, TSuit& suit, int& rank) {
  const int index = LetterIndex(letter);
  suit = TSuit(index / suitCards);
  rank = index % suitCards + 2;
}

TCardPool TCardPool::WholeDeck() { return TCardPool((uint64_t(1) << DeckLetters.size()) - 1); }

TCardPool TCardPool::OfSuit(TSuit suit, RankMask ranks) { return TCardPool(SuitBits(suit, ranks)); }

std::string TCardPool::Letters() const {
  std::string letters;
  for (size_t i = 0; i < DeckLetters.size(); ++i)
    if (letters_ & (uint64_t(1) << i)) letters += DeckLetters[i];
  return letters;
}

int TCardPool::Size() const { return std::popcount(letters_); }

TCardPool TCardPool::CardAt(int position) const {
  return TCardPool(uint64_t(1) << NthSetBit(letters_, CheckRange(position, 0, Size() - 1, "pool position")));
}

RankMask TCardPool::SuitRanks(TSuit suit) const {
  return RankMask((letters_ >> FirstLetterIndex(suit)) & ((1u << suitCards) - 1)) << 2;
}

void TCardPool::Remove(const TCardPool& cards) { letters_ &= ~cards.letters_; }

TCardPool& TCardPool::Join(const TCardPool& other) {
  letters_ |= other.letters_;
  return *this;
}

TCardPool SuitLettersIn(const TCardPool& source, TSuit suit, int top) {
  const RankMask upToTop = (RankMask(2) << CheckRange(top, 2, 14, "rank")) - 1;
  return TCardPool(source.letters_ & SuitBits(suit, upToTop));
}

int FillInCards(TFillDraws draws) {
  if (ReportOverfullHand()) return fillTooManyCards;
  const TFillPlan plan = PlanFromHands();
  if (!plan.dealable) return fillVoidBroken;
  TAttempt attempt(plan);
  const int result = attempt.Run(draws);
  DealOut(attempt.Deal());
  return result;
}

int FinishDealing() {
  SavePattern();
  if (ReportOverfullHand()) return fillTooManyCards;
  const TFillPlan plan = PlanFromHands();
  if (!plan.Completable()) {
    ShowMessage(Msg("scd_lessrestrictive", "Use a less restrictive hand pattern"));
    return fillVoidBroken;
  }
  // The hands keep the pattern until an attempt succeeds.
  TAttempt attempt(plan);
  int result = fillVoidBroken;
  for (int n = 0; n < maxFillAttempts && result == fillVoidBroken; ++n) result = attempt.Run(TFillDraws::AtRandom);
  if (result == fillVoidBroken) result = attempt.Run(TFillDraws::KeepingCompletable);
  DealOut(attempt.Deal());
  return result;
}
