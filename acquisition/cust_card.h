#pragma once
// One slot of a dealer's hand: a card, a placeholder or a void mark, which a click returns to the
// deck and a drag moves to another hand; while the opening lead is chosen, a click leads it.
#include <QPoint>

#include "display/panel_card.h"

class TCustCard : public TPanelCard {
  Q_OBJECT
 public:
  // The owner is the window, so that a drag carries the card across all of it.
  TCustCard(QWidget* owner, int hand, int slot);
  const int Hand;

 signals:
  // Let go with the left button while dealing, the pointer at a point of the owner; quick within
  // 500 ms of its press.
  void Dropped(QPoint pointer, bool quick);
  // Clicked while the opening lead is chosen.
  void Led();
  // Let go with another button: the card goes back to its place.
  void PutBack();

 protected:
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
};
