/*
 * Lets the user pick another contract, declarer, doubling and result for a deal, without changing
 * the deal's record itself. FormShow takes the contract from the record and InitialValues sets the
 * radio groups from it, as Reset does again. The caller learns which button closed the dialog from
 * its result code and reads the choice through ChosenContract, ChosenDeclarer and ChosenTricks.
 * These work from item indexes, so the order of the items carries meaning.
 */
#include "mainwindow/dialogs/new_contract.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "core/deal_record.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/seats.h"
#include "core/theme_colors.h"
#include "display/bc_button.h"
#include "display/command_slot.h"
#include "display/radio_group.h"

namespace {

// Item i stands for i - 4 tricks against the contract. As the contract needs level + 6 tricks, the
// tricks taken are i + level + 2.
constexpr int ResultItems = 9;  // "-4" .. "+4"
constexpr int MadeExactly = 4;  // "="

QStringList Texts(const auto& list) {
  QStringList items;
  for (const std::string& text : list) items << QString::fromStdString(text);
  return items;
}

}  // namespace

// The record is held by reference, so it must outlive the dialog.
TNewContract::TNewContract(const TFillRecord& rec, QWidget* parent)
    : TDialogFrame({.Zoom = &TOption::ZoomContract, .Rect = &TOption::ContractRect, .FormColored = true,
                    .DeckFollowsZoom = true},
                   parent),
      rec_(rec) {
  setObjectName("NewContract");
  Caption(this, "Change Contract");
  auto* layout = new QGridLayout(this);
  Label1 = NewControl<QLabel>("Label1", "Change the Contract and/or Declarer", this);
  BdNumber = NewControl<QLabel>("BdNumber", nullptr, this);
  Bd = NewControl<QLabel>("Bd", "Board", this);
  Bd->hide();  // its word heads BdNumber
  IllegalResult = NewControl<QLabel>("IllegalResult", "Illegal result!", this);
  IllegalResult->hide();
  QPalette red = IllegalResult->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  IllegalResult->setPalette(red);
  Level = NewControl<TRadioGroup>("Level", "Level", QString(), 1, this);
  Trump = NewControl<TRadioGroup>("Trump", "Trump", QString(), 1, this);
  DeclarerRG = NewControl<TRadioGroup>("DeclarerRG", "Declarer", QString(), 1, this);
  DoubledRG = NewControl<TRadioGroup>("DoubledRG", "Doubled", QString(), 1, this);
  TrksMade = NewControl<TRadioGroup>("TrksMade", "Result", QString(), 1, this);
  Level->SetItems({"1", "2", "3", "4", "5", "6", "7"});
  TrksMade->SetItems({"-4", "-3", "-2", "-1", "=", "+1", "+2", "+3", "+4"});
  layout->addWidget(Label1, 0, 0, 1, 5);
  layout->addWidget(BdNumber, 1, 0, 1, 5);
  int column = 0;
  for (TRadioGroup* g : {Level, Trump, DeclarerRG, DoubledRG, TrksMade}) layout->addWidget(g, 2, column++, Qt::AlignTop);
  layout->addWidget(IllegalResult, 3, 0, 1, 5);
  ButtonPanel = NewControl<QWidget>("ButtonPanel", nullptr, this);
  auto* row = new QHBoxLayout(ButtonPanel);
  ResetBtn = NewControl<TBCButton>("ResetBtn", "Reset", ButtonPanel);
  CancelBtn = NewControl<TBCButton>("CancelBtn", "Cancel", ButtonPanel);
  OKBtn1 = NewControl<TBCButton>("OKBtn1", "OK", ButtonPanel);
  SaveBtn = NewControl<TBCButton>("SaveBtn", "Save in File", ButtonPanel);
  for (QPushButton* b : {ResetBtn, CancelBtn, OKBtn1, SaveBtn}) {
    // An auto-default button becomes the default when it gets the focus, so Enter on Reset would
    // press Reset instead of OK.
    b->setAutoDefault(false);
    row->addWidget(b);
  }
  OKBtn1->setDefault(true);  // Enter plays the chosen contract, wherever the focus is
  layout->addWidget(ButtonPanel, 4, 0, 1, 5);
  connect(ResetBtn, &QPushButton::clicked, this, Guarded(this, &TNewContract::ResetBtnClick));
  connect(CancelBtn, &QPushButton::clicked, this, Guarded(this, &TNewContract::CancelBtnClick));
  connect(OKBtn1, &QPushButton::clicked, this, Guarded(this, &TNewContract::OKBtnClick));
  connect(SaveBtn, &QPushButton::clicked, this, Guarded(this, &TNewContract::SaveBtnClick));
  // The warning goes as soon as a result is clicked; CloseWith checks again at the next OK or
  // Save.
  connect(TrksMade, &TRadioGroup::Click, IllegalResult, &QWidget::hide);
  ItemTexts();
}

