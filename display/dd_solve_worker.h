#pragma once
// The one thread that makes the solver library's calls for the position in play, so that the window
// keeps painting and answering while a solve runs. A request carries a copy of the position and gets
// a sequence number; its answer comes back as a queued call on the window thread, which passes on
// only the answer of the latest request: one asked earlier belongs to a position the play has left.
// The thread opens the library when it is given its name, then sets up the library's own threads,
// once the window has painted or the first request or wait comes; every request waits behind that.
#include <QObject>
#include <QThread>
#include <future>
#include <optional>
#include <string>

#include "core/dd_library.h"

class QWidget;

// One answer of the worker: the request's number, its position and solutions, and the library's answer.
struct TDDWorkerAnswer {
  quint64 Sequence = 0;
  deal Position{};
  int Solutions = 0;
  TDDSolve Solve;
};

Q_DECLARE_METATYPE(TDDWorkerAnswer)

class TDDSolveWorker : public QObject {
  Q_OBJECT
 public:
  // Starts the thread, which is to open the library named (none: it is open already) and set it up
  // before its first request; made and used on the window thread.
  explicit TDDSolveWorker(QObject* parent = nullptr, std::string libraryName = {});
  // Waits for a solve in progress to end.
  ~TDDSolveWorker() override;

  // Has the thread open the library and set it up, once; a request does it by itself.
  void Open();
  // Open at the window's first paint, so that the library's start takes nothing from the window's.
  void OpenAfterFirstPaint(QWidget* window);
  // Opens and waits until the thread has opened the library: 0, or OpenDDLibrary's failure, which
  // leaves the worker without any solve.
  int Opened();
  // Solves a copy of the position (target -1, mode 1) on the worker; the number of the request.
  quint64 Request(const deal& position, int solutions);
  // From now on no answer of the requests made so far is passed on: the position has moved on.
  void DropPending();
  // The answer of this request is still awaited and will be passed on.
  bool IsCurrent(quint64 sequence) const { return sequence != 0 && sequence == latest && !answered; }
  // A request is awaited.
  bool Waiting() const { return latest != 0 && !answered; }
  // The library is set up and no request is left on the worker, dropped ones included: only then may
  // the window thread call the library itself (the trick tables of a collection), which shares its
  // memory with the worker's calls.
  bool Idle() const { return outstanding == 0; }
  // Library calls asked of the worker so far.
  quint64 RequestCount() const { return requests; }

 signals:
  // On the window thread: the library was found at start but could not be opened (OpenDDLibrary's
  // code); the worker stays busy, so nothing calls the library.
  void OpeningFailed(int code);
  // On the window thread, for the latest request only.
  void Solved(const TDDWorkerAnswer& answer);
  // On the window thread, for every answer that came back, passed on or dropped (an answer of an
  // earlier request still holds for its own position).
  void Answered(const TDDWorkerAnswer& answer);

 private:
  void Arrived(const TDDWorkerAnswer& answer);

  std::string library;
  std::promise<int> opening;  // set on the worker thread
  std::optional<int> opened;
  bool openQueued = false;
  QThread thread;
  QObject* solver;  // lives on the worker thread
  quint64 latest = 0;
  bool answered = false;
  quint64 requests = 0;
  int outstanding = 1;  // the library's setup
};
