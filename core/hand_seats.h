#pragma once
// The four hands at the table: their live holdings and the figures of their evaluation.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/cards.h"
#include "core/seats.h"

// One suit of one hand.
class TSuitData {
 public:
  explicit TSuitData(TSuit suit);  // RangeError for a suit outside club..spade

  RankMask Holding = 0;  // bit r for rank r (2..14); other bits are ignored
  int32_t Length = 0;    // number of cards, refreshed from Holding by TSeat::CalcShape
  int32_t SmallCount = 0;  // unspecified small cards ("x") of the custom dealer
  RankMask SavedHolding = 0;  // the custom dealer's copies
  int32_t SavedSmallCount = 0;
  TSuit Suit;
  bool Void = false;  // marked void by the custom dealer
  bool SavedVoid = false;

  bool HasCard(int rank) const;  // RangeError for a rank outside 2..14
  int CardCount() const;
  int HighCardPoints() const;  // ace 4, king 3, queen 2, jack 1
  int LengthPoints() const;    // one for every card of Length beyond four
  int CountRanksAbove(int rank) const;  // any rank: below 2 counts every card, 14 and above none
  int TenOrHigherCount() const;
  int SmallCardCount() const;  // SmallCount plus the ranks 2..9
  int LowestRank() const;      // RangeError for a suit without cards
  RankMask LowestCardBit() const;  // 0 for a suit without cards
};

// One hand at the table. Its card controls, hand panel and their layout belong to the display layer,
// which keeps them beside the seat.
class TSeat {
 public:
  explicit TSeat(THand seat);  // RangeError for a seat outside North..West; creating West sets MirrorWest

  // Evaluation figures, filled by EvaluateHand.
  int32_t Aces = 0, HCP = 0, Kings = 0, Controls = 0, Zar = 0, Shape = 0;
  double LTC = 0, LengthPoints = 0, TotalPoints = 0, ShownPoints = 0, KRPoints = 0;

  CardCode PlayedCard = 0;  // played to the current trick, 0 when none
  int32_t SpotLeft = 0, SpotTop = 0;  // where the played card lies on the table
  bool HandShown = false;
  std::string SeatName;  // fixed English name
  uint8_t DDBestPanel = 0;  // card control of the double-dummy best card
  int32_t DisplayPos;  // 0 top, 1 right, 2 bottom, 3 left
  THand Seat;
  tTrump Trump = NT;  // strain of the contract as this hand sees it
  std::array<TSuitData, 4> Suits;  // club .. spade
  uint8_t PlayedPanel = 0;  // card control 1..13 played to the current trick, 0 when none

  void EvaluateHand();
  // The figures a pass over every deal reads: the shape, the points ShownPoints takes by EvalMethod
  // and Zar; the others stay as they were.
  void EvaluatePoints();
  void CalcShape();  // Length of each suit from its holding, and Shape
  int ZarPoints() const;
  double LosingTrickCount() const;
  double CalcKRPoints() const;  // the K-R count; needs Shape

  int SuitsHeld() const;
  int TotalCards() const;  // Length plus SmallCount over the suits
  int VoidSuits() const;
  int CountRank(int rank) const;  // suits holding the rank; RangeError for a rank outside 2..14
  void ClearHand();
};

// Which figure ShownPoints takes.
constexpr int evTotalPoints = 1, evKRPoints = 2, evHCP = 3, evLTC = 4;
extern int EvalMethod;  // any value but 2..4 (0 until set) gives TotalPoints
extern bool MirrorWest;  // West shows its suits in the reverse order
extern int SlidingCards;  // 0 or 1: whether played cards slide to the table

extern std::array<std::unique_ptr<TSeat>, 4> Seats;  // by THand
extern TSeat* CurrentSeat;  // the seat to play; null until chosen

// The main window creates the seats North, East, South, West when it is created and frees them when
// it is destroyed.
void CreateSeats();
void FreeSeats();
// Four new seats and the values above at their start-up values (tests).
void ResetSeats();
