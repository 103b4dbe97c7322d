#include "display/dd_solve_worker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

TDDSolveWorker::TDDSolveWorker(QObject* parent, std::string libraryName)
    : QObject(parent), library(std::move(libraryName)), solver(new QObject) {
  thread.setObjectName("DDSolveWorker");
  solver->moveToThread(&thread);
  connect(&thread, &QThread::finished, solver, &QObject::deleteLater);
  thread.start();
}

void TDDSolveWorker::Open() {
  if (openQueued) return;
  openQueued = true;
  // Runs before every request, which are queued behind it; the thread never ends before it is done,
  // so the library is set up by the time the destructor returns.
  QMetaObject::invokeMethod(
      solver,
      [this] {
        const int code = library.empty() ? 0 : OpenDDLibrary(library);
        opening.set_value(code);
        if (code != 0) {
          QMetaObject::invokeMethod(this, [this, code] { emit OpeningFailed(code); }, Qt::QueuedConnection);
          return;
        }
        SetUpDDLibrary();
        QMetaObject::invokeMethod(this, [this] { --outstanding; }, Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
}

namespace {
// Opens the worker's library once the window has painted for the first time, then goes.
class TFirstPaintOpener : public QObject {
 public:
  TFirstPaintOpener(TDDSolveWorker* worker, QWidget* window) : QObject(worker), worker_(worker), window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint && object->isWidgetType() && static_cast<QWidget*>(object)->window() == window_) {
      // after the paint under way: the window is on the screen as a whole
      QMetaObject::invokeMethod(worker_, &TDDSolveWorker::Open, Qt::QueuedConnection);
      QCoreApplication::instance()->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

 private:
  TDDSolveWorker* worker_;
  QWidget* window_;
};
}  // namespace

void TDDSolveWorker::OpenAfterFirstPaint(QWidget* window) { new TFirstPaintOpener(this, window); }

int TDDSolveWorker::Opened() {
  Open();
  if (!opened) opened = opening.get_future().get();
  return *opened;
}

TDDSolveWorker::~TDDSolveWorker() {
  thread.quit();
  thread.wait();
}

quint64 TDDSolveWorker::Request(const deal& position, int solutions) {
  TDDWorkerAnswer request;
  request.Sequence = ++requests;
  request.Position = position;
  request.Solutions = solutions;
  latest = request.Sequence;
  answered = false;
  ++outstanding;
  Open();
  // this outlives the worker's calls: the destructor waits for the thread, and the answers still
  // queued for this go with it
  QMetaObject::invokeMethod(
      solver,
      [this, request]() mutable {
        // the entry point is read here, after the opening that set it on this thread
        request.Solve = SolveBoardQuiet(DDLib.SolveBoard, request.Position, -1, request.Solutions, 1);
        QMetaObject::invokeMethod(this, [this, request] { Arrived(request); }, Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
  return request.Sequence;
}

void TDDSolveWorker::DropPending() { latest = 0; }

void TDDSolveWorker::Arrived(const TDDWorkerAnswer& answer) {
  --outstanding;
  emit Answered(answer);
  if (!IsCurrent(answer.Sequence)) return;
  answered = true;
  emit Solved(answer);
}
