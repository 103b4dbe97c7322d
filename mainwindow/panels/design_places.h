#pragma once
// The main window's controls at their design places, and the two scales its layout works with.
#include <QtCore/qnamespace.h>
#include <string>
#include <vector>

class QLabel;
class QWidget;

// A control's place in its parent as designed: pixels at 96 per inch, zoom step 0.
struct TDesignPlace {
  const char* Name;
  const char* Parent;  // "" for the window's client area
  int Left, Top, Width, Height;
  // The layout pass puts it back at its design place (scaled) before the rules move it.
  bool LaidOut;
  bool Visible;  // as the window starts
};

constexpr int MainDesignWidth = 1180, MainDesignHeight = 570;  // the client area as designed

const std::vector<TDesignPlace>& MainDesignPlaces();
// RangeError for a name that has no design place.
const TDesignPlace& DesignPlace(const std::string& name);

// A design size at a zoom step, as the window zoom scales it: (ScreenPPI + zoom) / DesignPPI,
// half to even.
int DesignScaled(int value, int zoom);
// The layout's margins: n × (100 + zoom) div 100.
int ZoomMargin(int n, int zoom);
// round(n × ScreenScale).
int ScreenScaled(int n);

// The control named as its design place, put there at the screen's scale and shown as designed.
void PlaceAsDesigned(QWidget* control, const char* name);
// A control of the window made in its parent at its design place.
template <class TControl>
TControl* MakeDesigned(const char* name, QWidget* parent) {
  auto* control = new TControl(parent);
  PlaceAsDesigned(control, name);
  return control;
}
// A control the layout pass places, back at its design place at the zoom step.
void LayOutAsDesigned(QWidget* control, int zoom);
// A label of no design place of its own, made in its parent at a place in design pixels, at the
// screen's scale.
QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top, int width, int height,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
