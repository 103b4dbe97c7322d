#include "display/dialog_frame.h"

#include <QKeyEvent>
#include <QLayout>
#include <QScopedValueRollback>
#include <QTimer>
#include <algorithm>

#include "core/theme_colors.h"
#include "core/zoom_steps.h"
#include "display/bc_button.h"
#include "display/card_deck.h"
#include "display/color_values.h"
#include "display/command_slot.h"
#include "display/widget_fields.h"
#include "display/window_captions.h"
#include "display/window_keys.h"
#include "display/window_placement.h"
#include "display/window_zoom.h"

namespace {

void SetDeckZoom(int zoom) {
  if (CardDeck) CardDeck->SetScreenPct(zoom);
}

}  // namespace

void FillWithColor(QWidget& control, TColor color) {
  control.setAutoFillBackground(true);
  SetWindowColor(control, ToQColor(color));
}

template <class TWindow>
TFormFrame<TWindow>::TFormFrame(const TFrameSettings& frame, QWidget* parent, Qt::WindowFlags flags)
    : TWindow(parent, flags), Frame(frame) {
  KeepWindowsOnWorkArea();
  WatchKeyReleases();
}

template <class TWindow>
void TFormFrame<TWindow>::Caption(QWidget* control, const char* english) {
  Captions.emplace_back(control, english);
  ApplyCaption(control, english);
}

template <class TWindow>
void TFormFrame<TWindow>::ApplyCaption(QWidget* control, const char* english) {
  SetControlCaption(control, QString::fromStdString(CaptionOf(control->objectName().toUtf8().constData(), english)));
}

template <class TWindow>
std::string TFormFrame<TWindow>::CaptionOf(const char* name, const char* english) const {
  return CaptionText(this->metaObject()->className(), name, english);
}

template <class TWindow>
void TFormFrame<TWindow>::showEvent(QShowEvent* event) {
  TWindow::showEvent(event);
  if (Frame.FormShowQueued) QTimer::singleShot(0, this, Guarded([this] { ShowFrame(); }));
  else RunCommand([this] { ShowFrame(); });
}

template <class TWindow>
void TFormFrame<TWindow>::ShowFrame() {
  if (Frame.DeckFollowsZoom) SavedZoom = CardDeck ? CardDeck->ScreenPct() : 0;
  if (Frame.FormColored) FillWithColor(*this, FormColor);
  for (const auto& [control, english] : Captions) ApplyCaption(control, english);
  FormShow();
  ColorFormButtons(this);
  if (Frame.Zoom) {
    RezoomPending = ZoomOpening = true;
    RunFormResize();
  }
  if (Frame.Rect) {
    const TRect& rect = Options.*Frame.Rect;
    if (rect.Right > rect.Left && rect.Bottom > rect.Top)
      RestoreFormPlace(rect, Frame.Maximized && Options.*Frame.Maximized, this);
  }
  if (Frame.CentredOnOwner)
    if (const QWidget* owner = this->parentWidget()) {
      // by its client, as it is placed: the same at every showing, framed or not yet
      QRect client(QPoint(), this->size());
      client.moveCenter(owner->geometry().center());
      PlaceOnWorkArea(this, client);
    }
  KeepOnWorkArea(this);
}

template <class TWindow>
void TFormFrame<TWindow>::KeepPlace() {
  if (Frame.Rect) Options.*Frame.Rect = FormBounds(this);
  if (Frame.Maximized) Options.*Frame.Maximized = FormMaximized(this);
}

template <class TWindow>
void TFormFrame<TWindow>::resizeEvent(QResizeEvent* event) {
  RunCommand([&] {
    TWindow::resizeEvent(event);
    RunFormResize(event->spontaneous());
  });
}

template <class TWindow>
QSize TFormFrame<TWindow>::NeededSize() const {
  return this->minimumSizeHint().expandedTo(this->minimumSize());
}

