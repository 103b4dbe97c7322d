/*
 * Shows the bidding pad, the auction so far and the panel for the opening lead, and reports clicks
 * on the pad as call texts through CallClicked. It keeps no auction of its own: the calls, their
 * computed state and the dealer come in through ShowAuction, which redraws everything from them.
 * The constructor lays out the controls without colours for the table or texts for the labels, so
 * ApplyCaptions and SetColors have to follow before the box is fit to be seen. ShowLead fills in
 * the card chosen on the lead panel, which lies over the pad.
 */
#include "acquisition/dealer_bidding_box.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

#include "acquisition/dealer_controls.h"
#include "core/calls.h"
#include "core/seats.h"
#include "core/theme_colors.h"
#include "display/bridge_grid.h"
#include "display/bridge_label.h"
#include "display/color_values.h"
#include "display/command_slot.h"
#include "display/dialog_frame.h"
#include "display/panel_button.h"
#include "display/widget_fields.h"
#include "display/window_captions.h"

namespace {

constexpr int BoxHeight = 560;
// The pad ends at 268 and the alert buttons below it take 274 to 300, so they clear the review at
// 310.
constexpr int PadLeft = 8, PadTop = 46, PadHeight = 222;
// the 35 bid buttons, wide enough for "7NT" within the bevel
constexpr int BidStep = 46, BidWidth = BidStep - 4, BidBoxWidth = 5 * BidStep + 7;
constexpr int ReviewTop = 310;
constexpr TColor Grey = 0x808080, Red = 0x0000FF, Blue = 0xFF0000, White = 0xFFFFFF;
// As in the other colours, blue is the high byte: 0x804000 has 0x80 of blue and no red.
constexpr TColor PassGreen = 0x00C000, PadBrown = 0x804000;

struct TStrainColors {
  TColor Button, Caption;
};
// The position in the array is the strain, from club to NT, so the order must not change.
constexpr std::array<TStrainColors, 5> StrainColors{{
    {0xB2FF64, 0x008000}, {0x64B3FF, 0x004CFF}, {0xB2B2FF, 0x0000FF}, {0xFFB164, 0xFF0000}, {0xB2B2B2, 0x000000}}};

// The button belongs to its parent and takes no focus, so clicks do not pull the keyboard away
// from where it was.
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

TDealerBiddingBox::TDealerBiddingBox(QWidget* parent) : QWidget(parent) {
  // The size comes from the parent as it is now, and everything below is measured from width(), so
  // the parent needs its final width first.
  setGeometry(0, 0, parent->width(), BoxHeight);
  // A child hidden explicitly stays hidden when its parent is shown, until it is shown itself.
  hide();
  BidTitle = new QLabel(this);
  BidTitle->setObjectName("BidTitle");
  BidTitle->setGeometry(0, 0, width(), 22);
  BidTitle->setAlignment(Qt::AlignCenter);
  SetFontSize(*BidTitle, 11, true);
  SeatToCall = new QLabel(this);
  SeatToCall->setObjectName("SeatToCall");
  SeatToCall->setGeometry(0, 24, width(), 20);
  SeatToCall->setAlignment(Qt::AlignCenter);
  BidPad = new QWidget(this);
  BidPad->setObjectName("BidPad");
  const int padWidth = width() - 2 * PadLeft, boxLeft = (padWidth - BidBoxWidth) / 2;
  BidPad->setGeometry(PadLeft, PadTop, padWidth, PadHeight);
  QFont face("Arial.ttf");
  face.setPointSize(10);
  // The columns run from NT at the left to clubs at the right: with steps of 46 they start 4 to
  // 188 pixels into the box. The rows start at 30 for level 1 and 192 for level 7.
  for (int strain = club; strain <= NT; ++strain)
    for (int level = 1; level <= 7; ++level) {
      const std::string name = StrainLetters[size_t(strain)].substr(0, 1) + std::to_string(level);
      TPanelButton* button = BidButtons[size_t(strain)][size_t(level)] =
          PadButton(BidPad, name.c_str(), std::to_string(level) + "!" + StrainLetters[size_t(strain)].substr(0, 1),
                    QRect(boxLeft + (4 - strain) * BidStep + 4, level * 27 + 3, BidWidth, 24));
      button->setFont(face);
      // the button keeps its strain's colour; the caption takes its colour legible on it
      const TStrainColors colors = StrainColors[size_t(strain)];
      button->SetColor(colors.Button);
      button->SetFontColor(LegibleOn(colors.Button, colors.Caption));
      // The text sent with the signal is the form the auction list uses, with "NT" in full; the
      // caption has only the first letter.
      const std::string call = std::to_string(level) + (strain == NT ? "NT" : StrainLetters[size_t(strain)]);
      // The lambda needs its own copy of the call, because the local string is gone by the time of
      // a click.
      connect(button, &TPanelButton::Click, this, Guarded([this, call] { emit CallClicked(call); }));
    }
  // The two gaps of 4 pixels are taken off before the width is divided by three.
  const int third = (padWidth - 8) / 3;
  PassBtn = PadButton(BidPad, "PassBtn", "Pass", QRect(0, 1, third, 24));
  DblBtn = PadButton(BidPad, "DblBtn", "X Dbl", QRect(third + 4, 1, third, 24));
  RdblBtn = PadButton(BidPad, "RdblBtn", "XX ReDbl", QRect(2 * (third + 4), 1, third, 24));
  QFont small("Arial.ttf");
  small.setPointSize(9);
  small.setBold(true);  // stems thick enough to show their colour
  for (TPanelButton* b : {PassBtn, DblBtn, RdblBtn}) b->setFont(small);
  PassBtn->SetColor(PassGreen);
  PassBtn->SetFontColor(LegibleOn(PassGreen, White));
  connect(PassBtn, &TPanelButton::Click, this, Guarded([this] { emit CallClicked("Pass"); }));
  connect(DblBtn, &TPanelButton::Click, this, Guarded([this] { emit CallClicked("X"); }));
  connect(RdblBtn, &TPanelButton::Click, this, Guarded([this] { emit CallClicked("XX"); }));
  const int row = PadTop + PadHeight + 6;
  AlertBtn = PadButton(this, "AlertBtn", "Alert Bid", QRect(PadLeft, row, third, 26));
  TakeBackBtn = PadButton(this, "TakeBackBtn", "Take Back", QRect(PadLeft + third + 4, row, third, 26));
  ClearAllBtn = PadButton(this, "ClearAllBtn", "Clear All", QRect(PadLeft + 2 * (third + 4), row, third, 26));
  for (TPanelButton* b : {AlertBtn, TakeBackBtn, ClearAllBtn}) {
    b->setFont(small);
    b->SetColor(PadBrown);
    b->SetFontColor(LegibleOn(PadBrown, White));
  }
  BidReview = new TBridgeGrid(this);
  BidReview->setObjectName("BidReview");
  BidReview->setFocusPolicy(Qt::NoFocus);
  BidReview->SetColCount(4);
  BidReview->SetFixedCols(0);
  BidReview->SetFixedRows(1);
  BidReview->SetDefaultRowHeight(22);
  BidReview->SetScrollBars(ssAutoVertical);
  // The review gets the rest of the box less a margin of 4: 560 - 310 - 4 = 246 pixels.
  BidReview->setGeometry(PadLeft, ReviewTop, padWidth, BoxHeight - ReviewTop - 4);
  BidReview->OnGetCellFormat = [](TBridgeGrid*, int, int row, TFormatOptions& format) { format.Font.setBold(row == 0); };
  // Created last on purpose of stacking: Qt puts a newer child above its older siblings, so the
  // lead panel covers the pad when shown without being raised.
  CreateLeadPanel();
}

// The lead choice covers the pad once the auction is complete; the review stays in sight below it.
void TDealerBiddingBox::CreateLeadPanel() {
  LeadPanel = new QWidget(this);
  LeadPanel->setObjectName("LeadPanel");
  // Height 306 reaches past the alert buttons, which end at 300, so they cannot be clicked during
  // the lead choice.
  LeadPanel->setGeometry(0, 0, width(), ReviewTop - 4);
  LeadPanel->hide();
  ClickLead = new QLabel(LeadPanel);
  ClickLead->setObjectName("ClickLead");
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
  ThenSave->setGeometry(0, 136, LeadPanel->width(), 24);
  ThenSave->setAlignment(Qt::AlignCenter);
  for (QLabel* label : {ClickLead, ThenSave}) SetFontSize(*label, 11, true);
  RedoBidding = DealerButton(LeadPanel, "RedoBidding");
  RedoBidding->setGeometry(50, 190, LeadPanel->width() - 100, 28);
}

// The labels get their texts only here, apart from their creation, so the captions can be set
// again without rebuilding the box.
void TDealerBiddingBox::ApplyCaptions() {
  SetCaptions(DealerTexts,
              {{ClickLead, "Click opening lead"}, {ThenSave, "Then save deal"}, {RedoBidding, "Redo Bidding"}});
  BidTitle->setText(" " + QString::fromStdString(CaptionText(DealerTexts, "BidTitle", "Bidding Box")));
}

// The lead panel is filled like the box itself, so that the pad does not show through. Text on the
// table colour prefers white, and LegibleOn settles the colour that can be read there.
void TDealerBiddingBox::SetColors(TColor table) {
  for (QWidget* panel : {static_cast<QWidget*>(this), LeadPanel, BidPad}) FillWithColor(*panel, table);
  for (QLabel* label : {BidTitle, SeatToCall, ClickLead, ThenSave}) SetTextColor(*label, ToQColor(LegibleOn(table, White)));
  // The lead has a background of its own, so its text is matched to PanelColor, starting from
  // black, and not to the table.
  LeadLabel->SetColor(PanelColor);
  LeadLabel->SetFontColor(LegibleOn(PanelColor, 0));
}

// The state must be the one computed from these same calls and this dealer, as the review is drawn
// from the calls and the buttons from the state.
void TDealerBiddingBox::ShowAuction(const std::vector<std::string>& calls, const TDealerAuctionState& auction,
                                    int dealer) {
  SetupBidReview(calls, dealer);
  AdjustBidBox(auction, !calls.empty());
}

// With dealer 0 and four calls, first is 1 and the cells are 1 to 4: three calls stand in row 1
// after one dashed cell, and the fourth opens row 2. The count is 5 / 4 + 3 = 4 rows, the header
// included.
void TDealerBiddingBox::SetupBidReview(const std::vector<std::string>& calls, int dealer) {
  const int count = int(calls.size());
  // West's column is the first: the dealer's column comes (dealer + 1) mod 4 cells in
  const int first = (dealer + 1) % 4;
  const int rows = std::max((first + count) / 4 + 3, 4);
  BidReview->SetRowCount(rows);
  // the four columns share the width a scroll bar leaves, whether one shows or not yet
  const int width = BidReview->width() - 2 * BidReview->frameWidth() - BidReview->verticalScrollBar()->sizeHint().width();
  for (int col = 0; col < 4; ++col) {
    BidReview->SetColWidths(col, width / 4 - 1);
    // Column 0 takes seat 3, and columns 1 to 3 take seats 0 to 2, in step with the offset of the
    // dealer.
    BidReview->SetCells(col, 0, SeatLetters[size_t((col + 3) % 4)]);
  }
  // Blanks go in before the calls, so nothing remains from a longer auction shown earlier.
  for (int row = 1; row < rows; ++row)
    for (int col = 0; col < 4; ++col) BidReview->SetCells(col, row, row == 1 && col < first ? " ---" : " ");
  for (int i = 0; i < count; ++i) {
    const int cell = first + i;
    BidReview->SetCells(cell % 4, 1 + cell / 4, AuctionCellText(calls[size_t(i)], false));
  }
  BidReview->SetCurrent(0, rows - 1);
  BidReview->SetLeftCol(0);
}

// Doubles that are not possible stay in sight, grey and disabled, while bids that are not allowed
// disappear from the pad.
void TDealerBiddingBox::AdjustBidBox(const TDealerAuctionState& auction, bool anyCall) {
  DblBtn->setEnabled(false);
  RdblBtn->setEnabled(false);
  DblBtn->SetColor(Grey);
  RdblBtn->SetColor(Grey);
  if (MayRedouble(auction)) {
    RdblBtn->setEnabled(true);
    RdblBtn->SetColor(Blue);
  } else if (MayDouble(auction)) {
    DblBtn->setEnabled(true);
    DblBtn->SetColor(Red);
  }
  // Has to come after the colours above are settled, since the text colour is derived from the
  // button's present background.
  for (TPanelButton* b : {DblBtn, RdblBtn}) b->SetFontColor(LegibleOn(b->Color(), White));
  for (int strain = club; strain <= NT; ++strain)
    for (int level = 1; level <= 7; ++level)
      BidButtons[size_t(strain)][size_t(level)]->setVisible(BidAllowed(BidCodeOf(level, strain), auction));
  SeatToCall->setText(QString::fromStdString(SeatNames[size_t(auction.SeatToCall)] + " "));
  for (TPanelButton* b : {TakeBackBtn, AlertBtn}) {
    b->setEnabled(anyCall);
    b->SetFontColor(anyCall ? LegibleOn(PadBrown, White) : Grey);
  }
}

// An empty string means no lead: it clears the label and hides the prompt to save.
void TDealerBiddingBox::ShowLead(const std::string& card) {
  LeadLabel->SetCaption(card);
  ThenSave->setVisible(!card.empty());
}
