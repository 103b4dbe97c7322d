#include "mainwindow/dialogs/message_boxes.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>

namespace {

// The window a message belongs to: the dialog in front, the window the player is in, or, when a
// pass or a timer speaks while no window of ours has the focus, the program's main window.
QWidget* OwnerWindow() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && qobject_cast<QMainWindow*>(window)) return window;
  return nullptr;
}

// Shows a box over its window and gives that window the focus back where it was once the box is
// closed: a window manager may leave the focus nowhere, and then none of the window's keys act.
template <class TBox>
auto OverOwner(TBox box) {
  const QPointer<QWidget> owner = OwnerWindow();
  QWidget* focus = QApplication::focusWidget();
  const QPointer<QWidget> focused = focus && owner && focus->window() == owner ? focus : nullptr;
  const auto answer = box(owner.data());
  if (owner && owner->isVisible()) {
    owner->activateWindow();
    if (focused && focused->isVisible()) focused->setFocus(Qt::ActiveWindowFocusReason);
  }
  return answer;
}

}  // namespace

void TMessageBoxes::Show(const std::string& text) {
  OverOwner([&](QWidget* owner) {
    return QMessageBox::information(owner, "Vortanix", QString::fromStdString(text));
  });
}

bool TMessageBoxes::AskYesNo(const std::string& text) {
  return OverOwner([&](QWidget* owner) {
    return QMessageBox::question(owner, "Vortanix", QString::fromStdString(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  });
}
