// The custom dealer's board data (number, dealer, vulnerability, scoring), the swap of two hands,
// the saving of a deal, the help page and the ways out.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "acquisition/alert_form.h"
#include "acquisition/cust_dealer.h"
#include "core/hand_seats.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/platform.h"
#include "core/program_values.h"
#include "core/theme_colors.h"
#include "core/web_fetch.h"
#include "database/bridge_file.h"
#include "database/custom_dealer/custom_deal_file.h"
#include "display/color_values.h"
#include "display/command_slot.h"
#include "display/radio_group.h"
#include "display/widget_fields.h"

namespace {

// BoardSide is the width of the board picture, and GroupHeight is shared by the tall groups and
// the swap button, which starts 6 pixels below them at 124 + 6 = 130.
constexpr int BoardSide = 110, GroupTop = 0, GroupHeight = 124;
// A TColor keeps red in its low byte, so 0x0000FF is red and 0xFF0000 is blue, the reverse of the
// usual RGB literal.
constexpr TColor VulRed = 0x0000FF, NotVulGrey = 0x808080, DealerBlue = 0xFF0000;

// The order of the array is kept, because the item index is later cast straight back to a seat or
// a vulnerability.
QStringList ListOf(const std::array<std::string, 4>& texts) {
  QStringList list;
  for (const std::string& t : texts) list << QString::fromStdString(t);
  return list;
}

}  // namespace

// Builds the controls without reading the deal, so it can run before a file is open. PanelMiddle
// must already have its place, since the new panel is laid out from it. The lists of seats and
// vulnerabilities stay empty until TranslateLists fills them.
void TCustDealer::CreateBoardControls() {
  PanelBottom = new QWidget(this);
  PanelBottom->setObjectName("PanelBottom");
  PanelBottom->setGeometry(PanelMiddle->x(), PanelMiddle->y() + PanelMiddle->height() + 8, PanelMiddle->width(), 190);
  BoardPanel = new QWidget(PanelBottom);
  BoardPanel->setObjectName("BoardPanel");
  BoardPanel->setGeometry(0, 4, BoardSide, 180);
  VulNorth = new TShape(BoardPanel);
  VulSouth = new TShape(BoardPanel);
  VulWest = new TShape(BoardPanel);
  VulEast = new TShape(BoardPanel);
  // The four bars make a frame around a space of 62 by 64 pixels at (24, 20). The board number (40
  // high) and the dealer (24 high) fill that height exactly, so moving a bar means moving the
  // labels too.
  const struct {
    TShape* Shape;
    const char* Name;
    QRect Place;
  } shapes[] = {{VulNorth, "VulNorth", {10, 6, 90, 14}},
                {VulSouth, "VulSouth", {10, 84, 90, 14}},
                {VulWest, "VulWest", {10, 20, 14, 64}},
                {VulEast, "VulEast", {86, 20, 14, 64}}};
  for (const auto& s : shapes) {
    s.Shape->setObjectName(s.Name);
    s.Shape->setGeometry(s.Place);
  }
  TheBoardNo = new QLabel(BoardPanel);
  TheBoardNo->setObjectName("TheBoardNo");
  TheBoardNo->setEnabled(false);  // until the showing has set the board
  TheBoardNo->setGeometry(24, 20, 62, 40);
  TheBoardNo->setAlignment(Qt::AlignCenter);
  SetFontSize(*TheBoardNo, 20, true);
  TheDealer = new QLabel(BoardPanel);
  TheDealer->setObjectName("TheDealer");
  TheDealer->setGeometry(24, 60, 62, 24);
  TheDealer->setAlignment(Qt::AlignCenter);
  SetFontSize(*TheDealer, 11, true);
  TheVul = new QLabel(BoardPanel);
  TheVul->setObjectName("TheVul");
  TheVul->setGeometry(0, 102, BoardSide, 20);
  TheVul->setAlignment(Qt::AlignCenter);
  SetFontSize(*TheVul, 11, true);
  BoardUp = new QToolButton(BoardPanel);
  BoardUp->setObjectName("BoardUp");
  BoardUp->setArrowType(Qt::UpArrow);
  BoardDown = new QToolButton(BoardPanel);
  BoardDown->setObjectName("BoardDown");
  BoardDown->setArrowType(Qt::DownArrow);
  BoardDown->setGeometry(10, 128, 44, 26);
  BoardUp->setGeometry(56, 128, 44, 26);
  for (QToolButton* b : {BoardUp, BoardDown}) {
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(QString::fromStdString(CaptionOf("SetHandNo.Hint", "Increase or decrease board number.")));
  }
  connect(BoardUp, &QToolButton::clicked, this, Guarded([this] { SetHandNoClick(true); }));
  connect(BoardDown, &QToolButton::clicked, this, Guarded([this] { SetHandNoClick(false); }));

  // The group is taken by reference to its pointer, so the member itself is set. The bold font is
  // meant for the caption; the items inherit it, and TranslateLists makes them plain again.
  auto group = [this](TRadioGroup*& g, const char* name, const char* caption, QRect place) {
    g = NewControl<TRadioGroup>(name, caption, QString(), 1, PanelBottom);
    g->setGeometry(place);
    g->setFocusPolicy(Qt::NoFocus);
    QFont font = g->font();
    font.setBold(true);
    g->setFont(font);
    SetTextColor(*g, Qt::white);
  };
  group(DealerGroup, "DealerGroup", "Dealer", {118, GroupTop, 100, GroupHeight});
  group(VulGroup, "VulGroup", "Vulnerability", {224, GroupTop, 104, GroupHeight});
  group(ScoringGroup, "ScoringGroup", "Scoring", {334, GroupTop, 80, 74});
  group(FromHand, "FromHand", "From this hand . . .", {420, GroupTop, 106, GroupHeight});
  group(ToHand, "ToHand", "to this hand", {532, GroupTop, 106, GroupHeight});
  ScoringGroup->SetItems({"IMP", "M-P"});
  // The first choice is made before the Click signals are connected, so no handler runs during
  // construction.
  ScoringGroup->SetItemIndex(0);
  connect(DealerGroup, &TRadioGroup::Click, this, Guarded(this, &TCustDealer::DealerGroupClick));
  connect(VulGroup, &TRadioGroup::Click, this, Guarded(this, &TCustDealer::VulGroupClick));
  connect(ScoringGroup, &TRadioGroup::Click, this, Guarded(this, &TCustDealer::ScoringGroupClick));
  SwapBtn = CommandButton(PanelBottom, "SwapBtn", "<swap>");
  SwapBtn->setGeometry(420, GroupHeight + 6, 218, 28);
  connect(SwapBtn, &QPushButton::clicked, this, Guarded(this, &TCustDealer::SwapBtnClick));
}

