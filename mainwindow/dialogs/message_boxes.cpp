#include "mainwindow/dialogs/message_boxes.h"

#include <QApplication>
#include <QMessageBox>

void TMessageBoxes::Show(const std::string& text) {
  QMessageBox::information(QApplication::activeWindow(), "Vortanix", QString::fromStdString(text));
}

bool TMessageBoxes::AskYesNo(const std::string& text) {
  return QMessageBox::question(QApplication::activeWindow(), "Vortanix", QString::fromStdString(text),
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
