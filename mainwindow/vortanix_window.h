#pragma once
#include <QMainWindow>

// The main window of the program.
class TVortanix : public QMainWindow {
  Q_OBJECT
 public:
  explicit TVortanix(QWidget* parent = nullptr);
};
