/*
 * Turns one deal record into selections in five radio groups, and the selections back into a
 * contract, a declarer and a trick count for the caller. Each show runs FormShow, which refreshes
 * the captions, copies the record's contract and lets InitialValues choose the items; Reset runs
 * InitialValues again. OK and Save pass through CloseWith, which can refuse to close, while Cancel
 * and Escape go straight to done(). The card deck's zoom is borrowed while the dialog is up:
 * FormShow saves it and FormClose puts it back, so the two must stay paired.
 */
#include "mainwindow/new_contract.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "core/deal_record.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/seats.h"
#include "core/theme_colors.h"
#include "core/zoom_steps.h"
#include "display/bc_button.h"
#include "display/card_deck.h"
#include "display/color_values.h"
#include "display/radio_group.h"
#include "display/widget_fields.h"
#include "display/window_placement.h"
#include "display/window_zoom.h"
#include "mainwindow/dialog_zoom.h"
#include "mainwindow/language.h"

namespace {

constexpr char ClassName[] = "TNewContract";
constexpr int ResultItems = 9;  // "-4" .. "+4"
// The item index of "=". An item stands for index - 4 tricks beyond the contract, so index 0 is
// "-4" and index 8 is "+4".
constexpr int MadeExactly = 4;  // "="

QString Caption(const char* name, const char* english) {
  return QString::fromStdString(CaptionText(ClassName, name, english));
}

QStringList Texts(const auto& list) {
  QStringList items;
  for (const std::string& text : list) items << QString::fromStdString(text);
  return items;
}

}  // namespace

// Keeps rec by reference, so the record must outlive the dialog. ApplyCaptions comes last because
// it writes to widgets made above it.
TNewContract::TNewContract(const TFillRecord& rec, QWidget* parent) : QDialog(parent), rec_(rec) {
  setObjectName("NewContract");
  auto* layout = new QGridLayout(this);
  auto label = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    return l;
  };
  Label1 = label("Label1");
  BdNumber = label("BdNumber");
  Bd = label("Bd");
  Bd->hide();  // its word heads BdNumber
  IllegalResult = label("IllegalResult");
  IllegalResult->hide();
  QPalette red = IllegalResult->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  IllegalResult->setPalette(red);
  auto group = [this](const char* name) {
    auto* g = new TRadioGroup(QString(), 1, this);
    g->setObjectName(name);
    return g;
  };
  Level = group("Level");
  Trump = group("Trump");
  DeclarerRG = group("DeclarerRG");
  DoubledRG = group("DoubledRG");
  TrksMade = group("TrksMade");
  Level->SetItems({"1", "2", "3", "4", "5", "6", "7"});
  TrksMade->SetItems({"-4", "-3", "-2", "-1", "=", "+1", "+2", "+3", "+4"});
  layout->addWidget(Label1, 0, 0, 1, 5);
  layout->addWidget(BdNumber, 1, 0, 1, 5);
  int column = 0;
  for (TRadioGroup* g : {Level, Trump, DeclarerRG, DoubledRG, TrksMade}) layout->addWidget(g, 2, column++, Qt::AlignTop);
  layout->addWidget(IllegalResult, 3, 0, 1, 5);
  auto* buttons = new QWidget(this);
  // FormShow finds the panel again by this name to colour it.
  buttons->setObjectName("ButtonPanel");
  auto* row = new QHBoxLayout(buttons);
  auto button = [&](QPushButton*& b, const char* name) {
    b = new TBCButton(buttons);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of them.
    b->setAutoDefault(false);
    row->addWidget(b);
  };
  button(ResetBtn, "ResetBtn");
  button(CancelBtn, "CancelBtn");
  button(OKBtn1, "OKBtn1");
  button(SaveBtn, "SaveBtn");
  layout->addWidget(buttons, 4, 0, 1, 5);
  connect(ResetBtn, &QPushButton::clicked, this, &TNewContract::ResetBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TNewContract::CancelBtnClick);
  connect(OKBtn1, &QPushButton::clicked, this, &TNewContract::OKBtnClick);
  connect(SaveBtn, &QPushButton::clicked, this, &TNewContract::SaveBtnClick);
  connect(TrksMade, &TRadioGroup::Click, IllegalResult, &QWidget::hide);
  ApplyCaptions();
}

