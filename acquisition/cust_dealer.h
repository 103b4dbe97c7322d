#pragma once
// The custom dealer: a window in which deals are built one at a time, card by card, by pattern or
// by paste, completed at random, given an auction with alerts and an opening lead, and saved with
// their board data into a deal database. The deal state and its rules live in TCustomDeal and the
// seats; the window's panels (the table's hands, the deck, the bidding box with the lead choice and
// the board data) show them, and the window turns their clicks, its keys and the drags into calls.
#include <QPoint>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/cards.h"
#include "core/graphic_types.h"
#include "database/custom_dealer/custom_deal.h"
#include "database/custom_dealer/custom_deal_file.h"
#include "database/custom_dealer/dealer_auction.h"
#include "display/dialog_frame.h"

class QPushButton;
class TCustCard;
class TDealerBiddingBox;
class TDealerBoardData;
class TDealerDeck;
class TDealerHands;

class TCustDealer : public TDialogFrame {
  Q_OBJECT
 public:
  explicit TCustDealer(QWidget* parent = nullptr);
  ~TCustDealer() override;

  TCustomDeal Deal;  // the deck and the placement rules over the seats

  TDealerHands* PanelMiddle = nullptr;  // the table and its hands
  // The deck, the bidding box with the lead choice, and the commands share the right-hand column.
  QWidget* PanelRight = nullptr;
  TDealerDeck* DeckPanel = nullptr;
  TDealerBiddingBox* BiddingPanel = nullptr;
  TDealerBoardData* PanelBottom = nullptr;  // the board data below the table
  QPushButton *ButClear = nullptr, *ButFinishDealing = nullptr, *Pastehandrecord1 = nullptr;
  QPushButton *AddBidBtn = nullptr, *SaveDeal = nullptr, *HelpBtn = nullptr, *OKBtn = nullptr, *CancelBtn = nullptr;

  // The auction from the dealer on, with its alerts as the alerts window holds them.
  std::vector<std::string> BidList;
  std::vector<TAlertRow> Alerts;
  TDealerAuctionState Auction;
  TColor LeaderColor = 0;  // the leader's panel before it turned yellow
  bool MadeFile = false;  // the deals go into a database this window made
  bool GoingOn = false;   // the deals go on into the open file, which holds deals dealt before
  bool Building = false;  // the hands or the auction changed since the opening or the last save

  // The database the deals go to, chosen before the window shows: false when there is none. goOn:
  // the open file, unasked, which holds the deals dealt before (back from their bottom player).
  bool ChooseFile(bool goOn = false);
  void FormShow() override;
  void FormResize() override;
  // As big as its panels at the zoom step, a margin around them.
  QSize NeededSize() const override;
  void FormClose() override;
  // Closing (OK, Esc, Cancel, the title bar) with a deal being built asks first; OK then commits
  // the deals and leaves their database for the main window.
  void done(int result) override;
  // The dealer's keys, decided on their press with the modifiers of the press.
  void FormKeyDown(const QKeyEvent& key);

  // Placement.
  void DealClick(int suit, int rank);
  void PanelClick(int hand);
  // A card let go of with the pointer at a point of the window; quick within 500 ms of its press.
  void CardReleased(const TCustCard& card, QPoint pointer, bool quick);
  void HandChanged(int hand);
  bool DealBeingBuilt() const;
  void ShowSaveAble(bool allComplete);
  void ButtonsOn(bool on);
  void EnableHands(bool on);
  void ButClearClick();
  void ButFinishDealingClick();
  void PastehandrecordClick();
  void PasteText(const std::string& text);

  // Bidding and the opening lead.
  void AddBidBtnClick();
  void BidPadClick(const std::string& call);
  void AddBid();
  void ProcessBids();
  void AlertBtnClick();
  void InitAlerts();
  void TakeBackBtnClick();
  void ClearBidding();
  void RedoBiddingClick();
  void LeadCard(const TCustCard& card);
  void ClearLead();
  void LeaveAuction();  // back to dealing from the bidding or the lead choice
  void LeaveLeadChoice();  // back to the bidding, the leader's panel as it was and no lead
  bool Bidding() const;

  // Saving and closing.
  void ButStore();
  TCustomBoard Board() const;
  void SaveDealClick();
  void SwapBtnClick();
  void HelpBtnClick();
  void OKBtnClick();
  void CancelBtnClick();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void CreateCommands();
  void SyncAlertsFromWindow();
  void ShowAlerts();

  std::unique_ptr<QObject> Keys;  // the presses of the dealer's keys, wherever the focus is
  std::array<std::array<RankMask, 4>, 4> ShownHands{};  // the main window's hands as the dealer opened
};

// Shows the dealer modally and returns its result: 1 after OK (the deals' database stays open in
// BridgeFile), 2 Cancel, 11 Esc. goOn: back to the dealer on the open file of the deals dealt.
int ShowCustomDealer(QWidget* parent, bool goOn = false);
