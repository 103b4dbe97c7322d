#pragma once
// The custom dealer: a window in which deals are built one at a time, card by card, by pattern or
// by paste, completed at random, given an auction with alerts and an opening lead, and saved with
// their board data into a deal database. The deal state and its rules live in TCustomDeal and the
// seats; this window shows them and turns clicks, keys and drags into their calls.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/graphic_types.h"
#include "database/custom_dealer/custom_deal.h"
#include "database/custom_dealer/custom_deal_file.h"
#include "database/custom_dealer/dealer_auction.h"
#include "display/dialog_frame.h"
#include "display/panel_card.h"

class QLabel;
class QPushButton;
class QToolButton;
class TBridgeGrid;
class TBridgeLab;
class TCardButton;
class TCustDealer;
class TPanelButton;
class TRadioGroup;

// The play modes of the dealer's card slots.
constexpr int DealingMode = 6, BiddingMode = 0, LeadMode = 2, DealerClosedMode = 3;

// One slot of a hand: a card, a placeholder or a void mark, which a click returns to the deck and a
// drag moves to another hand; while the opening lead is chosen, a click on the leader's card leads it.
class TCustCard : public TPanelCard {
  Q_OBJECT
 public:
  TCustCard(QWidget* owner, TCustDealer& dealer, int hand, int slot);
  const int Hand;

 protected:
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  TCustDealer& Dealer;
};

// A filled rectangle with an outline: the board picture's vulnerability marks.
class TShape : public QWidget {
  Q_OBJECT
 public:
  explicit TShape(QWidget* parent);
  TColor Brush = 0x808080;
  TColor Pen = 0;
  int PenWidth = 0;

 protected:
  void paintEvent(QPaintEvent*) override;
};

class TCustDealer : public TDialogFrame {
  Q_OBJECT
 public:
  explicit TCustDealer(QWidget* parent = nullptr);
  ~TCustDealer() override;

  TCustomDeal Deal;  // the deck and the placement rules over the seats

  // The table and its hands.
  QWidget* PanelMiddle = nullptr;
  std::array<QWidget*, 4> DealHandPanels{};
  std::array<QLabel*, 4> HandLabels{};
  std::array<QLabel*, 4> CountLabels{};
  std::array<std::array<TCustCard*, HandSlots>, 4> CustCards{};
  // The deck, the bidding box and the lead choice share the right-hand column.
  QWidget* PanelRight = nullptr;
  QWidget* DeckPanel = nullptr;
  std::array<std::array<TCardButton*, 15>, 4> CardButtons{};  // [suit][rank index]
  std::array<QLabel*, 4> SuitMarkers{};
  QWidget* BiddingPanel = nullptr;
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
  // The board data and the commands below the table.
  QWidget* PanelBottom = nullptr;
  QWidget* BoardPanel = nullptr;
  QLabel* TheBoardNo = nullptr;
  QToolButton *BoardUp = nullptr, *BoardDown = nullptr;  // the board number's up-down
  QLabel *TheDealer = nullptr, *TheVul = nullptr;
  TShape *VulNorth = nullptr, *VulEast = nullptr, *VulSouth = nullptr, *VulWest = nullptr;
  TRadioGroup *DealerGroup = nullptr, *VulGroup = nullptr, *ScoringGroup = nullptr;
  TRadioGroup *FromHand = nullptr, *ToHand = nullptr;
  QPushButton* SwapBtn = nullptr;
  QPushButton *ButClear = nullptr, *ButFinishDealing = nullptr, *Pastehandrecord1 = nullptr;
  QPushButton *AddBidBtn = nullptr, *SaveDeal = nullptr, *HelpBtn = nullptr, *OKBtn = nullptr, *CancelBtn = nullptr;

  // The auction from the dealer on, with its alerts as the alerts window holds them.
  std::vector<std::string> BidList;
  std::vector<TAlertRow> Alerts;
  TDealerAuctionState Auction;
  int LeadSeat = North;
  TColor LeaderColor = 0;
  int BoardNo = 1;
  bool MadeFile = false;  // the deals go into a database this window made
  bool Building = false;  // the hands or the auction changed since the opening or the last save

  // The database the deals go to, chosen before the window shows: false when there is none.
  bool ChooseFile();
  void FormShow() override;
  void FormResize() override;
  void FormClose() override;
  // Closing (Esc, Cancel, the title bar) with a deal being built asks first.
  void done(int result) override;
  // The dealer's keys, decided on their press with the modifiers of the press.
  void FormKeyDown(const QKeyEvent& key);

  // Placement and display.
  void PrintCustomHand(int hand);
  void LabelHand(int hand);
  std::string CardLabel(int count) const;
  void ShowCurrHand(int oldHand, int newHand);
  void ShowCurrSuit(int oldSuit, int newSuit);
  void RefreshDeck();  // the deck buttons from the deck model
  void DealClick(const TCardButton& button);
  void PanelClick(int hand);
  // A card let go of with the pointer at a point of the window; quick within 500 ms of its press.
  void CardReleased(const TCustCard& card, QPoint pointer, bool quick);
  void HandChanged(int hand);
  bool DealBeingBuilt() const;
  void ShowSaveAble(bool allComplete);
  void ButtonsOn(bool on);
  void EnableHands(bool on);
  void EnableOneHand(int hand, bool on);
  TDropAreas DropAreas() const;
  void ButClearClick();
  void ButFinishDealingClick();
  void PastehandrecordClick();
  void PasteText(const std::string& text);

  // Bidding and the opening lead.
  void AddBidBtnClick();
  void BidPadClick(const std::string& call);
  void AddBid();
  void ProcessBids();
  void SetupBidReview();
  void AdjustBidBox();
  void AlertBtnClick();
  void InitAlerts();
  void TakeBackBtnClick();
  void ClearBidding();
  void RedoBiddingClick();
  void LeadCard(const TCustCard& card);
  void ClearLead();
  void LeaveAuction();  // back to dealing from the bidding or the lead choice
  bool Bidding() const;

  // Board data, saving and closing.
  void SetHandNoClick(bool up);
  void AdjustBoard();
  void DupBoard();
  void DealerGroupClick();
  void VulGroupClick();
  void ScoringGroupClick();
  void ButStore();
  TCustomBoard Board() const;
  void SaveDealClick();
  void SwapBtnClick();
  void HelpBtnClick();
  void OKBtnClick();
  void CancelBtnClick();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int Scale(int value) const;  // a design size at the applied zoom step
  QPushButton* CommandButton(QWidget* parent, const char* name, const char* english);
  void CreateTable();
  void CreateDeck();
  void CreateBidBox();
  void CreateLeadPanel();
  void CreateBoardControls();
  void CreateCommands();
  void TranslateLists();
  void SyncAlertsFromWindow();
  void ShowAlerts();
  TColor HandColor(int hand) const;

  std::unique_ptr<QObject> Keys;  // the presses of the dealer's keys, wherever the focus is
  std::array<std::array<RankMask, 4>, 4> ShownHands{};  // the main window's hands as the dealer opened
};

// Shows the dealer modally and returns its result: 1 after OK (the deals' database stays open in
// BridgeFile), 2 Cancel, 11 Esc.
int ShowCustomDealer(QWidget* parent);
