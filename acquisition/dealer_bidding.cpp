// The custom dealer's bidding box, its auction review and alerts, and the choice of the opening lead.
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "acquisition/alert_form.h"
#include "acquisition/cust_dealer.h"
#include "core/calls.h"
#include "core/hand_seats.h"
#include "core/messages.h"
#include "core/platform.h"
#include "core/program_values.h"
#include "core/theme_colors.h"
#include "database/bridge_file.h"
#include "display/bridge_grid.h"
#include "display/bridge_label.h"
#include "display/color_values.h"
#include "display/command_slot.h"
#include "display/panel_button.h"
#include "display/radio_group.h"
#include "display/widget_fields.h"

namespace {

// The pad ends at 46 + 222 = 268. The row of alert buttons starts 6 below it, at 274, and ends at
// 300, which leaves 10 pixels before ReviewTop. Changing one of these heights means moving the
// others.
constexpr int PadLeft = 8, PadTop = 46, PadHeight = 222;
constexpr int BidBoxWidth = 5 * 37 + 7;  // the 35 bid buttons
constexpr int ReviewTop = 310;
// A TColor holds blue in its high byte and red in its low one, so 0x0000FF is red.
constexpr TColor Grey = 0x808080, Red = 0x0000FF, Blue = 0xFF0000;

struct TStrainColors {
  TColor Button, Caption;
};
// Indexed by strain, so the entries must keep the order of the strain constants, from club to NT.
constexpr std::array<TStrainColors, 5> StrainColors{{
    {0xB2FF64, 0x008000}, {0x64B3FF, 0x004CFF}, {0xB2B2FF, 0x0000FF}, {0xFFB164, 0xFF0000}, {0xB2B2B2, 0x000000}}};

// The parent owns the button, and place is in the parent's coordinates. Without a focus policy a
// click leaves the keyboard focus where it was.
TPanelButton* PadButton(QWidget* parent, const char* name, const std::string& caption, QRect place) {
  auto* button = new TPanelButton(parent);
  button->setObjectName(name);
  button->setFocusPolicy(Qt::NoFocus);
  button->SetCaption(caption);
  button->SetRounding(3);
  button->SetMargin(2);
  button->setCursor(Qt::PointingHandCursor);
  button->setGeometry(place);
  return button;
}

}  // namespace

// False during the lead choice too, since that has its own LeadMode.
bool TCustDealer::Bidding() const { return PlayMode == BiddingMode; }

