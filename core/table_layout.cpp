/*
 * Computes where cards lie at the table, from panel rectangles and deck figures. DealDisplayOrder
 * lists a hand's cards by the suit order of SuitAtPosition and refreshes each suit's Length, which
 * LongestSuitLength and FaceUpPlaces then read, so it has to run before them whenever the cards
 * have changed. Display positions 1 and 3 stack downwards, 0 and 2 run across. For a played card,
 * TrickSpot gives the target and SlidePlaces the way there.
 */
#include "core/table_layout.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/program_values.h"
#include "core/range_error.h"
#include "core/screen_scale.h"

namespace {

int Round(double value) { return int(RoundHalfEven(value)); }

bool IsColumn(int displayPos) { return displayPos == 1 || displayPos == 3; }

}  // namespace

TSuit SuitAtPosition(int seat, int position, int playMode, tTrump trump) {
  CheckRange(seat, 0, 3, "seat");
  CheckRange(position, 0, 3, "display position");
  static constexpr TSuit orders[4][4] = {
      {club, heart, spade, diamond},
      {diamond, spade, heart, club},
      {heart, spade, diamond, club},
      {spade, heart, club, diamond},
  };
  // A row's number is its trump suit; row 3 serves spades as trump and also every case without an
  // alternating order.
  const int order = playMode == 2 && trump >= club && trump <= heart ? trump : 3;
  if (seat == West && MirrorWest) position = 3 - position;
  return orders[order][position];
}

std::vector<CardCode> DealDisplayOrder(TSeat& seat, tTrump trump) {
  seat.PlayedPanel = 0;
  seat.PlayedCard = 0;
  std::vector<CardCode> cards;
  for (int position = 0; position < 4; ++position) {
    TSuitData& suit = seat.Suits[SuitAtPosition(seat.Seat, position, PlayMode, trump)];
    // Counts the whole suit, even if the limit of 13 below keeps some of its cards out of the
    // list.
    suit.Length = suit.CardCount();
    for (int rank = 14; rank >= 2; --rank)
      if (cards.size() < 13 && suit.HasCard(rank)) cards.push_back(MakeCard(suit.Suit, rank));
  }
  return cards;
}

int LongestSuitLength(const TSeat& seat) {
  int longest = 0;
  for (const TSuitData& suit : seat.Suits) longest = std::max(longest, suit.Length);
  return longest;
}

std::vector<TPlace> BackPlaces(int displayPos, int totalCards, int shownCount, const TBox& hand, const TBox& table,
                               const TDeckFigures& deck) {
  CheckRange(displayPos, 0, 3, "display position");
  const int step = ScalePercent(9, deck.ScreenPct);
  int left;
  if (displayPos == 1)
    left = hand.Left;
  else if (displayPos == 3)
    left = table.Left - deck.CardWidth - step - 2;
  else
    left = table.Left + (table.Width - (deck.CardWidth - step + totalCards * step)) / 2;
  int top = hand.Top;
  std::vector<TPlace> places;
  for (int i = 0; i < shownCount; ++i) {
    places.push_back({left, top});
    (IsColumn(displayPos) ? top : left) += step;
  }
  return places;
}

std::vector<TPlace> FaceUpPlaces(const TSeat& seat, const std::vector<TSuit>& shownSuits, const TBox& hand,
                                 const TBox& table, const TDeckFigures& deck) {
  CheckRange(seat.DisplayPos, 0, 3, "display position");
  const int style = deck.DeckStyle;
  if (style == 0) return {};
  const int pos = seat.DisplayPos;
  const int w = deck.CardWidth;
  // At least 4, so the division by L - 1 below cannot hit zero.
  const int L = std::max(4, LongestSuitLength(seat));
  int s = Round(w * (style == 1 ? 0.24 : style == 2 ? 0.29 : 0.32));
  const int g = style == 3 ? Round(w * 0.05) : Round(w * 0.31);
  auto rowWidth = [&] { return w + std::max(4, L - 1) * s + g; };
  int r = rowWidth();
  if (IsColumn(pos) && hand.Width <= r) {
    // Spreads the excess over the overlaps: 12 pixels too many with L = 5 make each step 3
    // smaller.
    s -= Round(double(r - hand.Width) / (L - 1));
    r = rowWidth();
  }
  const int v = (table.Height - deck.CardHeight) / 3 + (style == 1 || style == 3 ? 2 : 0);
  // Starts one row too high, because the first card already counts as a new suit and adds v in the
  // loop.
  int top = hand.Top - v;
  int startX = 0;
  int x = 0;
  if (pos == 1) {
    startX = hand.Left;
  } else if (pos == 3) {
    startX = hand.Left + std::max(0, hand.Width - r) + Round(s * 0.06);
  } else {
    top = hand.Top;
    int t = w + (seat.TotalCards() - 1) * s;
    // Outside style 3 each change of suit adds an extra step, so two suits held widen the row by
    // one.
    if (style != 3) t += (seat.SuitsHeld() - 1) * s;
    if (t > table.Width) {
      s = Round(s * 0.97);
      x = std::max(hand.Left, table.Left + table.Width - (t - Round(s * 0.03)));
    } else {
      x = table.Left + (table.Width - t) / 2;
    }
    // Outside style 3 the loop also adds a step before the first group, which this takes back.
    x -= style == 3 ? Round(s * 0.1) : Round(s * 1.12);
  }
  std::vector<TPlace> places;
  for (size_t i = 0; i < shownSuits.size(); ++i) {
    const TSuit suit = shownSuits[i];
    // Groups are found by comparing neighbours, so the cards of a suit must be adjacent in
    // shownSuits.
    if (i == 0 || suit != shownSuits[i - 1]) {
      if (IsColumn(pos)) {
        x = startX;
        top += v;
      } else if (style != 3) {
        x += s;
      }
    }
    places.push_back({x, top});
    const int length = seat.Suits[suit].Length;
    // A suit of more than 6 cards that is not the longest gets its own step, which fits it to the
    // panel's width.
    if (IsColumn(pos) && length > 6 && length != L)
      x += (hand.Width - w - 4) / (length - 1);
    else
      x += s;
  }
  return places;
}

TPlace TrickSpot(int displayPos, const TBox& table, const TDeckFigures& deck) {
  CheckRange(displayPos, 0, 3, "display position");
  const int X = table.Left, Y = table.Top, W = table.Width, H = table.Height;
  const int cw = deck.CardWidth, ch = deck.CardHeight;
  // Three card widths leave four equal gaps across, two heights three gaps down: a width of 500
  // with cards of 80 gives 260 / 4 = 65.
  const int hg = (W - 3 * cw) / 4, vg = (H - 2 * ch) / 3;
  switch (displayPos) {
    case 0: return {X + (W - cw) / 2, Y + vg + 2};
    case 1: return {X + W - cw - hg, Y + (H - ch) / 2};
    case 2: return {X + (W - cw) / 2, Y + ch + 2 * vg};
    default: return {X + hg, Y + (H - ch) / 2};
  }
}

std::array<TPlace, SlideSteps> SlidePlaces(TPlace start, TPlace spot) {
  // the distances in single precision, as the slide has always measured them
  const float dx = float(spot.Left - start.Left), dy = float(spot.Top - start.Top);
  std::array<TPlace, SlideSteps> places;
  for (int k = 1; k <= SlideSteps; ++k) {
    const float fx = float(k) * (dx / 20.0f), fy = float(k) * (dy / 20.0f);
    // Each place is rounded from the start and not from the previous place, so rounding errors do
    // not add up along the slide.
    places[k - 1] = {start.Left + Round(fx), start.Top + Round(fy)};
  }
  return places;
}
