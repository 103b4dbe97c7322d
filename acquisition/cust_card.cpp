/*
 * Moves a held card with the pointer and turns its release into one signal: PutBack for a button
 * other than the left, Dropped while dealing, Led while the lead is chosen. A negative DownX means
 * that no card is held.
 */
#include "acquisition/cust_card.h"

#include <QMouseEvent>

#include "acquisition/dealer_controls.h"
#include "core/messages.h"
#include "core/program_values.h"
#include "database/run_command.h"

TCustCard::TCustCard(QWidget* owner, int hand, int slot) : TPanelCard(owner), Hand(hand) {
  setObjectName(QString("CC%1%2").arg(QString::fromStdString(SeatLetterConst[size_t(hand)])).arg(slot + 1));
  setToolTip(QString::fromStdString(
      Msg("tcustcard.hint", "Click on card to return it to the \"Deck\"...or drag & drop it on another hand.")));
  setCursor(Qt::PointingHandCursor);
  hide();
}

void TCustCard::mouseMoveEvent(QMouseEvent* e) {
  e->accept();
  if (PlayMode != DealingMode || DownX < 0) return;
  const QPoint at = e->position().toPoint();
  // Held at DownX 10 with the pointer now at 14, the card moves 4 to the right, which brings the
  // held point back under the pointer.
  move(x() + at.x() - DownX, y() + at.y() - DownY);
}

void TCustCard::mouseReleaseEvent(QMouseEvent* e) {
  RunCommand([&] {
    e->accept();
    if (DownX < 0) return;
    const bool quick = CardClockNow() - DownTime < 500;
    // the place let go of is where the pointer is, whichever corner the card was held by
    const QPoint pointer = pos() + QPoint(DownX, DownY);
    DownX = -1;
    if (e->button() != Qt::LeftButton) {
      emit PutBack();
      return;
    }
    if (PlayMode == DealingMode) {
      emit Dropped(pointer, quick);
    } else if (PlayMode == LeadMode) {
      emit Led();
    }
  });
}