// Builds the box once and leaves it hidden; AddBidBtnClick shows it in place of the deck. The
// geometry is worked out from PanelRight's width at this moment, so the panel must have its size
// before.
void TCustDealer::CreateBidBox() {
  BiddingPanel = new QWidget(PanelRight);
  BiddingPanel->setObjectName("BiddingPanel");
  BiddingPanel->setGeometry(0, 0, PanelRight->width(), 560);
  BiddingPanel->hide();
  BidTitle = new QLabel(BiddingPanel);
  BidTitle->setObjectName("BidTitle");
  BidTitle->setGeometry(0, 0, BiddingPanel->width(), 22);
  BidTitle->setAlignment(Qt::AlignCenter);
  SetFontSize(*BidTitle, 11, true);
  SetTextColor(*BidTitle, Qt::white);
  SeatToCall = new QLabel(BiddingPanel);
  SeatToCall->setObjectName("SeatToCall");
  SeatToCall->setGeometry(0, 24, BiddingPanel->width(), 20);
  SeatToCall->setAlignment(Qt::AlignCenter);
  SetTextColor(*SeatToCall, Qt::white);
  BidPad = new QWidget(BiddingPanel);
  BidPad->setObjectName("BidPad");
  // The bid buttons are centred in the pad: half of what their box leaves free goes to the left of
  // it.
  const int padWidth = BiddingPanel->width() - 2 * PadLeft, boxLeft = (padWidth - BidBoxWidth) / 2;
  BidPad->setGeometry(PadLeft, PadTop, padWidth, PadHeight);
  QFont face("Arial.ttf");
  face.setPointSize(10);
  // NT takes the leftmost column and clubs the rightmost, through 4 - strain. Level 1 starts at y
  // = 30, below the Pass row that ends at 25; level 7 starts at 192 and ends at 216, within the
  // pad's 222.
  for (int strain = club; strain <= NT; ++strain)
    for (int level = 1; level <= 7; ++level) {
      const std::string name = StrainLetters[size_t(strain)].substr(0, 1) + std::to_string(level);
      TPanelButton* button = BidButtons[size_t(strain)][size_t(level)] =
          PadButton(BidPad, name.c_str(), std::to_string(level) + "!" + StrainLetters[size_t(strain)].substr(0, 1),
                    QRect(boxLeft + (4 - strain) * 37 + 4, level * 27 + 3, 33, 24));
      button->setFont(face);
      button->SetColor(StrainColors[size_t(strain)].Button);
      button->SetFontColor(StrainColors[size_t(strain)].Caption);
      // This is the text that goes into BidList, so no-trump is spelled out as "NT", while the
      // object name and the caption take one letter.
      const std::string call = std::to_string(level) + (strain == NT ? "NT" : StrainLetters[size_t(strain)]);
      // The call is captured by value because the string ends with its pass of the loop, long
      // before a click.
      connect(button, &TPanelButton::Click, this, Guarded([this, call] { BidPadClick(call); }));
    }
  // Three equal widths with two gaps of 4 pixels between them, hence the 8.
  const int third = (padWidth - 8) / 3;
  PassBtn = PadButton(BidPad, "PassBtn", "Pass", QRect(0, 1, third, 24));
  DblBtn = PadButton(BidPad, "DblBtn", "X Dbl", QRect(third + 4, 1, third, 24));
  RdblBtn = PadButton(BidPad, "RdblBtn", "XX ReDbl", QRect(2 * (third + 4), 1, third, 24));
  QFont small("Arial.ttf");
  small.setPointSize(9);
  for (TPanelButton* b : {PassBtn, DblBtn, RdblBtn}) b->setFont(small);
  PassBtn->SetColor(0x00C000);
  PassBtn->SetFontColor(0xFFFFFF);
  for (TPanelButton* b : {DblBtn, RdblBtn}) b->SetFontColor(0xFFFFFF);
  connect(PassBtn, &TPanelButton::Click, this, Guarded([this] { BidPadClick("Pass"); }));
  connect(DblBtn, &TPanelButton::Click, this, Guarded([this] { BidPadClick("X"); }));
  connect(RdblBtn, &TPanelButton::Click, this, Guarded([this] { BidPadClick("XX"); }));
  const int row = PadTop + PadHeight + 6;
  AlertBtn = PadButton(BiddingPanel, "AlertBtn", "Alert Bid", QRect(PadLeft, row, third, 26));
  TakeBackBtn = PadButton(BiddingPanel, "TakeBackBtn", "Take Back", QRect(PadLeft + third + 4, row, third, 26));
  ClearAllBtn = PadButton(BiddingPanel, "ClearAllBtn", "Clear All", QRect(PadLeft + 2 * (third + 4), row, third, 26));
  for (TPanelButton* b : {AlertBtn, TakeBackBtn, ClearAllBtn}) {
    b->setFont(small);
    b->SetColor(0x804000);
    b->SetFontColor(0xFFFFFF);
  }
  connect(AlertBtn, &TPanelButton::Click, this, Guarded(this, &TCustDealer::AlertBtnClick));
  connect(TakeBackBtn, &TPanelButton::Click, this, Guarded(this, &TCustDealer::TakeBackBtnClick));
  connect(ClearAllBtn, &TPanelButton::Click, this, Guarded(this, &TCustDealer::ClearBidding));
  BidReview = new TBridgeGrid(BiddingPanel);
  BidReview->setObjectName("BidReview");
  BidReview->setFocusPolicy(Qt::NoFocus);
  BidReview->SetColCount(4);
  BidReview->SetFixedCols(0);
  BidReview->SetFixedRows(1);
  BidReview->SetDefaultRowHeight(22);
  BidReview->SetScrollBars(ssAutoVertical);
  BidReview->setGeometry(PadLeft, ReviewTop, padWidth, 560 - ReviewTop - 4);
  // Row 0 holds the seat letters and is the one drawn bold.
  BidReview->OnGetCellFormat = [](TBridgeGrid*, int, int row, TFormatOptions& format) { format.Font.setBold(row == 0); };
}

