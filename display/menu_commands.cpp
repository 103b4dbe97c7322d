/*
 * Builds a window's menu bar, menus and commands, each owned by the widget it is made on and named
 * so that it can be found by object name.
 */
#include "display/menu_commands.h"

#include <QLayout>
#include <QMenu>
#include <QMenuBar>

QMenuBar* NewMenuBar(QWidget* window, QLayout* layout, const char* name) {
  auto* bar = new QMenuBar(window);
  bar->setObjectName(name);
  layout->setMenuBar(bar);
  return bar;
}

QMenu* NewMenu(QWidget* parent, const char* name, const char* english) {
  QMenu* menu = nullptr;
  // A parent that is no menu bar must be a QMenu: the cast in the other branch is unchecked.
  if (auto* bar = qobject_cast<QMenuBar*>(parent)) menu = bar->addMenu(english);
  else menu = static_cast<QMenu*>(parent)->addMenu(english);
  menu->setObjectName(name);
  return menu;
}

QAction* NewCommand(QWidget* menu, const char* name, const char* english, const QKeySequence& keys, QWidget* window) {
  auto* action = new QAction(english, menu);
  menu->addAction(action);
  action->setObjectName(name);
  action->setShortcut(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  if (window && !keys.isEmpty()) window->addAction(action);
  return action;
}
