#pragma once
// The custom dealer's deck: a button for each card, the placeholder "x" and the void mark of each
// suit, and a marker under the suit that typed ranks go to. A click on a card tells the window.
#include <QWidget>
#include <array>

#include "core/graphic_types.h"
#include "database/custom_dealer/custom_deal.h"

class QLabel;
class TCardButton;

class TDealerDeck : public QWidget {
  Q_OBJECT
 public:
  static constexpr int DesignHeight = 560;  // at zoom 0

  // The deck at the top of its parent, as wide as it, drawn from the deal's model.
  TDealerDeck(QWidget* parent, const TCustomDeal& deal);

  std::array<std::array<TCardButton*, 15>, 4> CardButtons{};  // [suit][rank index]
  std::array<QLabel*, 4> SuitMarkers{};

  // The buttons as the deal's deck has them: taken, dealt to whom, enabled.
  void RefreshDeck();
  // The marker moves to the new suit; shown says whether it shows there.
  void ShowCurrSuit(int oldSuit, int newSuit, bool shown);
  void HideSuitMarkers();
  // The deck on the table's colour, its suit markers legible on it.
  void SetColors(TColor table);

 signals:
  void CardClicked(int suit, int rank);

 private:
  const TCustomDeal& Deal;
};
