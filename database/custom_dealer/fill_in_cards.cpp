#include "database/custom_dealer/fill_in_cards.h"

#include <array>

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

uint64_t LetterBit(char letter) { return uint64_t(1) << LetterIndex(letter); }

// The pool bits of these ranks of the suit.
uint64_t SuitBits(TSuit suit, RankMask ranks) { return uint64_t((ranks & FullSuitMask) >> 2) << FirstLetterIndex(suit); }

// Counting and finding bits byte by byte: a draw does both, and a portable build has no popcount
// instruction.
constexpr uint64_t everyByte = 0x0101010101010101;

uint64_t BitsPerByte(uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555;
  bits = (bits & 0x3333333333333333) + ((bits >> 2) & 0x3333333333333333);
  return (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0F;
}

// Byte i: the set bits of bytes 0..i; the top byte counts them all.
uint64_t RunningCounts(uint64_t bits) { return BitsPerByte(bits) * everyByte; }

int CountOf(uint64_t bits) { return int(RunningCounts(bits) >> 56); }

// The n-th set bit (from 0) of each byte value.
constexpr auto bitInByte = [] {
  std::array<std::array<uint8_t, 8>, 256> table{};
  for (int value = 0; value < 256; ++value)
    for (int bit = 0, n = 0; bit < 8; ++bit)
      if (value & (1 << bit)) table[value][n++] = uint8_t(bit);
  return table;
}();

// The position of the n-th set bit (from 0) of bits, which has more than n, without a branch: the
// byte that holds it is the number of bytes whose running count stays at or below n.
int NthSetBit(uint64_t bits, uint64_t running, int n) {
  constexpr uint64_t high = 0x8080808080808080;
  const uint64_t atOrBelow = ((uint64_t(n) * everyByte | high) - running) & high;
  const int byte = int(((atOrBelow >> 7) * everyByte) >> 56);
  const int before = int(((running << 8) >> (8 * byte)) & 0xFF);
  return 8 * byte + bitInByte[(bits >> (8 * byte)) & 0xFF][n - before];
}

// For every set of suits, the room of the hands open to any of them beyond the set's free cards, in
// 8-bit lanes counting from 0x80, lane k for the set with bit s for each suit s. The free cards can
// all go into open suits, filling every hand, exactly when no set has more cards than that room: no
// lane below 0x80. A card drawn changes a lane by one at most, and an attempt stops at the first lane
// to fall below, so the lanes never borrow from each other.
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
        if (open[h] & suits) {
          room += needs[h];
          Add(handLanes_[h], suits, 1);
        }
      for (int s = club; s <= spade; ++s)
        if (suits & (1u << s)) {
          room -= cardsLeft[s];
          Add(suitLanes_[s], suits, 1);
        }
      Add(start_, suits, uint64_t(0x80 + room));
    }
  }
  TLanes Start() const { return start_; }
  // A card of the suit to the hand: the room shrinks for each set open to the hand, and the sets of
  // the suit have a card fewer to place.
  TLanes After(TLanes lanes, int hand, TSuit suit) const {
    for (int i = 0; i < 2; ++i) lanes[i] += suitLanes_[suit][i] - handLanes_[hand][i];
    return lanes;
  }
  static bool Fits(const TLanes& lanes) { return (lanes[0] & lanes[1] & allHigh) == allHigh; }

 private:
  static constexpr uint64_t allHigh = 0x8080808080808080;
  static void Add(TLanes& lanes, unsigned suits, uint64_t value) { lanes[suits / 8] += value << (8 * (suits % 8)); }
  TLanes start_ = {0x80, 0};  // the empty set always fits
  std::array<TLanes, 4> handLanes_{}, suitLanes_{};
};

// The cards of an attempt: what each hand holds and lacks, and the cards of no hand.
struct TDeal {
  std::array<TCardPool, 4> hands;
  std::array<int, 4> lacking{};
  TCardPool workDeck;
};

struct TPlaceholders {
  int hand = North;
  TSuit suit = club;
  int count = 0;
};

// What every attempt from one placed pattern starts from. Which suits a hand's first fill draws from
// and how many cards it lacks follow from the counts alone, so they are worked out once.
struct TFillPlan {
  TDeal placed;  // placeholders aside: they are counted in lacking
  std::array<TPlaceholders, 16> placeholders;
  int placeholderSuits = 0;
  std::array<TCardPool, 4> firstSuits;  // each hand's, whole
  std::array<unsigned, 4> voidSuits{};  // bit by suit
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

  std::array<int, 4> cardsLeft{};
  unsigned openSuits = 0;  // not all placed, and some in every hand
  for (int s = club; s <= spade; ++s) {
    int placeholders = 0, cards = 0;
    unsigned hands = 0;
    for (int h = North; h <= West; ++h) {
      placeholders += Seats[h]->Suits[s].SmallCount;
      cards += lengths[h][s];
      if (lengths[h][s] > 0) hands |= 1u << h;
    }
    plan.dealable &= placeholders <= SuitLettersIn(deal.workDeck, TSuit(s), 10).Size();
    cardsLeft[s] = suitCards - cards;
    if (cards != suitCards && hands == 0xF) openSuits |= 1u << s;
  }

