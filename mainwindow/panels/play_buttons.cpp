/*
 * Makes the six play buttons, lays them out in two columns and turns a mouse release on ButUndo
 * into a signal that names the mouse button. Buttons() fixes the order LayOut relies on: the first
 * three go to the left column, the last three to the right.
 */
#include "mainwindow/panels/play_buttons.h"

#include <QMouseEvent>

#include "display/bc_button.h"
#include "display/window_captions.h"
#include "mainwindow/panels/design_places.h"

TPlayButtons::TPlayButtons(QWidget* parent) : QFrame(parent) {
  setAutoFillBackground(true);
  ButResetHand = MakeDesigned<TBCButton>("ButResetHand", this);
  ButActualTrick = MakeDesigned<TBCButton>("ButActualTrick", this);
  ButActualPlay = MakeDesigned<TBCButton>("ButActualPlay", this);
  ButUndo = MakeDesigned<TBCButton>("ButUndo", this);
  ButDDTrick = MakeDesigned<TBCButton>("ButDDTrick", this);
  ButDDPlay = MakeDesigned<TBCButton>("ButDDPlay", this);
  for (TBCButton* button : Buttons()) button->setFocusPolicy(Qt::NoFocus);
  ButUndo->installEventFilter(this);  // both mouse buttons take cards back
  setEnabled(false);  // until a valid deal is shown
}

std::array<TBCButton*, 6> TPlayButtons::Buttons() const {
  return {ButResetHand, ButActualTrick, ButActualPlay, ButUndo, ButDDTrick, ButDDPlay};
}

void TPlayButtons::LayOut(int zoom) {
  auto z = [zoom](int n) { return ZoomMargin(n, zoom); };
  const int buttonWidth = (width() - z(15)) / 2;
  const std::array<TBCButton*, 6> buttons = Buttons();
  for (int i = 0; i < 6; ++i) {
    TBCButton* button = buttons[i];
    LayOutAsDesigned(button, zoom);
    // At zoom 0 and a width of 215 each button is (215 - 15) / 2 = 100 wide: the left column
    // starts at 6, the right one at 215 - 100 - 6 = 109, which leaves 3 between them.
    button->setGeometry(i < 3 ? z(6) : width() - buttonWidth - z(6), button->y(), buttonWidth, button->height());
  }
}

void TPlayButtons::ApplyCaptions() {
  SetCaptions("TVortanix", {{ButResetHand, "Reset Deal"}, {ButActualTrick, "Actual Trick"}, {ButActualPlay, "Actual Play"},
                            {ButUndo, "Undo"}, {ButDDTrick, "DD Trick"}, {ButDDPlay, "DD Play"}});
}

void TPlayButtons::ShowDDCardsOn(bool on) {
  QFont font = ButDDPlay->font();
  font.setItalic(on);
  font.setBold(!on);
  ButDDPlay->setFont(font);
}

bool TPlayButtons::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ButUndo && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // A release outside the button, or while it is disabled, emits nothing. The event is passed on
    // either way, so the button still ends its own press.
    if (ButUndo->isEnabled() && ButUndo->rect().contains(mouse->position().toPoint())) emit UndoReleased(mouse->button());
  }
  return QFrame::eventFilter(watched, event);
}
