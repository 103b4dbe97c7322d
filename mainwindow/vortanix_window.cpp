#include "mainwindow/vortanix_window.h"

#include "core/program_values.h"

TVortanix::TVortanix(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QString::fromStdString("Vortanix " + ProgramVersion));
  resize(1024, 720);
}
