#include "database/custom_dealer/fill_in_cards.h"

#include <algorithm>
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
// to fall below and at the first card into a suit its hand may not take, the one kind of card that
// raises a lane past its start: the lanes never spill into each other.
using TLanes = std::array<uint64_t, 2>;

class TSuitRoom {
 public:
  TSuitRoom() = default;
  // needs: cards each hand lacks; cardsLeft: free cards of each suit; open: the suits each hand may
  // take cards of, bit by suit.
  TSuitRoom(const std::array<int, 4>& needs, const std::array<int, 4>& cardsLeft, const std::array<unsigned, 4>& open)
      : start_(StartOf(needs, cardsLeft, open)) {
    for (unsigned suits = 1; suits < 16; ++suits)
      // A card of suit s to hand h: the room shrinks for each set open to the hand, and the sets of
      // the suit have a card fewer to place.
      for (int h = North; h <= West; ++h)
        for (int s = club; s <= spade; ++s)
          Add(changes_[h][s], suits, uint64_t(int((suits >> s) & 1) - int((open[h] & suits) != 0)));
  }
  // The lanes before any card is drawn, without the changes a draw makes: all that Fits asks.
  static TLanes StartOf(const std::array<int, 4>& needs, const std::array<int, 4>& cardsLeft,
                        const std::array<unsigned, 4>& open) {
    TLanes start = {0x80, 0};  // the empty set always fits
    for (unsigned suits = 1; suits < 16; ++suits) {
      int room = 0;
      for (int h = North; h <= West; ++h)
        if (open[h] & suits) room += needs[h];
      for (int s = club; s <= spade; ++s)
        if (suits & (1u << s)) room -= cardsLeft[s];
      Add(start, suits, uint64_t(0x80 + room));
    }
    return start;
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
  TLanes start_ = {0x80, 0};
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
  std::array<int, 4> smallCards{};  // free cards two to nine of each suit
  std::array<int, 4> cardsLeft{};   // free cards of each suit that no placeholder claims
  std::array<int, 4> lacking{};     // cards each hand lacks, its placeholders counted as cards
  std::array<unsigned, 4> firstSuits{};  // each hand's, bit by suit
  // The suits a deal may give each hand cards of: its first suits, or every suit it has not marked
  // void when they cannot fill it. When no deal keeps every hand to those, the hands of every
  // smallest set that must take more of their placed suits may take cards of any suit not marked
  // void: a pattern that keeps its void marks is dealt, and no seat of such a set is favoured.
  std::array<unsigned, 4> exactSuits{};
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
      if (!suit.Void) open[h] |= 1u << suit.Suit;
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
    plan.smallCards[s] = SuitLettersIn(deal.workDeck, TSuit(s), 9).Size();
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
    int firstCards = 0;
    for (int s = club; s <= spade; ++s)
      if (plan.firstSuits[h] & (1u << s)) firstCards += plan.cardsLeft[s];
    plan.exactSuits[h] = firstCards >= plan.lacking[h] ? plan.firstSuits[h] : open[h];
  }
  if (!plan.dealable) return plan;
  const std::array<unsigned, 4> kept = plan.exactSuits;
  const auto loosened = [&](unsigned hands) {
    std::array<unsigned, 4> suits = kept;
    for (int h = North; h <= West; ++h)
      if (hands & (1u << h)) suits[h] = open[h];
    return suits;
  };
  const auto fitsLoosened = [&](unsigned hands) {
    return TSuitRoom::Fits(TSuitRoom::StartOf(plan.lacking, plan.cardsLeft, loosened(hands)));
  };
  unsigned loose = 0;
  // nearly every pattern fits as it is, and then no set is looked at
  if (!fitsLoosened(0)) {
    std::array<bool, 16> fits{};  // by the set of hands loosened
    for (unsigned hands = 0; hands < 16; ++hands) fits[hands] = fitsLoosened(hands);
    // loosening a hand only widens the deals, so a set is smallest when no hand of it can be spared
    for (unsigned hands = 1; hands < 16; ++hands) {
      bool smallest = fits[hands];
      for (int h = North; h <= West; ++h)
        if (hands & (1u << h)) smallest = smallest && !fits[hands & ~(1u << h)];
      if (smallest) loose |= hands;
    }
  }
  plan.exactSuits = loosened(loose);
  // a hand loosened draws from its suits alike, or the random attempts would fill it as held
  for (int h = North; h <= West; ++h)
    if (loose & (1u << h)) plan.firstSuits[h] = open[h];
  plan.room = TSuitRoom(plan.lacking, plan.cardsLeft, plan.exactSuits);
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

constexpr std::array<double, 14> inverseFactorial = [] {
  std::array<double, 14> f{};
  double n = 1;
  for (int i = 0; i < 14; ++i) f[i] = 1 / (n *= (i ? i : 1));
  return f;
}();

// A number in [0, 1), in steps of 2^-53, from the program's generator.
double RandomFraction() { return (double(Random(1 << 26)) * double(1 << 27) + double(Random(1 << 27))) * 0x1p-53; }

// Counts the completions of a plan's free cards (those no placeholder claims): a completion gives
// each hand the cards it lacks, of its exact suits only. Suits open to the same hands are one
// group, whose cards may go to any of them alike. With n[h][g] cards of group g to hand h, the
// group's cards spread in cards[g]! / prod_h n[h][g]! ways, so the completions with the counts n
// weigh prod 1 / n[h][g]!, a common factor left out. Left(g, needs) is the weight of the ways to
// give groups g.. to hands lacking needs; the group open to most hands comes last, where it has one
// way to go, so that the ways counted stay few.
class TCompletions {
 public:
  explicit TCompletions(const TFillPlan& plan) {
    for (int s = club; s <= spade; ++s) {
      unsigned hands = 0;
      for (int h = North; h <= West; ++h)
        if (plan.exactSuits[h] & (1u << s)) hands |= 1u << h;
      int g = 0;
      while (g < groupCount_ && groups_[g].hands != hands) ++g;
      if (g == groupCount_) groups_[groupCount_++] = {hands, 0, 0};
      groups_[g].suits |= 1u << s;
      groups_[g].cards += plan.cardsLeft[s];
    }
    std::sort(groups_.begin(), groups_.begin() + groupCount_,
              [](const TGroup& a, const TGroup& b) { return std::popcount(a.hands) < std::popcount(b.hands); });
    needs_ = plan.lacking;
    keys_.fill(noKey);
  }
  struct TGroup {
    unsigned hands, suits;  // bit by seat and by suit
    int cards;
  };
  int GroupCount() const { return groupCount_; }
  const TGroup& Group(int g) const { return groups_[g]; }