// The items that come from the translated word tables.
void TNewContract::ItemTexts() {
  Trump->SetItems(Texts(StrainNames));
  DeclarerRG->SetItems(Texts(SeatNames));
  DoubledRG->SetItems({QString::fromStdString(Msg("sb_no", "No")), QString::fromStdString(Msg("sb_yes", "Yes")),
                       QString::fromStdString(Msg("sb_redoubled", "Redoubled"))});
}

void TNewContract::FormShow() {
  FillWithColor(*ButtonPanel, TableColor);
  ItemTexts();  // the language may have changed since the dialog was made
  contract_ = rec_.ContractCode;
  // Comes after ItemTexts, so the selection is made among the new items.
  InitialValues();
}

// Serves both the first showing and Reset, so it sets every group and the two result fields
// afresh. A contract code below 3 counts as passed out.
void TNewContract::InitialValues() {
  BdNumber->setText(Bd->text() + " " + QString::fromStdString(rec_.Board));
  // a deal passed out starts from one club
  const ContractCode code = contract_ < 3 ? MakeContract(1, club, 0) : contract_;
  const int level = ContractLevel(code);
  // Item 0 is level 1; ChosenContract adds the one back.
  Level->SetItemIndex(level - 1);
  Trump->SetItemIndex(int(ContractStrain(code)));
  DeclarerRG->SetItemIndex(int(rec_.DeclarerSeat));
  DoubledRG->SetItemIndex(DoublingOf(code));
  // An unknown result is shown as made exactly, with no stored tricks to keep.
  shownResult_ = MadeExactly;
  storedTricks_ = -1;
  if (!IsUnknownValue(rec_.Result)) {
    // Ten tricks at level 4 give 10 - 4 - 2 = 4, the "=" item. Five tricks give -1, which is shown
    // as "-4" while the 5 is kept in storedTricks_. The upper end works alike: 13 tricks at level
    // 1 give 10, shown as "+4" with 13 kept.
    const int offset = rec_.ResultTricks - level - 2;
    shownResult_ = std::clamp(offset, 0, ResultItems - 1);
    if (shownResult_ != offset) storedTricks_ = rec_.ResultTricks;  // down five or more
  }
  TrksMade->SetItemIndex(shownResult_);
  IllegalResult->hide();
}

ContractCode TNewContract::ChosenContract() const {
  return MakeContract(Level->ItemIndex() + 1, tTrump(Trump->ItemIndex()), DoubledRG->ItemIndex());
}

THand TNewContract::ChosenDeclarer() const { return THand(DeclarerRG->ItemIndex()); }

int TNewContract::ChosenTricks() const {
  // While the item is still the one InitialValues chose, the stored count wins over the item's own
  // meaning, whatever level is chosen.
  if (storedTricks_ >= 0 && TrksMade->ItemIndex() == shownResult_) return storedTricks_;
  // Level 4 with "=" gives 4 + 2 + 3 + 1 = 10 tricks.
  return TrksMade->ItemIndex() + 2 + Level->ItemIndex() + 1;
}

void TNewContract::CloseWith(int result) {
  // Level 7 with "+1" gives 5 + 2 + 6 + 1 = 14, so the dialog stays open with the warning. Cancel
  // does not pass through here.
  if (ChosenTricks() > 13) {
    IllegalResult->show();  // a result no deal can have
    return;
  }
  done(result);
}
