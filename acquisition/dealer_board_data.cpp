/*
 * Builds the board picture and the choice groups and keeps them in step with the open deal's
 * record, which they share through BridgeFile->DealRec. A new board number runs from BoardNo
 * through AdjustBoard into the record, the groups and, by DupBoard, the picture. A click on a
 * dealer or vulnerability item runs the other way: it is compared with the record, may need the
 * user's consent, and only then is written, drawn and signalled. The lists must be filled by
 * TranslateLists and a file opened before these paths are used, and the picture stays undrawn
 * until TheBoardNo is enabled.
 */
#include "acquisition/dealer_board_data.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>

#include "acquisition/board_shape.h"
#include "acquisition/dealer_controls.h"
#include "core/messages.h"
#include "core/program_values.h"
#include "core/seats.h"
#include "database/bridge_file.h"
#include "display/command_slot.h"
#include "display/dialog_frame.h"
#include "display/radio_group.h"
#include "display/widget_fields.h"
#include "display/window_captions.h"

namespace {

constexpr int BoardSide = 110, GroupTop = 0, GroupHeight = 124;
constexpr TColor VulRed = 0x0000FF, NotVulGrey = 0x808080, DealerBlue = 0xFF0000;

QStringList ListOf(const std::array<std::string, 4>& texts) {
  QStringList list;
  for (const std::string& t : texts) list << QString::fromStdString(t);
  return list;
}

}  // namespace

// Reads no deal and leaves the groups without captions; ApplyCaptions and TranslateLists supply
// the words later. The swap button gets no connection here, since a swap needs the hands, which
// this panel does not hold.
TDealerBoardData::TDealerBoardData(QWidget* parent) : QWidget(parent) {
  BoardPanel = new QWidget(this);
  BoardPanel->setObjectName("BoardPanel");
  BoardPanel->setGeometry(0, 4, BoardSide, 180);
  VulNorth = new TShape(BoardPanel);
  VulSouth = new TShape(BoardPanel);
  VulWest = new TShape(BoardPanel);
  VulEast = new TShape(BoardPanel);
  // The bars enclose a space of 62 by 64 pixels at (24, 20), filled exactly by the number (40
  // high) and the dealer (24 high) below it.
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
    b->setToolTip(
        QString::fromStdString(CaptionText(DealerTexts, "SetHandNo.Hint", "Increase or decrease board number.")));
  }
  connect(BoardUp, &QToolButton::clicked, this, Guarded([this] { SetHandNoClick(true); }));
  connect(BoardDown, &QToolButton::clicked, this, Guarded([this] { SetHandNoClick(false); }));

  // Takes the pointer by reference so that the member is set. The group's bold font passes to its
  // items, which TranslateLists sets back to plain.
  auto group = [this](TRadioGroup*& g, const char* name, QRect place) {
    g = new TRadioGroup(QString(), 1, this);
    g->setObjectName(name);
    g->setGeometry(place);
    g->setFocusPolicy(Qt::NoFocus);
    QFont font = g->font();
    font.setBold(true);
    g->setFont(font);
    SetTextColor(*g, Qt::white);
  };
  group(DealerGroup, "DealerGroup", {118, GroupTop, 100, GroupHeight});
  group(VulGroup, "VulGroup", {224, GroupTop, 104, GroupHeight});
  group(ScoringGroup, "ScoringGroup", {334, GroupTop, 80, 74});
  group(FromHand, "FromHand", {420, GroupTop, 106, GroupHeight});
  group(ToHand, "ToHand", {532, GroupTop, 106, GroupHeight});
  ScoringGroup->SetItems({"IMP", "M-P"});
  // Chosen before the signals are connected, so that construction runs no click handler.
  ScoringGroup->SetItemIndex(0);
  connect(DealerGroup, &TRadioGroup::Click, this, Guarded(this, &TDealerBoardData::DealerGroupClick));
  connect(VulGroup, &TRadioGroup::Click, this, Guarded(this, &TDealerBoardData::VulGroupClick));
  connect(ScoringGroup, &TRadioGroup::Click, this, Guarded(this, &TDealerBoardData::ScoringGroupClick));
  SwapBtn = DealerButton(this, "SwapBtn");
  SwapBtn->setGeometry(420, GroupHeight + 6, 218, 28);
}

void TDealerBoardData::ApplyCaptions() {
  SetCaptions(DealerTexts, {{DealerGroup, "Dealer"},
                            {VulGroup, "Vulnerability"},
                            {ScoringGroup, "Scoring"},
                            {FromHand, "From this hand . . ."},
                            {ToHand, "to this hand"},
                            {SwapBtn, "<swap>"}});
}