  // Each hand's cards of each group, drawn with the weight of the completions they leave; false
  // when there is no completion.
  bool DrawCounts(std::array<std::array<int, 4>, 4>& counts) {  // [group][hand]
    std::array<int, 4> needs = needs_;
    for (int g = 0; g < groupCount_; ++g) {
      double pick = RandomFraction() * Left(g, needs);
      bool any = false;
      ForEachSplit(g, needs, [&](const std::array<int, 4>& split, double weight) {
        if (pick < 0) return;
        const double w = weight * Left(g + 1, Minus(needs, split));
        if (w <= 0) return;
        counts[g] = split, any = true;  // the last one stands for the rounding of the sum
        pick -= w;
      });
      if (!any) return false;
      needs = Minus(needs, counts[g]);
    }
    return true;
  }

 private:
  // The weights worked out, by group and needs: never more than 2 * 14^3 of them.
  static constexpr size_t memoSize = 8192;
  static constexpr uint32_t noKey = ~0u;

  static std::array<int, 4> Minus(std::array<int, 4> a, const std::array<int, 4>& b) {
    for (int h = North; h <= West; ++h) a[h] -= b[h];
    return a;
  }

  // Each way to give the group's cards to hands lacking needs, with its weight.
  template <class TVisit>
  void ForEachSplit(int g, const std::array<int, 4>& needs, TVisit visit) const {
    std::array<int, 4> most{};
    for (int h = North; h <= West; ++h) most[h] = groups_[g].hands & (1u << h) ? needs[h] : 0;
    const int cards = groups_[g].cards;
    std::array<int, 4> split{};
    for (split[0] = std::min(most[0], cards); split[0] >= 0; --split[0])
      for (split[1] = std::min(most[1], cards - split[0]); split[1] >= 0; --split[1])
        for (split[2] = std::min(most[2], cards - split[0] - split[1]); split[2] >= 0; --split[2]) {
          split[3] = cards - split[0] - split[1] - split[2];
          if (split[3] <= most[3])
            visit(split, inverseFactorial[split[0]] * inverseFactorial[split[1]] * inverseFactorial[split[2]] *
                             inverseFactorial[split[3]]);
        }
  }

  double Left(int g, const std::array<int, 4>& needs) {
    if (g == groupCount_) return needs == std::array<int, 4>{} ? 1 : 0;
    if (g == groupCount_ - 1) {  // the last group goes to what the hands still lack, if it can
      double weight = 1;
      int cards = 0;
      for (int h = North; h <= West; ++h) {
        if (needs[h] > 0 && !(groups_[g].hands & (1u << h))) return 0;
        weight *= inverseFactorial[needs[h]];
        cards += needs[h];
      }
      return cards == groups_[g].cards ? weight : 0;
    }
    const uint32_t key = uint32_t(g << 16 | needs[0] | needs[1] << 4 | needs[2] << 8 | needs[3] << 12);
    size_t slot = (key * 2654435761u) % memoSize;
    for (; keys_[slot] != noKey; slot = (slot + 1) % memoSize)
      if (keys_[slot] == key) return weights_[slot];
    double weight = 0;
    ForEachSplit(g, needs, [&](const std::array<int, 4>& split, double w) { weight += w * Left(g + 1, Minus(needs, split)); });
    // the slot found empty may have been taken meanwhile by the groups after this one
    while (keys_[slot] != noKey) slot = (slot + 1) % memoSize;
    keys_[slot] = key;
    return weights_[slot] = weight;
  }

