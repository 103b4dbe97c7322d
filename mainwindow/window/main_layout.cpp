// The window's layout: the rules that place its controls at each size and zoom step, and the keys
// it takes before its controls.
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <bitset>

#include "core/dd_answers.h"
#include "core/dd_position.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/play_state.h"
#include "core/play_steps.h"
#include "core/zoom_steps.h"
#include "database/bridge_file.h"
#include "display/bc_button.h"
#include "display/bridge_grid.h"
#include "display/card_deck.h"
#include "display/color_progress.h"
#include "display/command_slot.h"
#include "display/marked_keys.h"
#include "display/seat_display.h"
#include "display/window_keys.h"
#include "display/window_placement.h"
#include "display/window_zoom.h"
#include "mainwindow/panels/auction_grid.h"
#include "mainwindow/panels/design_places.h"
#include "mainwindow/panels/play_buttons.h"
#include "mainwindow/panels/results_view.h"
#include "mainwindow/panels/score_panel.h"
#include "mainwindow/window/card_play.h"
#include "mainwindow/window/table_hands.h"
#include "mainwindow/window/vortanix_window.h"

namespace {

// After a zoom step: the window grows by what its central area lacks of the client's size, and
// stays within the work area of its screen, moved there and no larger than it.
void FitWindowFor(QMainWindow* window, QSize needed) {
  if (FillsWorkArea(window)) return;  // no room to grow; the window manager's size
  const QSize bars = window->size() - window->centralWidget()->size();  // the menu bar
  // A direction that must scroll takes a scroll bar's room from the other.
  const int scrollBar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const QSize wanted = (needed + bars).expandedTo(window->size());
  const bool across = !FitsOnWorkArea(window, QSize(wanted.width(), 0));
  const bool down = !FitsOnWorkArea(window, QSize(0, wanted.height()));
  needed += QSize(down ? scrollBar : 0, across ? scrollBar : 0);
  PlaceOnWorkArea(window, QRect(window->geometry().topLeft(), (needed + bars).expandedTo(window->size())));
}

}  // namespace

bool TVortanix::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ClientArea && event->type() == QEvent::Resize && !RunCommand([this] { FormResize(); }))
    return true;
  return QMainWindow::eventFilter(watched, event);
}

bool TVortanix::WindowKeyPress(QObject* receiver, QKeyEvent* event, bool held) {
  // A press reaches the control with the focus first and may pass on to its parents: it is
  // looked at once, there or (sent to the window itself) here.
  if (!IsWindowKeyTarget(this, receiver)) return false;
  const QWidget* focus = QApplication::focusWidget();
  // A control that takes typed text keeps every key but the zoom keys.
  const bool zoomKey = IsZoomKey(event->modifiers()) && ZoomKeyCode(*event);
  if (focus && focus->window() == this && focus->testAttribute(Qt::WA_InputMethodEnabled) && !zoomKey) return false;
  return FormKeyUp(*event, held);
}

bool TVortanix::FormKeyUp(const QKeyEvent& Key, bool Held) {
  const Qt::KeyboardModifiers modifiers = Key.modifiers();
  // each reading of a key's marks asks the X server: once a press
  const uint16_t zoomCode = IsZoomKey(modifiers) ? ZoomKeyCode(Key) : 0;
  const bool zoomKey = zoomCode != 0;
  // the full stop is read by its key, whatever it gives with or without Shift on the layout
  const int key = !zoomKey && IsPeriodKey(Key) ? int(Qt::Key_Period) : Key.key();
  // The play keys go alone or with Shift; the keypad's keys count as the others.
  const bool playKey =
      !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && TCardPlay::IsPlayKey(key);
  if (!zoomKey && !playKey) return false;
  if (Held || Key.isAutoRepeat()) return true;
  if (BidEditing && BidGrid->EditorShowing()) return true;  // the auction being typed has the keys
  if (zoomKey) {
    ZoomStep(zoomCode, Options.ZoomMain);
    RezoomPending = true;
    FormResize();
  } else if (CardPlay) {
    CardPlay->PlayKey(key, modifiers & Qt::ShiftModifier);
  }
  return true;
}

