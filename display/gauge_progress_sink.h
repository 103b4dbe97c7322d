#pragma once
// Drives a window's gauge and its label (when it has one) from a long pass; its pump lets only
// paints and Esc through (TPassInputGuard).
#include <QLabel>
#include <chrono>

#include "core/progress.h"
#include "display/color_progress.h"

class GaugeProgressSink : public ProgressSink {
 public:
  GaugeProgressSink(TColorProgress* gauge, QLabel* label) : gauge(gauge), label(label) {}
  void SetRange(int min, int max) override;
  void SetPosition(int position) override;
  void SetCaption(const std::string& caption) override;
  void Show() override;
  void Hide() override;
  void ProcessEvents() override;

 private:
  TColorProgress* gauge;
  QLabel* label;
  // A pass asks between every two items; the events run when a change of the gauge waits to be
  // shown, or a hundredth of a second after they ran last.
  bool due_ = true;
  std::chrono::steady_clock::time_point lastPump_;
};
