#pragma once
// The custom dealer's table: the four hands, each a panel with its seat's name, its card count and
// its cards as the seats hold them. The table tells the window of a click on a hand's panel while
// dealing and of a card let go of; the window decides what they do to the deal.
#include <QPoint>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "acquisition/cust_card.h"
#include "core/graphic_types.h"
#include "database/custom_dealer/custom_deal.h"

class QLabel;

class TDealerHands : public QWidget {
  Q_OBJECT
 public:
  // The table at zoom 0: North and South across it, East and West side by side between them.
  static constexpr int DesignWidth = 640, NorthHeight = 130, SideHeight = 230;
  static constexpr int DesignHeight = 2 * NorthHeight + SideHeight;

  // The table in the window, drawn from the deal's model at the zoom step zoom gives. The cards are
  // the window's children, so that a drag carries them across all of it.
  TDealerHands(QWidget* window, const TCustomDeal& deal, std::function<int()> zoom);

  std::array<QLabel*, 4> DealHandPanels{};  // a label paints its frame's bevel
  std::array<QLabel*, 4> HandLabels{};
  std::array<QLabel*, 4> CountLabels{};
  std::array<std::array<TCustCard*, HandSlots>, 4> CustCards{};
  int LeadSeat = North;  // while the lead is chosen, its panel is yellow

  // A hand's cards, placeholders and void marks at their places in the window, its panel in its
  // colour with the bevel of its count (sunken short of 13, raised beyond), its count anew.
  void PrintCustomHand(int hand);
  void LabelHand(int hand);
  std::string CardLabel(int count) const;
  // The seats' names in the interface language, each count beside its name.
  void ShowSeatNames();
  void ShowCurrHand(int oldHand, int newHand);
  // The panel itself stays enabled, so that its seat name and count stay readable; its clicks only
  // count while dealing.
  void EnableOneHand(int hand, bool on);
  // The leader's yellow while the lead is chosen; else the current hand short of 13 cards, and any
  // hand beyond 13, stand out.
  TColor HandColor(int hand) const;
  // Where the hands lie, in the window's coordinates, for DropTargetHand.
  TDropAreas DropAreas() const;

 signals:
  // A hand's panel clicked while dealing.
  void HandClicked(int hand);
  // A card let go of while dealing, the pointer at a point of the window; quick within 500 ms.
  void CardDropped(TCustCard* card, QPoint pointer, bool quick);
  // A card clicked while the lead is chosen.
  void CardLed(TCustCard* card);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int Scale(int value) const;  // a design size at the window's zoom step

  const TCustomDeal& Deal;
  const std::function<int()> Zoom;
};
