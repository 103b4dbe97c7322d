#pragma once
// The styled push button of the windows: three looks (normal, under the mouse, pressed), each a
// gradient background and a caption font, and the routines that size and colour them for a window.
#include <QPushButton>

#include "core/graphic_types.h"

struct TBCFontEx {
  bool WordBreak = false;
  int Height = 0;  // pixel height of the caption font; 0 keeps the button's font
  int PaddingLeft = 0, PaddingRight = 0;
  TColor Color = 0;                // caption while enabled
  TColor DisabledColor = 0x808080;  // caption while disabled
};

struct TBCGradient {
  TColor StartColor = 0xF0F0F0;  // top
  TColor EndColor = 0xD8D8D8;    // bottom
};

struct TBCBackground {
  TBCGradient Gradient1;
};

struct TBCButtonState {
  TBCFontEx FontEx;
  TBCBackground Background;
};

class TBCButton : public QPushButton {
  Q_OBJECT
 public:
  explicit TBCButton(QWidget* parent = nullptr);
  explicit TBCButton(const QString& caption, QWidget* parent = nullptr);

  TBCButtonState StateClicked, StateHover, StateNormal;

  bool ShowCaption() const { return showCaption_; }
  // Turning the caption back on repaints the button with its states as they are then.
  void SetShowCaption(bool show);
  // The state the button paints now: pressed, under the mouse, or normal.
  const TBCButtonState& CurrentState() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  bool showCaption_ = true;
};

// Every styled button of the window: caption font height and side padding of the zoom step.
void ZoomButtons(QWidget* form, int zoom);
// Every styled button of the window coloured for the current theme.
void ColorFormButtons(QWidget* form);
