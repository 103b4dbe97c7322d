#include "display/dd_solve_worker.h"

#include <QMetaObject>

TDDSolveWorker::TDDSolveWorker(QObject* parent) : QObject(parent), solver(new QObject) {
  thread.setObjectName("DDSolveWorker");
  solver->moveToThread(&thread);
  connect(&thread, &QThread::finished, solver, &QObject::deleteLater);
  thread.start();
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
