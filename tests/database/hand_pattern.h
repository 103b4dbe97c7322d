#pragma once
// The four hands as a custom-dealer pattern, written in short for tests and benchmarks.
#include <array>
#include <string>
#include <string_view>

#include "core/hand_seats.h"

// A hand written spades.hearts.diamonds.clubs: ranks "AKQJT98765432", "x" a placeholder, "v" a void
// mark; missing suits are left open.
using THands = std::array<std::string, 4>;  // by seat

struct TPattern {
  std::array<std::array<RankMask, 4>, 4> holding{};  // [seat][suit]
  std::array<std::array<int, 4>, 4> small{};
  std::array<std::array<bool, 4>, 4> voided{};
};

inline TPattern Parse(const THands& hands) {
  TPattern pattern;
  for (int h = North; h <= West; ++h) {
    int s = spade;
    for (char c : hands[h]) {
      if (c == '.') --s;
      else if (c == 'x') ++pattern.small[h][s];
      else if (c == 'v') pattern.voided[h][s] = true;
      else pattern.holding[h][s] |= RankMask(1) << (std::string_view("23456789TJQKA").find(c) + 2);
    }
  }
  return pattern;
}

inline void PlacePattern(const THands& hands) {
  const TPattern pattern = Parse(hands);
  for (int h = North; h <= West; ++h)
    for (int s = club; s <= spade; ++s) {
      TSuitData& suit = Seats[h]->Suits[s];
      suit.Holding = pattern.holding[h][s];
      suit.Length = suit.CardCount();
      suit.SmallCount = pattern.small[h][s];
      suit.Void = pattern.voided[h][s];
    }
}

// The hands as they stand, in the form Parse reads.
inline TPattern Current() {
  TPattern now;
  for (int h = North; h <= West; ++h)
    for (int s = club; s <= spade; ++s) {
      const TSuitData& suit = Seats[h]->Suits[s];
      now.holding[h][s] = suit.Holding;
      now.small[h][s] = suit.SmallCount;
      now.voided[h][s] = suit.Void;
    }
  return now;
}

