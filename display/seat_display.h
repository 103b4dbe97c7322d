#pragma once
// The display side of the seats at the table: each seat's thirteen card controls beside its hand
// panel, laid out face up or as backs, its hand as text in its grid, and its played card moved or
// slid to its spot on the table. The arithmetic is core/table_layout's; this applies it.
//
// A seat's PlayedPanel and DDBestPanel are the play steps' mark numbers (CardMarks); the controls
// show the cards in display order, so a control is always found by the card it shows.
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "core/cards.h"
#include "core/hand_seats.h"
#include "core/seats.h"
#include "core/table_layout.h"
#include "display/panel_card.h"

class TBridgeGrid;

class TSeatDisplay {
 public:
  // The controls are made on owner, which also owns them; handPanel is the seat's hand panel.
  TSeatDisplay(THand seat, QWidget* owner, QWidget* handPanel);

  THand Seat;
  QPointer<QWidget> HandPanel;
  // Cards[1..13] show the hand; Cards[0] is unused.
  std::array<QPointer<TPanelCard>, 14> Cards;

  // The seat's holdings into its controls in display order, each bound to its card's mark.
  void DealToPanels(tTrump trump);
  // Face up or as backs as the deck style and HandShown require; the hand panel is repainted.
  void ShowHand();
  void LayoutCardsBack();
  void LayoutCardsFaceUp();
  // The hand as text in its grid HandGrids[DisplayPos] (only while HandShown).
  void ShowHandText();
  // SpotLeft, SpotTop of the seat from the table panel BoardPanel.
  void CalcTrickSpot();
  // Puts the played card on its spot: at once, or sliding in twenty timer steps when SlidingCards
  // is set. A slide still running is ended first.
  void AnimatePlayedCard(bool redraw);
  void EnablePlayableCards(bool allow);
  void ResetCardMarks();
  // The controls show the marks anew after the play steps have changed them.
  void ShowCardMarks();

  // Control 1..13 showing the card: the first with that rank and suit, 1 when none.
  int FindCardPanel(int rank, TSuit suit) const;
  // Control 1..13 showing the card code, 14 when none.
  int PanelOfCard(CardCode card) const;
  bool PanelShowsCard(TSuit suit, int rank, int index) const;
  // The control of the card on the table, 0 when none.
  int PlayedControl() const;

 private:
  TSeat& Hand() const;
  QWidget* Owner() const;
  // A panel's rectangle in the coordinates of the controls' window.
  TBox BoxOf(const QWidget* panel) const;
  // The controls that stay in the hand: dealt, not played, not on the table.
  std::vector<TPanelCard*> HeldControls() const;
};

// Program-wide: the display of each seat by THand, and the text grids by display position. The
// main window makes them with its seats; the controls and grids belong to its window.
extern std::array<std::unique_ptr<TSeatDisplay>, 4> SeatDisplays;
extern std::array<QPointer<TBridgeGrid>, 4> HandGrids;

// The display of a seat; RangeError when it has not been made.
TSeatDisplay& SeatDisplay(int seat);

// Control of the seat to play showing the card; 14 for card 0 and when none.
int PanelOfCardToPlay(CardCode card);
// ResetCardMarks of every seat, every control but those on the table white.
void ClearAllCardMarks();
// North's last controls show a dealt card rather than the controls' first state.
bool HandsAreDealt();
// Hides the hand controls of every seat and repaints the hand panels (what the main window calls
// repainting all hands).
void HideAllHandCards();
// Dummy (the declarer's partner) is shown and laid out again.
void ExposeDummy(int declarer);

// Ends a slide still running: its card lands on its spot. False when none was running.
bool EndCardSlide();
// A played card is still sliding to its spot.
bool CardSlideRunning();
// Milliseconds between two steps of a slide.
constexpr int SlideStepMs = 15;

// No seat displays, no grids, no slide (tests).
void ResetSeatDisplays();