// Item index and enum value must agree, since the handlers cast one to the other; both arrays are
// therefore listed in their own order. The item fonts and colours follow SetItems, as they belong
// to the items just made.
void TDealerBoardData::TranslateLists() {
  for (TRadioGroup* g : {DealerGroup, FromHand, ToHand}) g->SetItems(ListOf(SeatNames));
  VulGroup->SetItems(ListOf(VulTexts));
  // A choice still standing is kept. The two defaults differ, so that the swap has two hands to
  // exchange from the start.
  if (FromHand->ItemIndex() < 0) FromHand->SetItemIndex(South);
  if (ToHand->ItemIndex() < 0) ToHand->SetItemIndex(West);
  for (TRadioGroup* g : {DealerGroup, VulGroup, ScoringGroup, FromHand, ToHand})
    for (int i = 0; i < g->Count(); ++i) {
      QFont font = g->Item(i)->font();
      font.setBold(false);
      g->Item(i)->setFont(font);
      SetTextColor(*g->Item(i), Qt::white);
      g->Item(i)->setFocusPolicy(Qt::NoFocus);
    }
}

void TDealerBoardData::SetColors(TColor table, TColor board) {
  FillWithColor(*this, table);
  FillWithColor(*BoardPanel, board);
}

// Asks before BoardNo changes, so that No leaves number, record and picture untouched. One
// DealerChanged covers the whole step, even where the new board has the same dealer; VulChanged is
// not sent from here.
void TDealerBoardData::SetHandNoClick(bool up) {
  if (!MayClearAuction()) return;
  BoardNo = StepBoardNo(BoardNo, up);
  AdjustBoard();
  emit DealerChanged();
}

// The record is written before the groups are set. Should setting an index raise Click, the
// handlers find their choice equal to the record and return without a question or a signal.
void TDealerBoardData::AdjustBoard() {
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

void TDealerBoardData::DupBoard() {
  // The enabled state of the label serves as a flag that the board has been set; before that,
  // nothing is drawn.
  if (!TheBoardNo->isEnabled()) return;
  const TFillRecord& rec = BridgeFile->DealRec;
  TheBoardNo->setText(QString::number(BoardNo));
  TheDealer->setText(QString::fromStdString(SeatLetters[size_t(rec.DealerSeat)]));
  TheVul->setText(QString::fromStdString(VulTexts[size_t(rec.VulCode)]));
  // In seat order, so that the seat number picks the bar; the second is East, not South.
  const std::array<TShape*, 4> shapes{VulNorth, VulEast, VulSouth, VulWest};
  for (int seat = North; seat <= West; ++seat) {
    TShape* shape = shapes[size_t(seat)];
    shape->Brush = IsVulnerable(rec.VulCode, seat) ? VulRed : NotVulGrey;
    const bool dealer = seat == rec.DealerSeat;
    // Pen and width are set for every seat, so that the outline leaves the old dealer's bar when
    // another is chosen.
    shape->Pen = dealer ? DealerBlue : 0;
    shape->PenWidth = dealer ? 2 : 0;
    shape->update();
  }
}

// Changes nothing itself; the caller clears or restores. The tests stop at the first that holds,
// so the question appears only outside DealingMode and with calls entered. An empty question
// stands for the board's own text.
bool TDealerBoardData::MayClearAuction(const std::string& question) const {
  return PlayMode == DealingMode || !CallsEntered ||
         AskYesNo(question.empty() ? Msg("sc_clearauction", "The calls entered belong to the board as it was. Clear the auction?")
                                   : question);
}

// Clicking the seat that already deals returns at once and keeps the calls. The record still holds
// the old dealer while the question is open, so on No the group can be set back from it.
void TDealerBoardData::DealerGroupClick() {
  TFillRecord& rec = BridgeFile->DealRec;
  const THand chosen = THand(std::max(0, DealerGroup->ItemIndex()));
  if (chosen == rec.DealerSeat) return;
  if (!MayClearAuction()) {
    DealerGroup->SetItemIndex(int(rec.DealerSeat));
    return;
  }
  rec.DealerSeat = chosen;
  rec.Dealer = SeatLetter(rec.DealerSeat);
  DupBoard();
  emit DealerChanged();
}

// Works as the dealer's choice does, with the record as the value to return to. It sends its own
// signal, as the calls keep their seats when only the vulnerability changes.
void TDealerBoardData::VulGroupClick() {
  TFillRecord& rec = BridgeFile->DealRec;
  const TVul chosen = TVul(std::max(0, VulGroup->ItemIndex()));
  if (chosen == rec.VulCode) return;
  if (!MayClearAuction()) {
    VulGroup->SetItemIndex(int(rec.VulCode));
    return;
  }
  rec.VulCode = chosen;
  DupBoard();
  emit VulChanged();
}

// The scoring goes with the deal, not with the auction: a change keeps the calls.
void TDealerBoardData::ScoringGroupClick() { DupBoard(); }

// Reads the groups rather than the record. An index of -1 counts as the first dealer or
// vulnerability, and as IMP for the scoring. SeatNames is left for the caller to fill.
TCustomBoard TDealerBoardData::ChosenBoard() const {
  TCustomBoard board;
  board.BoardNo = BoardNo;
  board.Dealer = THand(std::max(0, DealerGroup->ItemIndex()));
  board.Vul = TVul(std::max(0, VulGroup->ItemIndex()));
  board.Scoring = ScoringGroup->ItemIndex() == 1 ? "MP" : "IMP";
  return board;
}
