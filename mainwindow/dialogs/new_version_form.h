#pragma once
// The notice that a newer version can be downloaded.
#include "display/dialog_frame.h"

class QLabel;

class TNewVersionForm : public TDialogFrame {
  Q_OBJECT
 public:
  explicit TNewVersionForm(QWidget* parent = nullptr);
  void Label2Click();  // opens the download page
  QLabel *Label1, *Label2, *Label5, *Label6;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
