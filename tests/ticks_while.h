#pragma once
// Counts the ticks of a 10 ms timer that the thread ran while a condition held. A tick counted is
// proof that the thread kept running its events meanwhile, however loaded the machine is.
#include <QObject>
#include <QTimer>
#include <functional>

class TTicksWhile {
 public:
  explicit TTicksWhile(std::function<bool()> condition) {
    QObject::connect(&ticker_, &QTimer::timeout, [this, condition = std::move(condition)] {
      if (condition()) ++count_;
    });
    ticker_.start(10);
  }
  int Count() const { return count_; }

 private:
  QTimer ticker_;
  int count_ = 0;
};
