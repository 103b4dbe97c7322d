#pragma once
// Where the hands lie at the table: the order of a hand's suits, the places of its cards face up
// or as a row of backs beside its hand panel, the spot its played card goes to and the steps of
// the card's slide there. Pure arithmetic on the panels' rectangles and the card deck's figures;
// the display applies it to the card controls.
#include <array>
#include <vector>

#include "core/cards.h"
#include "core/hand_seats.h"
#include "core/seats.h"

// A panel's or a card's place in the window's pixels.
struct TBox {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  friend bool operator==(const TBox&, const TBox&) = default;
};
struct TPlace {
  int Left = 0, Top = 0;
  friend bool operator==(const TPlace&, const TPlace&) = default;
};

// What the layout needs of the card deck.
struct TDeckFigures {
  int CardWidth = 0, CardHeight = 0;
  int DeckStyle = 0;  // 0 letters, 1 old cards, 2 new cards, 3 symbols
  int ScreenPct = 0;  // the zoom step
};

// The suit shown at display position 0..3 (0 first): while a hand is played (play mode 2) with a
// suit as trump the trump comes first and the colours alternate, else spades, hearts, clubs,
// diamonds; West shows them in the reverse order while MirrorWest is set.
TSuit SuitAtPosition(int seat, int position, int playMode, tTrump trump);

// The seat's cards in display order (at most 13), highest first within each suit. Sets each suit's
// Length and clears the card on the table (PlayedPanel, PlayedCard).
std::vector<CardCode> DealDisplayOrder(TSeat& seat, tTrump trump);

// Number of cards in the seat's longest suit (by Length).
int LongestSuitLength(const TSeat& seat);

// The places of a closed hand's shown cards, in order: an overlapping row of backs, across the
// table for display positions 0 and 2 (centred for the seat's total of cards), down beside it for
// 1 and 3.
std::vector<TPlace> BackPlaces(int displayPos, int totalCards, int shownCount, const TBox& hand, const TBox& table,
                               const TDeckFigures& deck);

// The places of an open hand's shown cards, given the suit of each in display order: one row of
// suit groups for positions 0 and 2, one row per suit for 1 and 3. Deck style 0 shows no cards.
std::vector<TPlace> FaceUpPlaces(const TSeat& seat, const std::vector<TSuit>& shownSuits, const TBox& hand,
                                 const TBox& table, const TDeckFigures& deck);

// The spot on the table of the card played from display position 0..3.
TPlace TrickSpot(int displayPos, const TBox& table, const TDeckFigures& deck);

// The twenty places of a played card sliding from start to spot, the last one the spot.
constexpr int SlideSteps = 20;
std::array<TPlace, SlideSteps> SlidePlaces(TPlace start, TPlace spot);