void TCustDealer::CreateLeadPanel() {
  LeadPanel = new QWidget(PanelRight);
  LeadPanel->setObjectName("LeadPanel");
  // The panel ends 4 pixels above the review, so once raised it covers the pad and the alert
  // buttons but leaves the auction readable.
  LeadPanel->setGeometry(0, 0, PanelRight->width(), ReviewTop - 4);
  LeadPanel->hide();
  ClickLead = new QLabel(LeadPanel);
  ClickLead->setObjectName("ClickLead");
  Caption(ClickLead, "Click opening lead");
  ClickLead->setGeometry(0, 40, LeadPanel->width(), 24);
  ClickLead->setAlignment(Qt::AlignCenter);
  LeadLabel = new TBridgeLab(LeadPanel);
  LeadLabel->setObjectName("LeadLabel");
  LeadLabel->setGeometry(60, 76, LeadPanel->width() - 120, 50);
  LeadLabel->SetAlignment(TBridgeLab::taCenter);
  LeadLabel->SetLayout(TBridgeLab::tlCenter);
  SetFontSize(*LeadLabel, 22, true);
  ThenSave = new QLabel(LeadPanel);
  ThenSave->setObjectName("ThenSave");
  Caption(ThenSave, "Then save deal");
  ThenSave->setGeometry(0, 136, LeadPanel->width(), 24);
  ThenSave->setAlignment(Qt::AlignCenter);
  for (QLabel* label : {ClickLead, ThenSave}) {
    SetFontSize(*label, 11, true);
    SetTextColor(*label, Qt::white);
  }
  RedoBidding = CommandButton(LeadPanel, "RedoBidding", "Redo Bidding");
  RedoBidding->setGeometry(50, 190, LeadPanel->width() - 100, 28);
  connect(RedoBidding, &QPushButton::clicked, this, Guarded(this, &TCustDealer::RedoBiddingClick));
}

// Starts a fresh auction: earlier calls and alerts are dropped. The final AddBid runs on the empty
// list, to draw the review for the chosen dealer and set up the buttons for the first call.
void TCustDealer::AddBidBtnClick() {
  EnableHands(false);
  for (QLabel* marker : SuitMarkers) marker->hide();
  BidPad->setEnabled(true);
  BidList.clear();
  BridgeFile->DealRec.DealerSeat = THand(DealerGroup->ItemIndex());
  BiddingPanel->show();
  BiddingPanel->raise();
  DeckPanel->hide();
  InitAlerts();
  SaveDeal->setEnabled(false);
  AddBid();
}

// A click after the end of the auction is ignored silently; the beep is for a disabled pad while
// the auction is still open. The call is not checked against the rules here: AdjustBidBox decides
// which buttons can be clicked.
void TCustDealer::BidPadClick(const std::string& call) {
  if (AuctionEnded(BidList)) return;
  if (!BidPad->isEnabled()) {
    WarningBeep();
    return;
  }
  BidList.push_back(call);
  AddBid();
}

// Adds nothing itself: callers change BidList first, and this works out the state and display
// again from the whole list. A complete auction then leads straight on to the choice of the lead.
void TCustDealer::AddBid() {
  Building = true;
  ProcessBids();
  SetupBidReview();
  if (!Auction.Complete) return;
  // The opening lead comes from the seat after the declarer, and only that hand stays clickable.
  LeadSeat = NextSeat(Auction.Declarer);
  for (int hand = North; hand <= West; ++hand) EnableOneHand(hand, hand == LeadSeat);
  // Must be read before PlayMode changes: from then on HandColor gives the lead colour, and
  // RedoBiddingClick could not put the old one back.
  LeaderColor = HandColor(LeadSeat);
  PlayMode = LeadMode;  // the leader's panel turns yellow
  FillWithColor(*DealHandPanels[size_t(LeadSeat)], HandColor(LeadSeat));
  ClearLead();
  LeadPanel->show();
  LeadPanel->raise();
  BidPad->setEnabled(false);
}

