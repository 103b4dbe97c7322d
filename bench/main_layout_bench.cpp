// One layout pass of the main window (every control placed by its rule), at zoom 0 and at +100,
// and one zoom step (the window rescaled, then laid out).
#include <QApplication>
#include <QKeyEvent>
#include <cstdlib>
#include <filesystem>

#include "core/options.h"
#include "display/panel_card.h"
#include "main_window_home.h"
#include "mainwindow/vortanix_window.h"
#include "ratio_reporter.h"

namespace {

void ZoomKey(TVortanix& window, Qt::Key key) {
  QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
  QApplication::sendEvent(&window, &release);
}

void LayoutPass(benchmark::State& state, int zoom) {
  TVortanix window;
  window.show();
  while (!MainFormShown) QApplication::processEvents();
  Options.Zooming = true;
  ZoomKey(window, Qt::Key_0);
  while (window.AppliedZoom() < zoom) ZoomKey(window, Qt::Key_Plus);
  for (auto _ : state) window.FormResize();
}

void ZoomStep(benchmark::State& state) {
  TVortanix window;
  window.show();
  while (!MainFormShown) QApplication::processEvents();
  Options.Zooming = true;
  bool up = true;
  for (auto _ : state) {
    ZoomKey(window, up ? Qt::Key_Plus : Qt::Key_Minus);
    up = !up;
  }
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string home = MakeBenchHome();
  QApplication app(argc, argv);
  benchmark::RegisterBenchmark("BM_LayoutPass", LayoutPass, 0)
      ->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
  benchmark::RegisterBenchmark("BM_LayoutPassZoom100", LayoutPass, 100)
      ->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
  benchmark::RegisterBenchmark("BM_ZoomStep", ZoomStep)
      ->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
  RunBenchmarksWithRatios(argc, argv, {}, {},
                          {{"BM_LayoutPass", "main window layout pass", "5"},
                           {"BM_LayoutPassZoom100", "main window layout pass at zoom +100", "5"},
                           {"BM_ZoomStep", "main window zoom step with its layout pass", "50"}});
  std::filesystem::remove_all(home);
  return 0;
}
