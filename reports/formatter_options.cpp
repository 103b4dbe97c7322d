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
  GroupBox1 = new QGroupBox("Display", this);
  GroupBox1->setObjectName("GroupBox1");
  Caption(GroupBox1, "Display");
  auto* boxes = new QVBoxLayout(GroupBox1);
  auto box = [&](const char* name, const char* caption) {
    auto* check = new QCheckBox(caption, GroupBox1);
    check->setObjectName(name);
    Caption(check, caption);
    boxes->addWidget(check);
    return check;
  };
  CB1 = box("CB1", "Double Dummy results");
  CB2 = box("CB2", "Bidding");
  CB3 = box("CB3", "Play");
  CB4 = box("CB4", "Board data and results");
  CB5 = box("CB5", "HCP");
  CB6 = box("CB6", "4 Color Suit Symbols");
  CB7 = box("CB7", "Player names");
  CB8 = box("CB8", "Display ID number");
  layout->addWidget(GroupBox1);
  OKbtn = new QPushButton("OK", this);
  OKbtn->setObjectName("OKbtn");
  OKbtn->setDefault(true);
  Caption(OKbtn, "OK");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKbtn);
  layout->addLayout(buttons);
  connect(OKbtn, &QPushButton::clicked, this, Guarded([this] { done(mrOK); }));
  QWidget* order[] = {CB1, CB2, CB3, CB5, CB6, CB7, CB4, CB8, OKbtn};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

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
