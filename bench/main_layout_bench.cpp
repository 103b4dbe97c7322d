// One layout pass of the main window (every control placed by its rule), at zoom 0 and at +100,
// against the bare moves of the same controls in the same run: each set to its design place and
// then to where the pass leaves it, with nothing worked out; and one zoom step (the window
// rescaled, then laid out).
#include <QApplication>
#include <QKeyEvent>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/options.h"
#include "display/panel_card.h"
#include "mainwindow/panels/design_places.h"
#include "mainwindow/window/vortanix_window.h"
#include "ratio_reporter.h"
#include "window_bench.h"

namespace {

// Ctrl and the key pressed and let go, as a person does: the window acts on the press. False when
// the zoom did not move (Ctrl and zero at zoom 0 excepted).
bool ZoomKey(TVortanix& window, Qt::Key key) {
  const int before = window.AppliedZoom();
  QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
  QApplication::sendEvent(&window, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
  QApplication::sendEvent(&window, &release);
  return window.AppliedZoom() != before || (key == Qt::Key_0 && before == 0);
}

// The window shown and zoomed to the step by its keys; false when the keys did not reach it.
bool ShowAtZoom(TVortanix& window, int zoom) {
  window.show();
  while (!MainFormShown) QApplication::processEvents();
  Options.Zooming = true;
  bool zoomed = ZoomKey(window, Qt::Key_0);
  while (zoomed && window.AppliedZoom() < zoom) zoomed = ZoomKey(window, Qt::Key_Plus);
  return zoomed;
}

// A control the layout pass starts from its design place, and where the pass leaves it.
struct TPlacedControl {
  QWidget* control;
  QRect designed, laidOut;
};

// The window's controls that the layout pass places, with their design places.
std::vector<std::pair<QWidget*, const TDesignPlace*>> LaidOutControls(TVortanix& window) {
  std::vector<std::pair<QWidget*, const TDesignPlace*>> controls;
  for (QWidget* control : window.findChildren<QWidget*>())
    for (const TDesignPlace& p : MainDesignPlaces())
      if (p.LaidOut && control->objectName() == QLatin1String(p.Name)) controls.emplace_back(control, &p);
  return controls;
}

// The window's controls that the pass puts back at their design places, once laid out.
std::vector<TPlacedControl> PlacedControls(TVortanix& window) {
  window.FormResize();
  const int zoom = window.AppliedZoom();
  std::vector<TPlacedControl> placed;
  for (const auto& [control, p] : LaidOutControls(window))
    placed.push_back({control,
                      QRect(DesignScaled(p->Left, zoom), DesignScaled(p->Top, zoom), DesignScaled(p->Width, zoom),
                            DesignScaled(p->Height, zoom)),
                      control->geometry()});
  return placed;
}

// The layout pass at the zoom, or, bare, only the moves of the controls it places.
void LayoutPass(benchmark::State& state, int zoom, bool bare) {
  TVortanix window;
  if (!ShowAtZoom(window, zoom)) {
    state.SkipWithError("the zoom keys did not reach the zoom asked for");
    return;
  }
  const std::vector<TPlacedControl> placed = PlacedControls(window);
  if (bare) {
    for (auto _ : state) {
      for (const TPlacedControl& p : placed) p.control->setGeometry(p.designed);
      for (const TPlacedControl& p : placed) p.control->setGeometry(p.laidOut);
    }
  } else {
    for (auto _ : state) window.FormResize();
  }
  CountWork(state, double(placed.size()));
}

void ZoomStep(benchmark::State& state) {
  TVortanix window;
  window.show();
  while (!MainFormShown) QApplication::processEvents();
  Options.Zooming = true;
  ZoomKey(window, Qt::Key_0);  // a window before may have left its zoom at the top
  const auto controls = LaidOutControls(window);
  std::vector<QRect> before(controls.size());
  bool up = true;
  double moved = 0;  // the controls a step left elsewhere: its layout pass's work
  for (auto _ : state) {
    state.PauseTiming();
    for (size_t c = 0; c < controls.size(); ++c) before[c] = controls[c].first->geometry();
    state.ResumeTiming();
    if (!ZoomKey(window, up ? Qt::Key_Plus : Qt::Key_Minus)) {
      state.SkipWithError("a zoom key changed no zoom");
      break;
    }
    state.PauseTiming();
    for (size_t c = 0; c < controls.size(); ++c) moved += controls[c].first->geometry() != before[c];
    state.ResumeTiming();
    up = !up;
  }
  CountWork(state, moved / double(state.iterations()));
}

}  // namespace

int main(int argc, char** argv) {
  TWindowBench bench(argc, argv);
  for (int zoom : {0, 100}) {
    const std::string step = zoom == 0 ? "" : "Zoom" + IntToStr(zoom);
    RegisterMedians("BM_LayoutPass" + step, 5, LayoutPass, zoom, false);
    RegisterMedians("BM_BareLayoutPass" + step, 5, LayoutPass, zoom, true);
  }
  RegisterMedians("BM_ZoomStep", 5, ZoomStep);
  // The rules are the pass's work, so its goal is the wait a player feels; the bare moves tell what
  // of it is the rules' own.
  int status = RunBenchmarksWithRatios(argc, argv,
                          {{"BM_LayoutPass", "BM_BareLayoutPass", "layout pass / bare moves of its controls", ""},
                           {"BM_LayoutPassZoom100", "BM_BareLayoutPassZoom100",
                            "layout pass at zoom +100 / bare moves of its controls", ""}},
                          {},
                          {{"BM_LayoutPass", "main window layout pass", "5"},
                           {"BM_LayoutPassZoom100", "main window layout pass at zoom +100", "5"},
                           {"BM_ZoomStep", "main window zoom step with its layout pass", "50"}});
  bench.End(status);
}