// With a file open the hands are laid out again at the new size, and the position on the table
// solved again (served by the answers kept) once the size has settled.
void TVortanix::ResolveAfterResize() {
  if (!CardPlay || !BridgeFile || !BridgeFile->DealRec.Valid || !HandsAreDealt() || CardPlay->PlayBusy()) return;
  TableHands->Show4Hands();
  ShowTableCards(true);
  // the kept answer gives the marks again; a position the solver refused is not asked again, which
  // would count another failure for a mere resize
  if (DDAnswers.Find(PositionToSolve(BridgeFile->DealRec.Trump), BeforeEachPlaySolutions))
    CardPlay->BeforeEachPlay(true);
}

void TVortanix::FormResize() {
  // Zooming and placing resize the controls and the window; those resizes wait for this pass.
  if (Laying || !ClientArea || !HandPanels[3]) return;  // nothing to place before the hand panels are set up
  Laying = true;
  const bool zoomed = RezoomPending;
  if (zoomed) {
    RezoomPending = false;
    // the size the last step grew the window to, the player's resize since none, goes back to the
    // size it grew from: a step and its inverse give the window its size back
    if (SameSizeOnScreen(this, size(), ZoomGrowth.second) && !isMaximized() && !isFullScreen())
      resize(ZoomGrowth.first);
    ClientArea->setMinimumSize(0, 0);  // set below for the new step, not scaled from the old one
    ZoomForm(this, MainZoom, Options.ZoomMain);
    if (CardDeck) CardDeck->SetScreenPct(MainZoom);
    DateLabel->setToolTip(QString::fromStdString(Msg("sb_zoom", "Zoom") + " " + IntToStr(MainZoom + 100) + " %"));
    ZoomButtons(this, MainZoom);
  }
  // The client holds the design at this step; the window grows to show it where the screen allows,
  // and scrolls it where not.
  const QSize design(DesignScaled(MainDesignWidth, MainZoom), DesignScaled(MainDesignHeight, MainZoom));
  ClientArea->setMinimumSize(design);
  // The controls the rules place start from their design places at this zoom step.
  for (QWidget* control : LaidOut) LayOutAsDesigned(control, MainZoom);
  KeepRoomForNorthCards();
  auto z = [this](int n) { return ZoomMargin(n, MainZoom); };
  const int width = ClientArea->width();

  AdjustWest();
  PlaceDDResultTricks();
  ScorePanel->resize(width - ScorePanel->x() - ScreenScaled(5), ScorePanel->height());

  PanCtls->move(Table->x() + Table->width() + 1, PanCtls->y());
  PanCtls->resize(BRP->x() - PanCtls->x() - z(5), PanCtls->height());
  PanCtls->LayOut(MainZoom);
  BRP->LayOut(MainZoom);

  SizeGrids();

  Table->update();
  PlaceHandPanels();

  PBar->setGeometry(Table->x(), Table->y() + Table->height() + 2 * z(2), Table->width(), PBar->height());
  ConvertLabel->setGeometry(Table->x(), PBar->y() + PBar->height() - z(2), Table->width(), ConvertLabel->height());

  // Whatever reaches past the design is still held by the client. The areas at the right follow
  // the client's width.
  QRect used;
  for (QWidget* c : ClientArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!c->isHidden() && c != BidGrid && c != ScorePanel && c != HtmlViewer1) used |= c->geometry();
  const QSize needed = design.expandedTo(QSize(used.right() + 1, used.bottom() + 1));
  const QSize laidOutFor = ClientArea->size();
  ClientArea->setMinimumSize(needed);
  // A smaller minimum gives the client back to the window's size once the scroll area looks again.
  QCoreApplication::postEvent(centralWidget(), new QEvent(QEvent::LayoutRequest));
  if (zoomed) {
    const QSize before = size();
    FitWindowFor(this, needed);
    ZoomGrowth = {before, size()};
  }
  Laying = false;
  if (ClientArea->size() != laidOutFor) FormResize();  // taller or wider now: placed again for that size
  ResolveTimer->start();  // restarted at each resize: runs once the size has settled
}

