/*
 * Turns the suit bit masks of the hands into evaluation figures and owns the seat objects. The
 * figures build on one another: CalcShape counts each Holding into Length and Shape,
 * EvaluatePoints derives points, controls and Zar from them, and EvaluateHand adds the K-R and
 * loser counts. Code that changes a Holding has to evaluate again before it relies on Length,
 * Shape or the points. CurrentSeat does not own its seat, so it is nulled before the seats are
 * replaced or freed.
 */
#include "core/hand_seats.h"

#include <algorithm>
#include <bit>
#include <functional>

#include "core/program_state.h"
#include "core/range_error.h"

int EvalMethod = 0;
bool MirrorWest = false;
int SlidingCards = 0;
std::array<std::unique_ptr<TSeat>, 4> Seats;
TSeat* CurrentSeat = nullptr;

namespace {

constexpr int ten = 10, jack = 11, queen = 12, king = 13, ace = 14;

constexpr RankMask Bit(int rank) { return RankMask(1) << rank; }

// The ranks held, without the bits that stand for no card.
RankMask Ranks(const TSuitData& suit) { return suit.Holding & FullSuitMask; }

int CountOf(RankMask ranks) { return std::popcount(ranks); }

constexpr RankMask AceKingQueen = Bit(ace) | Bit(king) | Bit(queen);
constexpr RankMask TenToAce = Bit(ten) | Bit(jack) | AceKingQueen;

// The four suit lengths from longest to shortest.
std::array<int, 4> SortedLengths(const TSeat& seat) {
  // Reads Length, not Holding, so CalcShape must have refreshed the lengths first.
  std::array<int, 4> lengths;
  for (int s = club; s <= spade; ++s) lengths[s] = seat.Suits[s].Length;
  std::sort(lengths.begin(), lengths.end(), std::greater<int>());
  return lengths;
}

// Starts from at most three losers and takes one off for each top honour in a long enough suit.
// The queen saves a full loser only beside another card from the ten up: Q-5-2 gives 3 - 0.5 =
// 2.5, A-Q-2 gives 3 - 1 - 1 = 1.
double SuitLosers(const TSuitData& suit) {
  RankMask ranks = Ranks(suit);
  int length = suit.CardCount();
  double losers = std::min(length, 3);
  if (ranks & Bit(ace)) losers -= 1;
  if (length >= 2 && (ranks & Bit(king))) losers -= 1;
  if (length >= 3 && (ranks & Bit(queen))) losers -= CountOf(ranks & TenToAce) >= 2 ? 1 : 0.5;
  return losers;
}

// Adds honour quality scaled by length to separate credits for honours and shortness. A-Q-5-3-2
// has quality 4 + 2 = 6, so 6 * 5 / 10 = 3, plus 3 for the ace and 1 for the backed queen: 7 in
// all.
double SuitKRPoints(const TSuitData& suit) {
  RankMask ranks = Ranks(suit);
  int length = suit.CardCount();
  auto has = [ranks](int rank) { return (ranks & Bit(rank)) != 0; };
  int topThree = CountOf(ranks & AceKingQueen);
  int topFive = CountOf(ranks & TenToAce);

  double quality = suit.HighCardPoints() + (has(ten) ? 0.5 : 0);
  if (length >= 2 && length <= 6) {
    if (has(ten) && (has(jack) || topThree >= 2)) quality += 0.5;
    if (has(9) && (has(8) || has(ten) || topFive == 2)) quality += 0.5;
    // Never adds to the nine's bonus above: without the eight and ten that one needs exactly two
    // of the top five, this one three.
    if (length >= 4 && has(9) && !has(8) && !has(ten) && topFive == 3) quality += 0.5;
  }
  // These three steps add up: nine cards without queen and jack gain 3.
  if (length >= 7 && (!has(queen) || !has(jack))) quality += 1;
  if (length >= 8 && !has(queen)) quality += 1;
  if (length >= 9 && !has(queen) && !has(jack)) quality += 1;

  double points = quality * length / 10;
  if (has(ace)) points += 3;
  if (has(king)) points += length == 1 ? 0.5 : 2;
  if (has(queen)) {
    bool backed = has(ace) || has(king);
    if (length >= 3) points += backed ? 1 : 0.75;
    else if (length == 2) points += backed ? 0.5 : 0.25;
  }
  if (has(jack)) {
    if (topThree == 2) points += 0.5;
    else if (topThree == 1) points += 0.25;
  }
  // topFive includes the ten itself, so this asks for two higher honours, or for one together with
  // the nine.
  if (has(ten) && (topFive == 3 || (has(9) && topFive == 2))) points += 0.25;
  if (length <= 2) points += 3 - length;  // void, singleton, doubleton
  return points;
}

}  // namespace

TSuitData::TSuitData(TSuit suit) : Suit(CheckRange(suit, club, spade, "suit")) {}

bool TSuitData::HasCard(int rank) const {
  CheckRange(rank, 2, 14, "rank");
  return (Holding & Bit(rank)) != 0;
}

int TSuitData::CardCount() const { return CountOf(Ranks(*this)); }

int TSuitData::HighCardPoints() const {
  RankMask ranks = Ranks(*this);
  int points = 0;
  for (int rank = jack; rank <= ace; ++rank)
    if (ranks & Bit(rank)) points += rank - 10;
  return points;
}

int TSuitData::LengthPoints() const { return Length >= 5 ? Length - 4 : 0; }

