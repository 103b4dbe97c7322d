#pragma once
// The longest the thread waited between two ticks of a 10 ms timer, in ms: how long its events were
// kept waiting. Counting starts when the meter is made.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>

class TStallMeter {
 public:
  TStallMeter() {
    QObject::connect(&ticker_, &QTimer::timeout, [this] {
      longest_ = std::max(longest_, clock_.elapsed() - last_);
      last_ = clock_.elapsed();
    });
    ticker_.start(10);
    clock_.start();
  }
  qint64 Elapsed() const { return clock_.elapsed(); }
  // The longest gap, the one still open included.
  qint64 Longest() const { return std::max(longest_, clock_.elapsed() - last_); }

 private:
  QElapsedTimer clock_;
  QTimer ticker_;
  qint64 last_ = 0, longest_ = 0;
};