template <class TWindow>
void TFormFrame<TWindow>::RunFormResize(bool reported) {
  if (Resizing) return;  // a zoom or a layout step resizes the window itself
  const QSize before = this->size();
  {
    QScopedValueRollback guard(Resizing, true);
    FormResize();
  }
  // whatever the window's own layout made of its size, its frame stays on the work area; a size
  // this takes away is laid out again. A size the window manager reports (the player's drag, its
  // maximizing, told before the state may be) is its own.
  if (this->isVisible() && (!reported || this->size() != before)) KeepOnWorkArea(this);
}

template <class TWindow>
void TFormFrame<TWindow>::ApplyPendingZoom() {
  if (!RezoomPending || !Frame.Zoom) return;
  RezoomPending = false;
  // A step up past the work area is not taken. At opening, a stored step the area no longer has
  // room for (a smaller screen, a panel) gives way to the largest step that fits.
  const int least = ZoomOpening ? MinZoom : DialogZoom;
  ZoomOpening = false;
  ZoomTo(Options.*Frame.Zoom);
  while (DialogZoom > least && !FitsOnWorkArea(this, NeededSize()))
    ZoomTo(std::max(least, DialogZoom - ZoomIncrement));
  if (Frame.DeckFollowsZoom) SetDeckZoom(DialogZoom);
}

template <class TWindow>
void TFormFrame<TWindow>::ZoomTo(int step) {
  ZoomForm(this, DialogZoom, step);
  ZoomButtons(this, DialogZoom);
  ZoomControls();
  // The window's least size at once, not at the layouts' next passes: the step taken is judged by
  // it. The inner panels' layouts first, the innermost before its panel, each panel's least size
  // being what its own layout makes of the step.
  const QList<QWidget*> inner = this->template findChildren<QWidget*>();
  for (auto control = inner.rbegin(); control != inner.rend(); ++control)
    if (QLayout* layout = (*control)->layout()) layout->activate();
  if (QLayout* layout = this->layout()) layout->activate();
}

template <class TWindow>
void TFormFrame<TWindow>::keyPressEvent(QKeyEvent* event) {
  RunCommand([&] {
    if (!IsRepeatedPress(*event)) FormKeyUp(*event);
  });
  TWindow::keyPressEvent(event);
}

template <class TWindow>
void TFormFrame<TWindow>::FormKeyUp(const QKeyEvent& key) {
  if (!Frame.Zoom || !IsZoomKey(key.modifiers())) return;
  if (const uint16_t code = ZoomKeyCode(key)) ZoomWithKey(code);
}

template <class TWindow>
void TFormFrame<TWindow>::ZoomWithKey(uint16_t code) {
  // from the step shown, which a stored step too large for the work area is not
  Options.*Frame.Zoom = DialogZoom;
  ZoomStep(code, Options.*Frame.Zoom);
  RezoomPending = true;
  RunFormResize();
  // a step the work area had no room for was not taken: the next key starts from the step shown
  if (!RezoomPending) Options.*Frame.Zoom = DialogZoom;
}

template class TFormFrame<QWidget>;
template class TFormFrame<QDialog>;

TDialogFrame::TDialogFrame(const TFrameSettings& frame, QWidget* parent) : TFormFrame<QDialog>(frame, parent) {}

void TDialogFrame::done(int result) {
  // A dialog always closes: what fails on the way out is shown once, and the dialog goes anyway.
  if (isVisible()) RunCommand([this] { FormClose(); });
  QDialog::done(result);
}

void TDialogFrame::FormClose() {
  KeepPlace();
  if (Frame.DeckFollowsZoom) SetDeckZoom(SavedZoom);
  if (Frame.Zoom) ZoomTo(0);
}

void TDialogFrame::keyPressEvent(QKeyEvent* event) {
  RunCommand([&] {
    if (event->key() == Qt::Key_Escape) done(mrClose);
    else TFormFrame<QDialog>::keyPressEvent(event);
  });
}