void TVortanix::AdjustWest() {
  int x = TableLeftAtStart;
  // The card height before zoom and screen scale: both are applied to the whole of x below.
  if (Options.WestArea && CardDeck) x += int(RoundHalfEven(0.7 * CardDeck->DesignCardHeight()));
  Table->move(ZoomMargin(ScreenScaled(x), MainZoom), Table->y());
  QWidget* west = HandPanels[3];
  QWidget* east = HandPanels[1];
  west->resize(Table->x() - PanFile->x(), west->height());
  east->resize(west->width(), east->height());
}

void TVortanix::KeepRoomForNorthCards() {
  if (!CardDeck || CardDeck->DeckStyle == 0) return;  // the letters style shows no cards
  QWidget* north = HandPanels[0];
  // the cards' margin above the seat strip at step 0
  const int gain = CardDeck->CardHeight + ScreenScaled(3) - SeatStrips[0]->y();
  if (gain <= 0) return;
  const int below = north->y() + north->height();
  for (QWidget* control : LaidOut)
    if (control->parentWidget() == ClientArea && control != north && control->y() >= below)
      control->move(control->x(), control->y() + gain);
  north->resize(north->width(), north->height() + gain);
}

void TVortanix::PlaceDDResultTricks() {
  if (!CardPlay) return;  // not made yet
  QLabel* DDResultLab = CardPlay->DDResultLab;
  const QFontMetrics metrics(DDResultLab->font());
  DDResultLab->resize(std::max(DDResultLab->width(), metrics.horizontalAdvance(DDResultLab->text())), DDResultLab->height());
  CardPlay->DDResultTrks->move(DDResultLab->x() + metrics.horizontalAdvance(DDResultLab->text() + " "),
                               CardPlay->DDResultTrks->y());
}

void TVortanix::SizeGrids() {
  auto z = [this](int n) { return ZoomMargin(n, MainZoom); };
  if (BidGrid->isVisibleTo(this)) {
    const int rowsHeight = BidGrid->RowCount() * BidGrid->DefaultRowHeight();
    BidGrid->setGeometry(PanCtls->x(), BoardPictures[0].Board->y(), ClientArea->width() - PanCtls->x() - z(5),
                         std::min(rowsHeight + z(5), Table->y() - z(8)));
    std::bitset<256> stretch;
    for (int c = 0; c < BidGrid->ColCount(); ++c) stretch.set(c);
    BidGrid->AutoSizeColumns(stretch);
    BidGrid->SetScrollBars(rowsHeight + z(5) > BidGrid->height() ? ssVertical : ssNone);
    BidGrid->SetCurrent(-1, -1);
  }
  if (ScorePanel->isVisibleTo(this)) SizeScorePanel();
  if (HtmlViewer1->isVisibleTo(this)) HtmlViewer1->resize(HtmlViewer1->width(), Table->y() - z(12));
}

void TVortanix::PlaceHandPanels() {
  auto z = [this](int n) { return ZoomMargin(n, MainZoom); };
  for (int pos = 0; pos < 4; ++pos) {
    QWidget* panel = HandPanels[pos];
    switch (pos) {
      case 1: panel->move(Table->x() + Table->width() + z(ScreenScaled(12)), Table->y()); break;
      case 3: panel->move(z(z(ScreenScaled(5))), Table->y()); break;
      case 0:
        panel->move(panel->x(), Table->y() - panel->height() - z(6));
        HandGridsByPos[pos]->resize(panel->width(), HandGridsByPos[pos]->height());
        break;
      case 2:
        panel->move(panel->x(), PanFile->y());
        HandGridsByPos[pos]->resize(panel->width(), HandGridsByPos[pos]->height());
        break;
    }
    SeatStrips[pos]->move(SeatStrips[pos]->x(), panel->height() - z(20));
    TableHands->PlaceSeatHand(pos);
  }
}

void TVortanix::SizeScorePanel() {
  auto z = [this](int n) { return ZoomMargin(n, MainZoom); };
  int left = ScorePanel->x();
  if (BidGrid->isVisibleTo(this)) {
    BidGrid->FitColumnsToTexts(MainZoom);
    left = BidGrid->x() + BidGrid->width() + z(5);
  }
  ScorePanel->setGeometry(left, ScorePanel->y(), ClientArea->width() - left - z(5), Table->y() - z(12));
  ScoreGrid->setGeometry(0, 0, ScorePanel->width(), ScorePanel->height());
  ScoreGrid->AutoSizeColumns({});
}
