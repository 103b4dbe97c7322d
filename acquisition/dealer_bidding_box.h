#pragma once
// The custom dealer's bidding box: the bids, Pass, Double and Redouble, the alert, take-back and
// clear-all buttons, and the auction so far in the seats' columns; over its top, once the auction
// is complete, the choice of the opening lead. The box shows the auction the window holds and
// tells it of each call clicked; the window connects the other buttons.
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "core/graphic_types.h"
#include "database/custom_dealer/dealer_auction.h"

class QLabel;
class QPushButton;
class TBridgeGrid;
class TBridgeLab;
class TPanelButton;

class TDealerBiddingBox : public QWidget {
  Q_OBJECT
 public:
  // The box at the top of its parent, as wide as it; hidden until the bidding starts.
  explicit TDealerBiddingBox(QWidget* parent);

  QLabel* BidTitle = nullptr;
  QLabel* SeatToCall = nullptr;
  QWidget* BidPad = nullptr;
  std::array<std::array<TPanelButton*, 8>, 5> BidButtons{};  // [strain][level 1..7]
  TPanelButton *PassBtn = nullptr, *DblBtn = nullptr, *RdblBtn = nullptr;
  TPanelButton *AlertBtn = nullptr, *TakeBackBtn = nullptr, *ClearAllBtn = nullptr;
  TBridgeGrid* BidReview = nullptr;
  QWidget* LeadPanel = nullptr;
  QLabel* ClickLead = nullptr;
  TBridgeLab* LeadLabel = nullptr;
  QLabel* ThenSave = nullptr;
  QPushButton* RedoBidding = nullptr;

  // The captions in the language of the window, at each showing.
  void ApplyCaptions();
  void SetColors(TColor table);
  // The calls from the dealer's column on, the bids and doubles the auction allows, the seat to
  // call, and take-back and alert while there is a call.
  void ShowAuction(const std::vector<std::string>& calls, const TDealerAuctionState& auction, int dealer);
  // The lead chosen (a card's caption) and the word to save the deal; empty: none yet.
  void ShowLead(const std::string& card);

 signals:
  // A call of the pad clicked: "1C" to "7NT", "Pass", "X" or "XX".
  void CallClicked(const std::string& call);

 private:
  void SetupBidReview(const std::vector<std::string>& calls, int dealer);
  void AdjustBidBox(const TDealerAuctionState& auction, bool anyCall);
  void CreateLeadPanel();
};