int TSuitData::CountRanksAbove(int rank) const {
  if (rank >= ace) return 0;
  if (rank < 2) return CardCount();
  // Bit(rank + 1) - 1 sets every bit up to rank, so its complement keeps the ranks above: for 12,
  // king and ace.
  return CountOf(Ranks(*this) & ~(Bit(rank + 1) - 1));
}

int TSuitData::TenOrHigherCount() const { return CountOf(Ranks(*this) & TenToAce); }

int TSuitData::SmallCardCount() const { return SmallCount + CountOf(Ranks(*this) & ~TenToAce); }

int TSuitData::LowestRank() const {
  if (Ranks(*this) == 0) throw RangeError("lowest rank of a suit without cards");
  // The :: reaches the free function; the plain name would find this member, which takes no mask.
  return ::LowestRank(Ranks(*this));
}

RankMask TSuitData::LowestCardBit() const {
  RankMask ranks = Ranks(*this);
  // The complement plus one is the two's-complement negative, which shares just the lowest set bit
  // with ranks: 10100 gives 00100 in binary.
  return ranks & (~ranks + 1);
}

TSeat::TSeat(THand seat)
    : SeatName(SeatNameConst[CheckRange(seat, North, West, "seat")]),
      DisplayPos(seat),
      Seat(seat),
      Suits{TSuitData(club), TSuitData(diamond), TSuitData(heart), TSuitData(spade)} {
  if (seat == West) MirrorWest = true;
}

void TSeat::EvaluateHand() {
  // Has to run first: it sets the Shape that CalcKRPoints reads, and ShownPoints may then already
  // hold one of the two counts below, which is reused.
  EvaluatePoints();
  KRPoints = EvalMethod == evKRPoints ? ShownPoints : CalcKRPoints();
  LTC = EvalMethod == evLTC ? ShownPoints : LosingTrickCount();
}

void TSeat::EvaluatePoints() {
  CalcShape();
  HCP = 0;
  LengthPoints = 0;
  for (const TSuitData& suit : Suits) {
    HCP += suit.HighCardPoints();
    LengthPoints += suit.LengthPoints();
  }
  Aces = CountRank(ace);
  Kings = CountRank(king);
  Controls = 2 * Aces + Kings;
  // ZarPoints reads HCP and Controls, so both must be set by now.
  Zar = ZarPoints();
  TotalPoints = HCP + LengthPoints;
  switch (EvalMethod) {
    case evKRPoints: ShownPoints = CalcKRPoints(); break;
    case evHCP: ShownPoints = HCP; break;
    case evLTC: ShownPoints = LosingTrickCount(); break;
    default: ShownPoints = TotalPoints;
  }
}

void TSeat::CalcShape() {
  for (TSuitData& suit : Suits) suit.Length = suit.CardCount();
  // The lengths written one after another: 5-4-3-1 is 5431, 10-2-1-0 is 10210.
  Shape = 0;
  for (int length : SortedLengths(*this)) Shape = Shape * (length >= 10 ? 100 : 10) + length;
}

// Taken from the lengths rather than the digits of Shape, which run together once a hand holds two
// suits of ten or more cards.
int TSeat::ZarPoints() const {
  std::array<int, 4> lengths = SortedLengths(*this);
  // The two longest suits plus the gap between longest and shortest: 12 points, 4 controls and
  // 5-4-3-1 give 12 + 4 + 10 + 4 - 1 = 29.
  return HCP + Controls + 2 * lengths[0] + lengths[1] - lengths[3];
}

double TSeat::LosingTrickCount() const {
  double losers = 0;
  for (const TSuitData& suit : Suits) losers += SuitLosers(suit);
  return losers;
}

double TSeat::CalcKRPoints() const {
  double points = 0;
  for (const TSuitData& suit : Suits) points += SuitKRPoints(suit);
  return points - (Shape == 4333 ? 0.5 : 1);
}

int TSeat::SuitsHeld() const {
  return (int)std::count_if(Suits.begin(), Suits.end(), [](const TSuitData& s) { return s.Length > 0; });
}

int TSeat::TotalCards() const {
  int cards = 0;
  for (const TSuitData& suit : Suits) cards += suit.Length + suit.SmallCount;
  return cards;
}

// Counts the marks, not the empty holdings: a suit with Length 0 but no mark is left out.
int TSeat::VoidSuits() const {
  return (int)std::count_if(Suits.begin(), Suits.end(), [](const TSuitData& s) { return s.Void; });
}

int TSeat::CountRank(int rank) const {
  return (int)std::count_if(Suits.begin(), Suits.end(), [rank](const TSuitData& s) { return s.HasCard(rank); });
}

void TSeat::ClearHand() {
  HCP = 0;
  for (TSuitData& suit : Suits) {
    suit.Holding = suit.SavedHolding = 0;
    suit.Length = suit.SmallCount = suit.SavedSmallCount = 0;
    suit.Void = false;
  }
}

void CreateSeats() {
  CurrentSeat = nullptr;
  for (int seat = North; seat <= West; ++seat) Seats[seat] = std::make_unique<TSeat>(THand(seat));
}

void FreeSeats() {
  CurrentSeat = nullptr;
  for (auto& seat : Seats) seat.reset();
}

void ResetSeats() {
  EvalMethod = 0;
  // CreateSeats below sets this to true again when it constructs West.
  MirrorWest = false;
  SlidingCards = 0;
  FreeSeats();
  CreateSeats();
}
[[maybe_unused]] const bool seatsJoined = JoinProgramReset(ResetSeats);
