#pragma once
// The four seats at the table: their card controls beside the hand panels, which hands are face
// up, and the seats moved into the panels from the viewer's side. The window makes the panels and
// lays them out; this object puts the seats into them.
#include <array>
#include <string>

#include "core/seats.h"
#include "core/text_wrap.h"

class QFrame;
class QLabel;
class QWidget;
class TBridgeGrid;

class TTableHands {
 public:
  // By display position: top, right, bottom, left.
  struct TPanels {
    QWidget* Window = nullptr;      // repainted when the hands change
    QWidget* ClientArea = nullptr;  // the card controls' parent
    QFrame* Table = nullptr;
    std::array<QWidget*, 4> HandPanels{};
    std::array<QLabel*, 4> SeatStrips{};
    std::array<TBridgeGrid*, 4> HandGrids{};
  };
  // zoom: the window's zoom step, which its layout keeps.
  TTableHands(const TPanels& panels, const int& zoom);

  const TPanels Panels;

  // The seat at the bottom of the table.
  THand ViewSeat = South;

  // The seats' displays over the hand panels, each seat at its own position until a deal arranges them.
  void SetUpSeatDisplays();
  // The seats into the panels from the viewer's side, with their strips' captions.
  void ArrangeSeats();
  // Which hands are face up, and the seats' cards or text grids shown accordingly.
  void Show4Hands();
  void LayoutSeatCards(THand seat);
  // The seats' own display (card controls, trick spots) follows its panel here.
  void PlaceSeatHand(int displayPos);
  // The backs drawn again in the colours of the theme.
  void RedrawHandBacks();
  // A seat's strip: its name, the player and, when asked for, the high-card points.
  TNamedText SeatLabel(THand seat) const;

 private:
  void RaiseHandPanels();
  // The strip as wide as its text within its panel, the player's name giving way to the points.
  void FitSeatStrip(int displayPos);

  std::array<TNamedText, 4> StripTexts;  // by display position

  const int& Zoom;
};
