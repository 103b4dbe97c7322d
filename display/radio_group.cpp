/*
 * Keeps a vector of radio buttons in step with a list of texts and places them in the group box's
 * grid. A user's click reaches Click through the buttons' clicked signal, which Qt does not send
 * for setChecked, so SetItemIndex does not raise Click.
 */
#include "display/radio_group.h"

#include <QGridLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(const QString& caption, int columns, QWidget* parent)
    : QGroupBox(caption, parent), columns_(columns < 1 ? 1 : columns), grid_(new QGridLayout(this)) {}

void TRadioGroup::SetItems(const QStringList& items) {
  const int chosen = ItemIndex();
  while (int(buttons_.size()) > items.size()) {
    delete buttons_.back();
    buttons_.pop_back();
  }
  while (int(buttons_.size()) < items.size()) {
    auto* button = new QRadioButton(this);
    button->setObjectName(objectName() + "Item" + QString::number(buttons_.size()));
    connect(button, &QRadioButton::clicked, this, &TRadioGroup::Click);
    buttons_.push_back(button);
  }
  for (int i = 0; i < items.size(); ++i) buttons_[i]->setText(items[i]);
  PlaceItems();
  SetItemIndex(chosen);
}

void TRadioGroup::PlaceItems() {
  // Rows round up: 7 items in 3 columns give 3 rows, so item 5 stands in row 2, column 1. With no
  // items rows is 0, but the loop then never divides.
  const int rows = (Count() + columns_ - 1) / columns_;
  for (int i = 0; i < Count(); ++i) {
    grid_->removeWidget(buttons_[i]);
    grid_->addWidget(buttons_[i], i % rows, i / rows);
  }
}

int TRadioGroup::ItemIndex() const {
  for (int i = 0; i < Count(); ++i)
    if (buttons_[i]->isChecked()) return i;
  return -1;
}

void TRadioGroup::SetItemIndex(int index) {
  // Exclusive buttons refuse to uncheck the checked one.
  for (QRadioButton* button : buttons_) button->setAutoExclusive(false);
  for (int i = 0; i < Count(); ++i) buttons_[i]->setChecked(i == index);
  for (QRadioButton* button : buttons_) button->setAutoExclusive(true);
}
