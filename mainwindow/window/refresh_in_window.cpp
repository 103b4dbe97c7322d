// The whole-collection refresh as the window runs it: the gauge in front, only repaints and Esc
// reach the window meanwhile, and no batch of the library overlaps a solve of the card play.
#include <QApplication>
#include <QThread>

#include "core/messages.h"
#include "core/progress.h"
#include "database/bridge_file.h"
#include "database/dd_refresh/dd_tables_refresh.h"
#include "display/color_progress.h"
#include "display/color_values.h"
#include "display/dd_solve_worker.h"
#include "display/gauge_progress_sink.h"
#include "display/pass_input_guard.h"
#include "display/wait_cursor.h"
#include "mainwindow/window/vortanix_window.h"

bool TVortanix::RefreshOptimumResults(TColorProgress* Gauge, TColor GaugeColor) {
  if (!BridgeFile || !BridgeFile->IsOpen()) return false;
  TPassInputGuard guard;
  TWaitCursor hourglass;
  ProgressSink silent;
  std::unique_ptr<GaugeProgressSink> gauge;
  if (Gauge) {
    Gauge->SetForeColor(ToQColor(GaugeColor));
    gauge = std::make_unique<GaugeProgressSink>(Gauge, nullptr);
  }
  TOptimumRefresh refresh(*BridgeFile, gauge ? static_cast<ProgressSink&>(*gauge) : silent, [this] { WaitForIdleSolver(); });
  bool completed = false;
  try {
    completed = refresh.RefreshOptimumResults();
  } catch (const std::exception& e) {
    // A file that takes no writes is the command's to report, once; a solver fault stops here.
    if (FileRefusesWrites(e)) {
      if (gauge) gauge->Hide();
      throw;
    }
    BridgeFile->Connection.Commit();  // the batches stored are whole
    ShowMessage(Msg("sb_errcalcdd", "Error calculating DD results") + "\n" + e.what());
  }
  if (gauge) gauge->Hide();  // also after a stop
  return completed;
}

// The library shares its memory with the solve worker's calls: the worker must be idle first.
void TVortanix::WaitForIdleSolver() {
  if (!SolveWorker) return;
  SolveWorker->Open();  // the library may not be set up yet
  SolveWorker->DropPending();
  while (!SolveWorker->Idle()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
}
