/*
 * An application-wide event filter that is active exactly as long as its object lives: the
 * constructor installs it on qApp and the destructor takes it off. In eventFilter, true swallows
 * an event and false lets it go on.
 */
#include "display/pass_input_guard.h"

#include <QApplication>
#include <QKeyEvent>

#include "core/progress.h"

TPassInputGuard::TPassInputGuard(QWidget* passWindow) : passWindow_(passWindow) { qApp->installEventFilter(this); }

TPassInputGuard::~TPassInputGuard() { qApp->removeEventFilter(this); }

bool TPassInputGuard::eventFilter(QObject*, QEvent* event) {
  // With no modal window open this test fails and the switch decides, so input is dropped then
  // too.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != passWindow_) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) EscPressed = StopExport = true;
      return true;
    case QEvent::KeyRelease: case QEvent::ShortcutOverride: case QEvent::Shortcut:
    case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: case QEvent::Wheel: case QEvent::ContextMenu:
    case QEvent::DragEnter: case QEvent::DragMove: case QEvent::Drop:
    case QEvent::TouchBegin: case QEvent::TouchUpdate: case QEvent::TouchEnd:
    case QEvent::TabletPress: case QEvent::TabletRelease: case QEvent::TabletMove:
    case QEvent::Close:
    case QEvent::Timer:  // a timer's event comes again at its next interval
      return true;
    default:
      return false;
  }
}
