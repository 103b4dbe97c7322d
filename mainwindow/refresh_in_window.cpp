// The whole-collection refresh as the window runs it: the gauge in front, only repaints and Esc
// reach the window meanwhile, and no batch of the library overlaps a solve of the card play.
#include <QApplication>
#include <QKeyEvent>
#include <QThread>

#include "core/messages.h"
#include "core/progress.h"
#include "database/bridge_file.h"
#include "display/color_progress.h"
#include "display/color_values.h"
#include "display/dd_solve_worker.h"
#include "display/gauge_progress_sink.h"
#include "display/wait_cursor.h"
#include "mainwindow/dd_tables_refresh.h"
#include "mainwindow/vortanix_window.h"

namespace {

// While it lives, input to the program's windows is dropped and timers wait, except that Esc stops
// the pass between rows; a message box shown meanwhile is answered as usual.
class TRefreshInputGuard : public QObject {
 public:
  TRefreshInputGuard() { qApp->installEventFilter(this); }
  ~TRefreshInputGuard() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (QApplication::activeModalWidget()) return false;
    switch (event->type()) {
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) EscPressed = StopExport = true;
        return true;
      case QEvent::KeyRelease: case QEvent::ShortcutOverride: case QEvent::Shortcut:
      case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove: case QEvent::Wheel: case QEvent::ContextMenu:
      case QEvent::DragEnter: case QEvent::DragMove: case QEvent::Drop:
      case QEvent::TouchBegin: case QEvent::TouchUpdate: case QEvent::TouchEnd:
      case QEvent::TabletPress: case QEvent::TabletRelease: case QEvent::TabletMove:
      case QEvent::Close:
      case QEvent::Timer:  // a timer's event comes again at its next interval
        return true;
      default:
        return false;
    }
  }
};

class TRefreshGauge : public GaugeProgressSink {
 public:
  explicit TRefreshGauge(TColorProgress* gauge) : GaugeProgressSink(gauge, nullptr), gauge_(gauge) {}
  void Show() override {
    GaugeProgressSink::Show();
    gauge_->raise();
  }

 private:
  TColorProgress* gauge_;
};

}  // namespace

bool TVortanix::RefreshOptimumResults(TColorProgress* Gauge, TColor GaugeColor) {
  if (!BridgeFile || !BridgeFile->IsOpen()) return false;
  TRefreshInputGuard guard;
  TWaitCursor hourglass;
  ProgressSink silent;
  std::unique_ptr<TRefreshGauge> gauge;
  if (Gauge) {
    Gauge->SetForeColor(ToQColor(GaugeColor));
    gauge = std::make_unique<TRefreshGauge>(Gauge);
  }
  // The library shares its memory with the solve worker's calls: the worker must be idle first.
  auto waitForSolves = [this] {
    if (!SolveWorker) return;
    SolveWorker->DropPending();
    while (!SolveWorker->Idle()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      QThread::msleep(1);
    }
  };
  TOptimumRefresh refresh(*BridgeFile, gauge ? static_cast<ProgressSink&>(*gauge) : silent, waitForSolves);
  bool completed = false;
  try {
    completed = refresh.RefreshOptimumResults();
  } catch (const std::exception& e) {
    BridgeFile->Connection.Commit();  // the batches stored are whole
    ShowMessage(Msg("sb_errcalcdd", "Error calculating DD results") + "\n" + e.what());
  }
  if (gauge) gauge->Hide();  // also after a stop
  return completed;
}