// Fills the lists by seat and by vulnerability code, so that item index and enum value agree.
// AdjustBoard, the click handlers and Board() all rely on that.
void TCustDealer::TranslateLists() {
  for (TRadioGroup* g : {DealerGroup, FromHand, ToHand}) g->SetItems(ListOf(SeatNames));
  VulGroup->SetItems(ListOf(VulTexts));
  // The defaults apply only where nothing is chosen. They name two different hands, because
  // SwapBtnClick ignores a swap of a hand with itself.
  if (FromHand->ItemIndex() < 0) FromHand->SetItemIndex(South);
  if (ToHand->ItemIndex() < 0) ToHand->SetItemIndex(West);
  for (TRadioGroup* g : {DealerGroup, VulGroup, ScoringGroup, FromHand, ToHand})
    for (int i = 0; i < g->Count(); ++i) {
      // The fonts are set after SetItems, on the items that now stand in the groups; each would
      // otherwise show the bold type of its group.
      QFont font = g->Item(i)->font();
      font.setBold(false);
      g->Item(i)->setFont(font);
      SetTextColor(*g->Item(i), Qt::white);
      g->Item(i)->setFocusPolicy(Qt::NoFocus);
    }
}

void TCustDealer::SetHandNoClick(bool up) {
  BoardNo = StepBoardNo(BoardNo, up);
  AdjustBoard();
}

// Derives dealer and vulnerability from BoardNo, writes them to the open deal's record, then sets
// the groups and the picture from it. BridgeFile must be open, as it is used without a check.
void TCustDealer::AdjustBoard() {
  TheBoardNo->setText(QString::number(BoardNo));
  TFillRecord& rec = BridgeFile->DealRec;
  THand dealer;
  BoardDealerVul(BoardNo, rec.VulCode, dealer);
  rec.DealerSeat = dealer;
  rec.Dealer = SeatLetter(dealer);
  DealerGroup->SetItemIndex(int(dealer));
  VulGroup->SetItemIndex(int(rec.VulCode));
  DupBoard();
}

void TCustDealer::DupBoard() {
  // The label's enabled state doubles as the sign that the board has been set; until then the
  // picture is left alone and the record is not read.
  if (!TheBoardNo->isEnabled()) return;
  const TFillRecord& rec = BridgeFile->DealRec;
  TheBoardNo->setText(QString::number(BoardNo));
  TheDealer->setText(QString::fromStdString(SeatLetters[size_t(rec.DealerSeat)]));
  TheVul->setText(QString::fromStdString(VulTexts[size_t(rec.VulCode)]));
  // Listed in seat order, North, East, South, West, so that the seat number picks its bar; index 1
  // must be East.
  const std::array<TShape*, 4> shapes{VulNorth, VulEast, VulSouth, VulWest};
  for (int seat = North; seat <= West; ++seat) {
    TShape* shape = shapes[size_t(seat)];
    shape->Brush = IsVulnerable(rec.VulCode, seat) ? VulRed : NotVulGrey;
    const bool dealer = seat == rec.DealerSeat;
    // Only the dealer's bar gets the blue outline, 2 wide. The others are reset each time, which
    // removes the outline from the previous dealer.
    shape->Pen = dealer ? DealerBlue : 0;
    shape->PenWidth = dealer ? 2 : 0;
    shape->update();
  }
}