// Computes the state from the first call on, so taking calls back needs no undoing. The :: is
// needed, as the plain name would find this method instead of the free function.
void TCustDealer::ProcessBids() {
  TFillRecord& rec = BridgeFile->DealRec;
  Auction = ::ProcessBids(BidList, THand(DealerGroup->ItemIndex()));
  SaveDeal->setEnabled(Auction.Complete);
  rec.Doubled = Auction.Doubled;
  rec.DeclarerSeat = Auction.Declarer;
  rec.Trump = Auction.Strain;
}

// With dealer 2 and five calls, first is 3 and the calls fill cells 3 to 7: the first lands in
// column 3 of row 1, the second in column 0 of row 2. The row count is 8 / 4 + 3 = 5, which keeps
// the row of the next call and one more free.
void TCustDealer::SetupBidReview() {
  const int calls = int(BidList.size()), dealer = DealerGroup->ItemIndex();
  // West's column is the first: the dealer's column comes (dealer + 1) mod 4 cells in
  const int first = (dealer + 1) % 4;
  const int rows = std::max((first + calls) / 4 + 3, 4);
  BidReview->SetRowCount(rows);
  // the four columns share the width a scroll bar leaves, whether one shows or not yet
  const int width = BidReview->width() - 2 * BidReview->frameWidth() - BidReview->verticalScrollBar()->sizeHint().width();
  for (int col = 0; col < 4; ++col) {
    BidReview->SetColWidths(col, width / 4 - 1);
    BidReview->SetCells(col, 0, SeatLetters[size_t((col + 3) % 4)]);
  }
  // Every cell is rewritten, since a shorter auction would otherwise leave old calls standing.
  // Dashes mark the seats of the first row that come before the dealer.
  for (int row = 1; row < rows; ++row)
    for (int col = 0; col < 4; ++col) BidReview->SetCells(col, row, row == 1 && col < first ? " ---" : " ");
  for (int i = 0; i < calls; ++i) {
    const int cell = first + i;
    BidReview->SetCells(cell % 4, 1 + cell / 4, AuctionCellText(BidList[size_t(i)], false));
  }
  // The current row is the last one, past the calls, and not that of the newest call.
  BidReview->SetCurrent(0, rows - 1);
  BidReview->SetLeftCol(0);
  AdjustBidBox();
}

// Reads Auction, so ProcessBids must have run on the present BidList.
void TCustDealer::AdjustBidBox() {
  DblBtn->setEnabled(false);
  RdblBtn->setEnabled(false);
  DblBtn->SetColor(Grey);
  RdblBtn->SetColor(Grey);
  // Both buttons start out grey and disabled, and at most one of them is switched on again.
  if (MayRedouble(Auction)) {
    RdblBtn->setEnabled(true);
    RdblBtn->SetColor(Blue);
  } else if (MayDouble(Auction)) {
    DblBtn->setEnabled(true);
    DblBtn->SetColor(Red);
  }
  for (int strain = club; strain <= NT; ++strain)
    for (int level = 1; level <= 7; ++level)
      BidButtons[size_t(strain)][size_t(level)]->setVisible(BidAllowed(BidCodeOf(level, strain), Auction));
  SeatToCall->setText(QString::fromStdString(SeatNames[size_t(Auction.SeatToCall)] + " "));
  // With no call made there is nothing to take back or to alert.
  const bool any = !BidList.empty();
  for (TPanelButton* b : {TakeBackBtn, AlertBtn}) {
    b->setEnabled(any);
    b->SetFontColor(any ? 0xFFFFFF : Grey);
  }
}

