#pragma once
// A seat holding the cards of a hand written spades first ("AKQ.JT9.8765.432"), lengths counted;
// any number of cards.
#include <string>

#include "core/cards.h"
#include "core/hand_seats.h"

inline TSeat SeatWith(THand hand, const std::string& text, int displayPos = 0) {
  TSeat seat(hand);
  int suit = spade;
  for (char c : text) {
    if (c == '.')
      --suit;
    else
      seat.Suits[suit].Holding |= RankMask(1) << RankChars.find(c);
  }
  seat.CalcShape();
  seat.DisplayPos = displayPos;
  return seat;
}
