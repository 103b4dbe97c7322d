// One layout pass of the main window (every control placed by its rule), at zoom 0 and at +100,
// and one zoom step (the window rescaled, then laid out).
#include <QApplication>
#include <QKeyEvent>

#include "core/options.h"
#include "display/panel_card.h"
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

void LayoutPass(benchmark::State& state, int zoom) {
  TVortanix window;
  window.show();
  while (!MainFormShown) QApplication::processEvents();
  Options.Zooming = true;
  bool zoomed = ZoomKey(window, Qt::Key_0);
  while (zoomed && window.AppliedZoom() < zoom) zoomed = ZoomKey(window, Qt::Key_Plus);
  if (!zoomed) {
    state.SkipWithError("the zoom keys did not reach the zoom asked for");
    return;
  }
  for (auto _ : state) window.FormResize();
}

void ZoomStep(benchmark::State& state) {
  TVortanix window;
  window.show();
  while (!MainFormShown) QApplication::processEvents();
  Options.Zooming = true;
  ZoomKey(window, Qt::Key_0);  // a window before may have left its zoom at the top
  bool up = true;
  for (auto _ : state) {
    if (!ZoomKey(window, up ? Qt::Key_Plus : Qt::Key_Minus)) {
      state.SkipWithError("a zoom key changed no zoom");
      break;
    }
    up = !up;
  }
}

}  // namespace

int main(int argc, char** argv) {
  TWindowBench bench(argc, argv);
  RegisterMedians("BM_LayoutPass", 5, LayoutPass, 0);
  RegisterMedians("BM_LayoutPassZoom100", 5, LayoutPass, 100);
  RegisterMedians("BM_ZoomStep", 5, ZoomStep);
  int status = RunBenchmarksWithRatios(argc, argv, {}, {},
                          {{"BM_LayoutPass", "main window layout pass", "5"},
                           {"BM_LayoutPassZoom100", "main window layout pass at zoom +100", "5"},
                           {"BM_ZoomStep", "main window zoom step with its layout pass", "50"}});
  bench.End(status);
}
