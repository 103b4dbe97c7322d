#include "display/dd_solve_worker.h"

#include <QMetaObject>

TDDSolveWorker::TDDSolveWorker(QObject* parent, std::string libraryName)
    : QObject(parent), library(std::move(libraryName)), solver(new QObject) {
  thread.setObjectName("DDSolveWorker");
  solver->moveToThread(&thread);
  connect(&thread, &QThread::finished, solver, &QObject::deleteLater);
  // Run on the new thread before its first request; the thread never ends before it is done, so the
  // library is set up by the time the destructor returns.
  connect(
      &thread, &QThread::started, solver,
      [this] {
        const int code = library.empty() ? 0 : OpenDDLibrary(library);
        opening.set_value(code);
        if (code != 0) return;
        SetUpDDLibrary();
        QMetaObject::invokeMethod(this, [this] { --outstanding; }, Qt::QueuedConnection);
      },
      Qt::DirectConnection);
  thread.start();
}

int TDDSolveWorker::Opened() {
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
  // the entry point is read here, on the window thread; the worker touches only its copies
  auto* const solveBoard = DDLib.SolveBoard;
  // this outlives the worker's calls: the destructor waits for the thread, and the answers still
  // queued for this go with it
  QMetaObject::invokeMethod(
      solver,
      [this, solveBoard, request]() mutable {
        request.Solve = SolveBoardQuiet(solveBoard, request.Position, -1, request.Solutions, 1);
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
