#pragma once
// While a long pass runs on the window thread and pumps events between its items, input to the
// program's windows is dropped and timers wait, except that Esc stops the pass (EscPressed and
// StopExport). A message box the pass shows is answered as usual.
#include <QObject>

class QWidget;

class TPassInputGuard : public QObject {
 public:
  // passWindow: the pass's own modal window, whose input is guarded like the others'; any other
  // modal window is a question of the pass and gets its input.
  explicit TPassInputGuard(QWidget* passWindow = nullptr);
  ~TPassInputGuard() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* passWindow_;
};