// Saves what was typed before the rows are set again, which would overwrite it. Rows are matched
// by position, so this must run before Alerts gains or loses one; rows beyond the shorter list are
// ignored.
void TCustDealer::SyncAlertsFromWindow() {
  if (AlertForm && !Alerts.empty()) {
    const std::vector<TAlertRow> typed = AlertForm->Rows();
    for (size_t i = 0; i < Alerts.size() && i < typed.size(); ++i) Alerts[i].Alert = typed[i].Alert;
  }
}

void TCustDealer::ShowAlerts() {
  if (!AlertForm) return;
  AlertForm->SetRows(Alerts);
  if (Alerts.empty()) {
    AlertForm->hide();
    return;
  }
  // The newest alert is the last row, so with three alerts row 3 becomes current, and its editor
  // is opened below once the window is up and has the focus.
  AlertForm->AlertBox->SetCurrent(1, int(Alerts.size()));
  AlertForm->move(geometry().right() + 5, geometry().top());
  AlertForm->show();
  AlertForm->raise();
  AlertForm->activateWindow();
  AlertForm->AlertBox->setFocus();
  AlertForm->AlertBox->EditorShow();
}

// Makes no new call: it marks the last one. AddBid redraws the review first, and ShowAlerts comes
// last so that the focus ends in the alerts window.
void TCustDealer::AlertBtnClick() {
  if (BidList.empty()) return;
  SyncAlertsFromWindow();
  AlertLastCall(BidList, Alerts);
  AddBid();
  ShowAlerts();
}

void TCustDealer::InitAlerts() {
  Alerts.clear();
  if (AlertForm) {
    AlertForm->SetRows(Alerts);
    AlertForm->hide();
  }
}

void TCustDealer::TakeBackBtnClick() {
  if (BidList.empty()) return;
  SyncAlertsFromWindow();
  // A changed count shows that the call taken back had an alert. Otherwise the alerts window is
  // left alone and does not grab the focus.
  const size_t alertsBefore = Alerts.size();
  TakeBackLastCall(BidList, Alerts);
  if (Alerts.size() != alertsBefore) ShowAlerts();
  AddBid();
}

void TCustDealer::ClearBidding() {
  if (!BiddingPanel->isVisible()) return;
  // Emptied before RedoBiddingClick, which would otherwise take back the last call of a finished
  // auction on its way.
  BidList.clear();
  if (PlayMode == LeadMode) RedoBiddingClick();
  AddBid();
}

// Undoes what AddBid did on completion. In a finished auction the last call goes as well, or it
// would still be over: 1NT Pass Pass Pass becomes 1NT Pass Pass, and the same seat is to call
// again.
void TCustDealer::RedoBiddingClick() {
  LeadPanel->hide();
  PlayMode = BiddingMode;
  FillWithColor(*DealHandPanels[size_t(LeadSeat)], LeaderColor);
  for (int hand = North; hand <= West; ++hand) EnableOneHand(hand, false);
  ClearLead();
  BidPad->setEnabled(true);
  SaveDeal->setEnabled(false);
  if (AuctionEnded(BidList)) TakeBackBtnClick();
}

// Drops the stored lead along with its display, so the deal record and the panel agree.
void TCustDealer::ClearLead() {
  BridgeFile->DealRec.Play.clear();
  LeadLabel->SetCaption("");
  ThenSave->hide();
}

// BidList is kept here; it is emptied when AddBidBtnClick next starts an auction.
void TCustDealer::LeaveAuction() {
  ClearLead();
  LeadPanel->hide();
  BiddingPanel->hide();
  EnableHands(true);
}

void TCustDealer::LeadCard(const TCustCard& card) {
  // Only a card of the leader's hand with a rank from 2 up counts as a lead.
  if (card.Hand != LeadSeat || card.Rank() < 2) return;
  // Assigned, not appended: clicking another card replaces the lead.
  BridgeFile->DealRec.Play = OpeningLeadText(THand(LeadSeat), card.Suit(), card.Rank());
  PrintCustomHand(LeadSeat);
  // the honour in the interface language's letter
  LeadLabel->SetCaption("!" + StrainLetters[size_t(card.Suit())] + RankLetters.substr(size_t(card.Rank()), 1));
  ThenSave->show();
}
