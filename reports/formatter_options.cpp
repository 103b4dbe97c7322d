/*
 * Shows eight check boxes and carries their states to and from the global Options. A single table
 * pairs each box with a bool member of TOption: showing the dialog reads through it into the
 * boxes, and closing writes back through it, so a pair entered there is both loaded and stored.
 * The OK button itself stores nothing, it just ends the dialog with mrOK.
 */
#include "reports/formatter_options.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/theme_colors.h"
#include "display/command_slot.h"
#include "display/window_placement.h"

PrintOptionsUnit::TPrintOptions* PrintOptions = nullptr;

namespace PrintOptionsUnit {

TPrintOptions::TPrintOptions(QWidget* owner) : TDialogFrame({}, owner) {
  setObjectName("PrintOptions");
  Caption(this, "Print Options");
  auto* layout = new QVBoxLayout(this);
  GroupBox1 = NewControl<QGroupBox>("GroupBox1", "Display", this);
  auto* boxes = new QVBoxLayout(GroupBox1);
  CB1 = NewControl<QCheckBox>("CB1", "Double Dummy results", GroupBox1);
  CB2 = NewControl<QCheckBox>("CB2", "Bidding", GroupBox1);
  CB3 = NewControl<QCheckBox>("CB3", "Play", GroupBox1);
  CB4 = NewControl<QCheckBox>("CB4", "Board data and results", GroupBox1);
  CB5 = NewControl<QCheckBox>("CB5", "HCP", GroupBox1);
  CB6 = NewControl<QCheckBox>("CB6", "4 Color Suit Symbols", GroupBox1);
  CB7 = NewControl<QCheckBox>("CB7", "Player names", GroupBox1);
  CB8 = NewControl<QCheckBox>("CB8", "Display ID number", GroupBox1);
  for (QCheckBox* box : {CB1, CB2, CB3, CB4, CB5, CB6, CB7, CB8}) boxes->addWidget(box);
  layout->addWidget(GroupBox1);
  OKbtn = NewControl<QPushButton>("OKbtn", "OK", this);
  OKbtn->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKbtn);
  layout->addLayout(buttons);
  connect(OKbtn, &QPushButton::clicked, this, Guarded([this] { done(mrOK); }));
  // Tab order is not the order on screen: CB4 comes after CB7. Each pass links one neighbouring
  // pair, so nine widgets need eight links and i starts at 1.
  QWidget* order[] = {CB1, CB2, CB3, CB5, CB6, CB7, CB4, CB8, OKbtn};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// The pairs hold pointers to members, not values, so they reach whatever Options holds when the
// table is used, for reading and for writing alike.
std::array<std::pair<QCheckBox*, bool TOption::*>, 8> TPrintOptions::Boxes() const {
  return {{{CB1, &TOption::PrintDD},
           {CB2, &TOption::PrintBids},
           {CB3, &TOption::PrintPlays},
           {CB4, &TOption::PrintInfo},
           {CB5, &TOption::PrintShowHCP},
           {CB6, &TOption::Print4Colors},
           {CB7, &TOption::PrintNames},
           {CB8, &TOption::PrintIDNo}}};
}

void TPrintOptions::FormShow() {
  for (auto [check, option] : Boxes()) check->setChecked(Options.*option);
  FillWithColor(*this, FormColorOf(Options.BackgroundColor));
  KeepFormOnScreen(this);
}

void TPrintOptions::FormClose() {
  for (auto [check, option] : Boxes()) Options.*option = check->isChecked();
  TDialogFrame::FormClose();
}

}  // namespace PrintOptionsUnit