  std::array<TGroup, 4> groups_{};
  int groupCount_ = 0;
  std::array<int, 4> needs_{};
  std::array<uint32_t, memoSize> keys_;
  std::array<double, memoSize> weights_;
};

// One attempt. Each pool it draws from is the free cards of some whole suits, or a suit's small
// cards, in suit order and low to high: the counts alone tell the suit of the card at the position a
// draw picks, and the suits are all the void marks depend on. So an attempt keeps each card as its
// hand, suit and place among the suit's free cards (where its small cards come first), and picks the
// cards out for the deal kept: the very cards the draws from the pools would have given.
class TAttempt {
 public:
  explicit TAttempt(const TFillPlan& plan) : plan_(plan) {}
  // A random attempt stops as soon as the pattern can no longer be kept: the rare patterns run many
  // attempts.
  int Run(TFillDraws draws);
  TDeal Deal() const;  // the cards drawn so far and the placed ones

 private:
  struct TDrawn {
    uint16_t hand, suit, place;
  };
  void DrawPlaceholders();
  int RunAtRandom();
  int RunExactly();
  const TFillPlan& plan_;
  std::array<TDrawn, 52> drawn_{};
  int drawnCount_ = 0;
};

int TAttempt::Run(TFillDraws draws) {
  drawnCount_ = 0;
  DrawPlaceholders();
  return draws == TFillDraws::AtRandom ? RunAtRandom() : RunExactly();
}

void TAttempt::DrawPlaceholders() {
  std::array<int, 4> smallCards = plan_.smallCards;
  for (int i = 0; i < plan_.placeholderSuits; ++i) {
    const TPlaceholders& placeholders = plan_.placeholders[i];
    for (int n = 0; n < placeholders.count; ++n)
      drawn_[drawnCount_++] = {uint16_t(placeholders.hand), uint16_t(placeholders.suit),
                               uint16_t(Random(smallCards[placeholders.suit]--))};
  }
}

int TAttempt::RunAtRandom() {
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

  std::array<int, 4> lacking = plan_.lacking;
  // Each hand first from the suits the user has left open for it.
  for (int h = North; h <= West; ++h) {
    const unsigned suits = plan_.firstSuits[h];
    for (int size = Total(OfSuits(left, suits)); lacking[h] > 0 && size > 0; --lacking[h], --size) {
      draw(h, suits, size);
      if (!TSuitRoom::Fits(lanes)) return fillVoidBroken;
    }
  }

  for (int h = North; h <= West; ++h)
    for (; lacking[h] > 0; --lacking[h]) {
      const TSuit suit = draw(h, allSuits, Total(left));
      if (!(plan_.exactSuits[h] & (1u << suit)) || !TSuitRoom::Fits(lanes)) return fillVoidBroken;
    }
  return fillDone;
}

// Every completion alike: the counts of each group in each hand by their weight, then each group's
// free cards to those hands as a shuffle would give them.
int TAttempt::RunExactly() {
  if (!plan_.Completable()) return fillVoidBroken;
  TCompletions completions(plan_);
  std::array<std::array<int, 4>, 4> counts{};
  if (!completions.DrawCounts(counts)) return fillVoidBroken;
  std::array<int, 4> left = plan_.cardsLeft;
  for (int g = 0; g < completions.GroupCount(); ++g) {
    const unsigned suits = completions.Group(g).suits;
    int pool = completions.Group(g).cards;
    for (int h = North; h <= West; ++h)
      for (int n = 0; n < counts[g][h]; ++n) {
        // the position's suit among the group's suits, low to high
        int place = Random(pool--), s = club;
        for (; !(suits & (1u << s)) || place >= left[s]; ++s)
          if (suits & (1u << s)) place -= left[s];
        --left[s];
        drawn_[drawnCount_++] = {uint16_t(h), uint16_t(s), uint16_t(place)};
      }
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

}  // namespace

void SavePattern() {
  for (const auto& seat : Seats)
    for (TSuitData& suit : seat->Suits) {
      suit.SavedHolding = suit.Holding;
      suit.SavedSmallCount = suit.SmallCount;
      suit.SavedVoid = suit.Void;
    }
}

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
  // The hands keep the pattern until an attempt succeeds.
  TAttempt attempt(plan);
  int result = fillVoidBroken;
  if (plan.Completable()) {
    for (int n = 0; n < maxFillAttempts && result == fillVoidBroken; ++n) result = attempt.Run(TFillDraws::AtRandom);
    if (result == fillVoidBroken) result = attempt.Run(TFillDraws::Exactly);
  }
  if (result != fillDone) {
    ShowMessage(Msg("scd_lessrestrictive", "Use a less restrictive hand pattern"));
    return fillVoidBroken;
  }
  DealOut(attempt.Deal());
  return fillDone;
}
