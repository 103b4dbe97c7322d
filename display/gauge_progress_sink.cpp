#include "display/gauge_progress_sink.h"

#include <QCoreApplication>

void GaugeProgressSink::SetRange(int min, int max) {
  gauge->SetMinValue(min);
  gauge->SetMaxValue(max);
}

void GaugeProgressSink::SetPosition(int position) { gauge->SetProgress(position); }

void GaugeProgressSink::SetCaption(const std::string& caption) {
  if (!label) return;
  label->setText(QString::fromStdString(caption));
  label->repaint();
}

void GaugeProgressSink::Show() {
  gauge->show();
  gauge->raise();  // a gauge may stand over other controls while it counts
  if (label) label->show();
}

void GaugeProgressSink::Hide() {
  gauge->hide();
  if (label) label->hide();
}

void GaugeProgressSink::ProcessEvents() { QCoreApplication::processEvents(); }
