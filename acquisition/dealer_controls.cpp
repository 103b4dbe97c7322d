/*
 * Makes a push button that neither takes focus nor answers Enter in a dialog.
 */
#include "acquisition/dealer_controls.h"

#include <QPushButton>

QPushButton* DealerButton(QWidget* parent, const char* name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoDefault(false);
  return button;
}