  for (int h = North; h <= West; ++h) {
    int cards = 0;
    for (int s = club; s <= spade; ++s) {
      cards += lengths[h][s];
      if ((open[h] & (1u << s)) && (lengths[h][s] == 0 || (openSuits & (1u << s))))
        plan.firstSuits[h].Join(TCardPool::OfSuit(TSuit(s), FullSuitMask));
    }
    deal.lacking[h] = handCards - cards;
  }
  if (plan.dealable) plan.room = TSuitRoom(deal.lacking, cardsLeft, open);
  return plan;
}

// The cards of pool the hand may receive: all of them at random; otherwise those of the suits not
// marked void after one card of which the deal can still be completed.
TCardPool Drawable(const TCardPool& pool, const TFillPlan& plan, const TLanes& lanes, int hand, TFillDraws draws) {
  if (draws == TFillDraws::AtRandom) return pool;
  TCardPool drawable;
  for (int s = club; s <= spade; ++s)
    if (!(plan.voidSuits[hand] & (1u << s)) && TSuitRoom::Fits(plan.room.After(lanes, hand, TSuit(s))))
      drawable.Join(SuitLettersIn(pool, TSuit(s), 14));
  return drawable;
}

// One attempt on its own cards. A random attempt stops as soon as the void marks can no longer be
// kept: the rare patterns run many attempts.
int Attempt(const TFillPlan& plan, TFillDraws draws, TDeal& deal) {
  deal = plan.placed;
  for (int i = 0; i < plan.placeholderSuits; ++i) {
    const TPlaceholders& placeholders = plan.placeholders[i];
    TCardPool smallCards = SuitLettersIn(deal.workDeck, placeholders.suit, 10);
    for (int n = 0; n < placeholders.count; ++n) DrawCard(smallCards, deal.hands[placeholders.hand], deal.workDeck);
  }

  TLanes lanes = plan.room.Start();
  // Each hand first from the suits the user has left open for it.
  for (int h = North; h <= West; ++h) {
    TCardPool pool = deal.workDeck.Within(plan.firstSuits[h]);
    for (int& lacking = deal.lacking[h]; lacking > 0 && !(pool = Drawable(pool, plan, lanes, h, draws)).Empty(); --lacking) {
      lanes = plan.room.After(lanes, h, DrawCard(pool, deal.hands[h], deal.workDeck));
      if (!TSuitRoom::Fits(lanes)) return fillVoidBroken;
    }
  }

  for (int h = North; h <= West; ++h)
    for (int& lacking = deal.lacking[h]; lacking > 0; --lacking) {
      TCardPool pool = Drawable(deal.workDeck, plan, lanes, h, draws);
      const TSuit suit = DrawCard(pool, deal.hands[h], deal.workDeck);
      lanes = plan.room.After(lanes, h, suit);
      if ((plan.voidSuits[h] & (1u << suit)) || !TSuitRoom::Fits(lanes)) return fillVoidBroken;
    }
  return fillDone;
}

// The attempt's cards into the hands, placeholders and all.
void DealOut(const TDeal& deal) {
  for (int h = North; h <= West; ++h)
    for (TSuitData& suit : Seats[h]->Suits) {
      suit.Holding = deal.hands[h].SuitRanks(suit.Suit);
      suit.Length = CountOf(suit.Holding);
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

int TCardPool::Size() const { return CountOf(letters_); }

char TCardPool::LetterAt(int position) const {
  return DeckLetters[NthSetBit(letters_, RunningCounts(letters_), CheckRange(position, 0, Size() - 1, "pool position"))];
}

RankMask TCardPool::SuitRanks(TSuit suit) const {
  return RankMask((letters_ >> FirstLetterIndex(suit)) & ((1u << suitCards) - 1)) << 2;
}

void TCardPool::RemoveLetter(char letter) { letters_ &= ~LetterBit(letter); }

void TCardPool::Remove(const TCardPool& cards) { letters_ &= ~cards.letters_; }

TCardPool& TCardPool::Join(const TCardPool& other) {
  letters_ |= other.letters_;
  return *this;
}

TCardPool TCardPool::Within(const TCardPool& other) const { return TCardPool(letters_ & other.letters_); }

TCardPool SuitLettersIn(const TCardPool& source, TSuit suit, int top) {
  const RankMask upToTop = (RankMask(2) << CheckRange(top, 2, 14, "rank")) - 1;
  return TCardPool(source.letters_ & SuitBits(suit, upToTop));
}

TSuit DrawCard(TCardPool& pool, TCardPool& hand, TCardPool& workDeck) {
  const uint64_t running = RunningCounts(pool.letters_);
  const int index = NthSetBit(pool.letters_, running, Random(int(running >> 56)));
  const uint64_t card = uint64_t(1) << index;
  pool.letters_ &= ~card;
  workDeck.letters_ &= ~card;
  hand.letters_ |= card;
  return TSuit(index / suitCards);
}

int FillInCards(TFillDraws draws) {
  if (ReportOverfullHand()) return fillTooManyCards;
  const TFillPlan plan = PlanFromHands();
  if (!plan.dealable) return fillVoidBroken;
  TDeal deal;
  const int result = Attempt(plan, draws, deal);
  DealOut(deal);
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
  TDeal deal;
  int result = fillVoidBroken;
  for (int attempt = 0; attempt < maxFillAttempts && result == fillVoidBroken; ++attempt)
    result = Attempt(plan, TFillDraws::AtRandom, deal);
  if (result == fillVoidBroken) result = Attempt(plan, TFillDraws::KeepingCompletable, deal);
  DealOut(deal);
  return result;
}