// An index of -1, no item chosen, becomes 0 and so the first seat. DealerSeat and its letter in
// Dealer are written together, as the record holds the same fact twice.
void TCustDealer::DealerGroupClick() {
  TFillRecord& rec = BridgeFile->DealRec;
  rec.DealerSeat = THand(std::max(0, DealerGroup->ItemIndex()));
  rec.Dealer = SeatLetter(rec.DealerSeat);
  DupBoard();
  ClearBidding();
}

// Takes the same path as the dealer's choice: record first, then the picture drawn from it, then
// the bidding cleared.
void TCustDealer::VulGroupClick() {
  BridgeFile->DealRec.VulCode = TVul(std::max(0, VulGroup->ItemIndex()));
  DupBoard();
  ClearBidding();
}

// The scoring goes with the deal, not with the auction: a change keeps the calls.
void TCustDealer::ScoringGroupClick() { DupBoard(); }

// Reads the controls, not the record. A missing choice of dealer or vulnerability counts as the
// first item, and any scoring index but 1 gives IMP. The seats' names are whatever their labels
// show at this moment.
TCustomBoard TCustDealer::Board() const {
  TCustomBoard board;
  board.BoardNo = BoardNo;
  board.Dealer = THand(std::max(0, DealerGroup->ItemIndex()));
  board.Vul = TVul(std::max(0, VulGroup->ItemIndex()));
  board.Scoring = ScoringGroup->ItemIndex() == 1 ? "M-P" : "IMP";
  for (int seat = North; seat <= West; ++seat) board.SeatNames[size_t(seat)] = HandLabels[size_t(seat)]->text().toStdString();
  return board;
}

// Brings the open record up to date with the window: vulnerability and hands go in before
// ProcessBids runs, and SaveAble comes last, when all is stored.
void TCustDealer::ButStore() {
  TFillRecord& rec = BridgeFile->DealRec;
  const TCustomBoard board = Board();
  rec.VulCode = board.Vul;
  StoreSeatHands(rec, board.Dealer);
  ProcessBids();
  Deal.SaveAble();
}

// Saves the deal and, only if that succeeds, makes the window ready for the next one. When
// SaveCustomDeal answers false, the calls, the alerts and the panels stay as they were, so that
// the user can try again.
void TCustDealer::SaveDealClick() {
  if (!BridgeFile) return;
  // Must come before the save, which is handed Alerts as it then stands.
  SyncAlertsFromWindow();
  // A copy, so that a change to BidList during the save cannot alter the calls being written.
  const std::vector<std::string> bids = BidList;
  if (!SaveCustomDeal(*BridgeFile, Board(), bids, Alerts)) return;
  EnableHands(true);
  BidList.clear();
  LeadPanel->hide();
  BiddingPanel->hide();
  for (int hand = North; hand <= West; ++hand) PrintCustomHand(hand);
  SaveDeal->setEnabled(false);
  AddBidBtn->setEnabled(false);
  OKBtn->setEnabled(true);
  // Goes on to the next board number, which also puts that board's dealer and vulnerability into
  // the record for the coming deal.
  SetHandNoClick(true);
  DeckPanel->show();
  DeckPanel->raise();
  Deal.NewSuitActive(Deal.CurrSuit);
  InitAlerts();
  Building = false;
}

// Does nothing without two different hands chosen. The swap is made in the deal's model, so the
// deck has to be refreshed from it afterwards.
void TCustDealer::SwapBtnClick() {
  const int from = FromHand->ItemIndex(), to = ToHand->ItemIndex();
  if (from < 0 || to < 0 || from == to) return;
  Deal.SwapHands(from, to);
  RefreshDeck();
  Deal.SaveAble();
}

void TCustDealer::HelpBtnClick() {
  OpenMakerPage("/DealerHelp/");
  Deal.SetCurrHand(Deal.CurrHand);
}

// Commits before the Player table is dropped, and clears HasPlayerTable so that the record agrees
// with the file. Without an open file it only forgets the fixed name and closes.
void TCustDealer::OKBtnClick() {
  if (BridgeFile) {
    BridgeFile->Connection.Commit();
    if (BridgeFile->TableExists("Player")) BridgeFile->DropTable("Player");
    BridgeFile->DealRec.HasPlayerTable = false;
  }
  FixedPlayerName.clear();
  done(mrOK);
}

// Closes without touching the file; the commit and the dropping of Player belong to OKBtnClick.
void TCustDealer::CancelBtnClick() { done(mrCancel); }
