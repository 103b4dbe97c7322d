#pragma once
// The notice that a newer version can be downloaded.
#include <QDialog>

class QLabel;

class TNewVersionForm : public QDialog {
  Q_OBJECT
 public:
  explicit TNewVersionForm(QWidget* parent = nullptr);
  void Label2Click();  // opens the download page
  QLabel *Label1, *Label2, *Label5, *Label6;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};
