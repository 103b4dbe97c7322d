#include <QApplication>

#include "mainwindow/vortanix_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TVortanix window;
  window.show();
  return app.exec();
}