void TNewContract::ApplyCaptions() {
  setWindowTitle(Caption("NewContract", "Change Contract"));
  Label1->setText(Caption("Label1", "Change the Contract and/or Declarer"));
  Bd->setText(Caption("Bd", "Board"));
  IllegalResult->setText(Caption("IllegalResult", "Illegal result!"));
  Level->setTitle(Caption("Level", "Level"));
  Trump->setTitle(Caption("Trump", "Trump"));
  DeclarerRG->setTitle(Caption("DeclarerRG", "Declarer"));
  DoubledRG->setTitle(Caption("DoubledRG", "Doubled"));
  TrksMade->setTitle(Caption("TrksMade", "Result"));
  // Selections are read back by position, so StrainNames must follow the order of tTrump,
  // SeatNames that of THand, and the doubling texts the values 0, 1, 2 that MakeContract receives.
  Trump->SetItems(Texts(StrainNames));
  DeclarerRG->SetItems(Texts(SeatNames));
  DoubledRG->SetItems({QString::fromStdString(Msg("sb_no", "No")), QString::fromStdString(Msg("sb_yes", "Yes")),
                       QString::fromStdString(Msg("sb_redoubled", "Redoubled"))});
  CancelBtn->setText(Caption("CancelBtn", "Cancel"));
  OKBtn1->setText(Caption("OKBtn1", "OK"));
  SaveBtn->setText(Caption("SaveBtn", "Save in File"));
  ResetBtn->setText(Caption("ResetBtn", "Reset"));
}

void TNewContract::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TNewContract::FormShow() {
  // Read before SetDeckZoom below changes the deck.
  SavedZoom = CardDeck ? CardDeck->ScreenPct() : 0;
  setAutoFillBackground(true);
  SetWindowColor(*this, ToQColor(FormColor));
  if (auto* panel = findChild<QWidget*>("ButtonPanel")) {
    panel->setAutoFillBackground(true);
    SetWindowColor(*panel, ToQColor(TableColor));
  }
  ApplyCaptions();  // the language may have changed since the dialog was made
  ColorFormButtons(this);
  contract_ = rec_.ContractCode;
  // Must follow ApplyCaptions, which sets the "Board" text read here and refills three of the
  // groups whose selection is made here.
  InitialValues();
  ApplyDialogZoom(this, zoom_, Options.ZoomContract);
  SetDeckZoom(zoom_);
  FitFormOnScreen(Options.ContractRect, this);
}

void TNewContract::InitialValues() {
  BdNumber->setText(Bd->text() + " " + QString::fromStdString(rec_.Board));
  // a deal passed out starts from one club
  const ContractCode code = contract_ < 3 ? MakeContract(1, club, 0) : contract_;
  const int level = ContractLevel(code);
  Level->SetItemIndex(level - 1);
  Trump->SetItemIndex(int(ContractStrain(code)));
  DeclarerRG->SetItemIndex(int(rec_.DeclarerSeat));
  DoubledRG->SetItemIndex(DoublingOf(code));
  shownResult_ = MadeExactly;
  storedTricks_ = -1;
  if (!IsUnknownValue(rec_.Result)) {
    // Making the contract takes level + 6 tricks and has index 4, hence the - 2. Level 4 with 11
    // tricks gives 11 - 4 - 2 = 5, the item "+1". With 5 tricks it gives -1, shown as item 0 while
    // storedTricks_ keeps the 5. Large overtricks are clamped too: level 1 with 12 tricks gives 9,
    // shown as item 8.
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
  // While the clamped item is still selected the stored count wins, even if the level has been
  // changed meanwhile.
  if (storedTricks_ >= 0 && TrksMade->ItemIndex() == shownResult_) return storedTricks_;
  // The inverse of the offset in InitialValues: level 4 has index 3, so "+1" gives 5 + 2 + 3 + 1 =
  // 11.
  return TrksMade->ItemIndex() + 2 + Level->ItemIndex() + 1;
}

void TNewContract::CloseWith(int result) {
  // Level 7 with "+1" gives 14 and keeps the dialog open. No lower test is needed for the items,
  // as level 1 with "-4" still gives 3.
  if (ChosenTricks() > 13) {
    IllegalResult->show();  // a result no deal can have
    return;
  }
  done(result);
}

void TNewContract::keyPressEvent(QKeyEvent* event) {
  // Handled here because QDialog would answer Escape with its own result 0 instead of mrClose.
  if (event->key() == Qt::Key_Escape)
    done(mrClose);  // closed: nothing changes
  else
    QDialog::keyPressEvent(event);
}

void TNewContract::keyReleaseEvent(QKeyEvent* event) { FormKeyUp(*event); }

void TNewContract::FormKeyUp(const QKeyEvent& key) {
  if (!IsZoomKey(key.modifiers())) return;
  ZoomStep(ZoomKeyCode(key), Options.ZoomContract);
  ApplyDialogZoom(this, zoom_, Options.ZoomContract);
  SetDeckZoom(zoom_);
}

void TNewContract::done(int result) {
  // FormClose has to run before QDialog::done hides the dialog. A dialog that is not on screen has
  // no bounds worth keeping and no borrowed deck zoom to return.
  if (isVisible()) FormClose();
  QDialog::done(result);
}

void TNewContract::FormClose() {
  // Taken before the zoom goes back to 0 below, so the kept bounds are those at the user's zoom.
  Options.ContractRect = FormBounds(this);
  SetDeckZoom(SavedZoom);
  ApplyDialogZoom(this, zoom_, 0);
}
