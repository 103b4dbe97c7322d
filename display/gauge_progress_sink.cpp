#include "display/gauge_progress_sink.h"

#include <QApplication>

#include "display/pass_input_guard.h"

void GaugeProgressSink::SetRange(int min, int max) {
  due_ = true;
  gauge->SetMinValue(min);
  gauge->SetMaxValue(max);
}

void GaugeProgressSink::SetPosition(int position) { gauge->SetProgress(position); }

void GaugeProgressSink::SetCaption(const std::string& caption) {
  due_ = true;
  if (!label) return;
  label->setText(QString::fromStdString(caption));
  label->repaint();
}

void GaugeProgressSink::Show() {
  due_ = true;
  gauge->show();
  gauge->raise();  // a gauge may stand over other controls while it counts
  if (label) label->show();
}

void GaugeProgressSink::Hide() {
  due_ = true;
  gauge->hide();
  if (label) label->hide();
}

void GaugeProgressSink::ProcessEvents() {
  // While the pass holds the thread, the windows paint and only Esc gets through: no command may
  // open, close or write a file under it. The window in front as the pump begins is the pass's
  // own; a question of the pass runs its own loop, not this one.
  const auto now = std::chrono::steady_clock::now();
  if (!due_ && now - lastPump_ < std::chrono::milliseconds(10)) return;
  due_ = false;
  lastPump_ = now;
  TPassInputGuard guard(QApplication::activeModalWidget());
  QCoreApplication::processEvents();
}
