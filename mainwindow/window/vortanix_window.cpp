// The window's members that the others share: the captions noted as the controls are made, and the
// end of the program.
#include "mainwindow/window/vortanix_window.h"

#include <QCoreApplication>

void TVortanix::Caption(QObject* control, const char* name, const char* english) {
  Captioned.push_back({control, name, english});
}

void TVortanix::Exit1Click() {
  close();
  QCoreApplication::quit();
}
