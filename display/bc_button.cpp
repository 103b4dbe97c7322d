/*
 * Paints a push button from three looks and restyles the buttons of a window in bulk. paintEvent
 * asks CurrentState for the look of the moment, so nothing has to be told when the mouse or a
 * press changes it. ZoomButtons and ColorFormButtons write straight into the public states, which
 * repaints nothing by itself, so each change has to be followed by update or by
 * SetShowCaption(true).
 */
#include "display/bc_button.h"

#include <QLinearGradient>
#include <QPainter>

#include "core/theme_colors.h"
#include "core/zoom_steps.h"
#include "display/color_values.h"

TBCButton::TBCButton(QWidget* parent) : QPushButton(parent) { setAttribute(Qt::WA_Hover); }

// The hover attribute makes Qt repaint when the mouse enters or leaves, without which StateHover
// could show late.
TBCButton::TBCButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setAttribute(Qt::WA_Hover);
}

// Switching off requests no repaint, so a caller can switch off, change several colours and switch
// on again for one repaint.
void TBCButton::SetShowCaption(bool show) {
  if (show == showCaption_) return;
  showCaption_ = show;
  if (show) update();
}

const TBCButtonState& TBCButton::CurrentState() const {
  // Pressed is tested first because a button held down is normally under the mouse too.
  if (isDown()) return StateClicked;
  if (underMouse() && isEnabled()) return StateHover;  // a button that cannot be pressed does not light up
  return StateNormal;
}

void TBCButton::paintEvent(QPaintEvent*) {
  const TBCButtonState& state = CurrentState();
  QPainter painter(this);
  const QRect area = rect();
  QLinearGradient gradient(area.topLeft(), area.bottomLeft());
  gradient.setColorAt(0, ToQColor(state.Background.Gradient1.StartColor));
  gradient.setColorAt(1, ToQColor(state.Background.Gradient1.EndColor));
  painter.fillRect(area, gradient);
  if (!showCaption_) return;

  QFont captionFont = font();
  if (state.FontEx.Height > 0) captionFont.setPixelSize(state.FontEx.Height);
  painter.setFont(captionFont);
  painter.setPen(ToQColor(isEnabled() ? state.FontEx.Color : state.FontEx.DisabledColor));
  const QRect textArea = area.adjusted(state.FontEx.PaddingLeft, 0, -state.FontEx.PaddingRight, 0);
  int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
  if (state.FontEx.WordBreak) flags |= Qt::TextWordWrap;
  painter.drawText(textArea, flags, text());
}

namespace {
// The window's own buttons: a dialog opened over it has its own.
QList<TBCButton*> ButtonsOf(QWidget* form) {
  QList<TBCButton*> buttons = form->findChildren<TBCButton*>();
  // findChildren also descends into child dialogs, whose buttons report another window() and are
  // dropped here.
  buttons.removeIf([form](const TBCButton* b) { return b->window() != form->window(); });
  return buttons;
}
}  // namespace

void ZoomButtons(QWidget* form, int zoom) {
  const int height = ZoomButtonFontHeight(zoom), padding = ZoomButtonPadding(zoom);
  for (TBCButton* button : ButtonsOf(form)) {
    for (TBCButtonState* state : {&button->StateClicked, &button->StateHover, &button->StateNormal}) {
      state->FontEx.WordBreak = true;
      state->FontEx.Height = height;
      state->FontEx.PaddingLeft = padding;
      state->FontEx.PaddingRight = padding;
    }
    button->update();
  }
}

void ColorFormButtons(QWidget* form) {
  for (TBCButton* button : ButtonsOf(form)) {
    button->SetShowCaption(false);
    // Equal start and end colours turn the gradient into a flat fill.
    button->StateHover.Background.Gradient1.StartColor = button->StateHover.Background.Gradient1.EndColor = 0xFFFFFF;
    button->StateClicked.Background.Gradient1.StartColor = button->StateClicked.Background.Gradient1.EndColor =
        GridColor;
    if (button->isEnabled())
      button->StateNormal.FontEx.Color = 0;
    else
      button->StateNormal.FontEx.DisabledColor = 0xC0C0C0;
    button->SetShowCaption(true);
  }
}
