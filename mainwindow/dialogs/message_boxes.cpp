#include "mainwindow/dialogs/message_boxes.h"

#include <QApplication>
#include <QGridLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "display/window_placement.h"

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

// A box of a text too long for the work area of its screen shows as much of it as leaves the box
// within the area, its frame and the scrolling field of the whole text ("Show Details...") counted.
// Run once it is shown: a box takes its size from its text only then, at each text it is given.
void KeepWithinWorkArea(QMessageBox& box, const QString& text) {
  const QScreen* screen = box.parentWidget() ? box.parentWidget()->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QFontMetrics metrics = box.fontMetrics();
  const int frame = 3 * metrics.height();     // a title bar and the edges
  const int details = 12 * metrics.height();  // the field of the whole text, once shown
  const int height = screen->availableGeometry().height() - frame;
  const auto fits = [&box](int room) { return box.height() <= room; };
  if (fits(height)) return;
  box.setDetailedText(text);
  // the longest beginning that fits, cut at a line's end where one is near
  qsizetype shown = 0, tooLong = text.size();
  while (tooLong - shown > 1) {
    const qsizetype middle = (shown + tooLong) / 2;
    box.setText(text.left(middle) + "\n…");
    (fits(height - details) ? shown : tooLong) = middle;
  }
  const qsizetype lineEnd = text.lastIndexOf('\n', shown);
  box.setText(text.left(lineEnd > shown / 2 ? lineEnd : shown) + "\n…");
  KeepOnWorkArea(&box);
}

// A box as wide as its title needs beside the window manager's buttons: one short text ("no cards
// dealt") would otherwise cut the program's name in the title bar.
int Ask(QWidget* owner, QMessageBox::Icon icon, const std::string& text, QMessageBox::StandardButtons buttons) {
  const QString title = "Vortanix";
  QMessageBox box(icon, title, QString::fromStdString(text), buttons, owner);
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    const QFontMetrics metrics = box.fontMetrics();
    const int width = metrics.horizontalAdvance(title) + 10 * metrics.height();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
  QTimer::singleShot(0, &box, [&box, &text] { KeepWithinWorkArea(box, QString::fromStdString(text)); });
  return box.exec();
}

}  // namespace

void TMessageBoxes::Show(const std::string& text) {
  OverOwner([&](QWidget* owner) { return Ask(owner, QMessageBox::Information, text, QMessageBox::Ok); });
}

bool TMessageBoxes::AskYesNo(const std::string& text) {
  return OverOwner([&](QWidget* owner) {
    return Ask(owner, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  });
}
