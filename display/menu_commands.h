#pragma once
// A window's menu bar, its menus and their commands, each named for its component. A command's keys
// belong to its window (Qt::WindowShortcut), so an editor with the focus keeps its standard keys.
#include <QAction>
#include <QKeySequence>
#include <type_traits>
#include <utility>

#include "display/command_slot.h"

class QLayout;
class QMenu;
class QMenuBar;
class QWidget;

// The window's menu bar, at the top of its layout.
QMenuBar* NewMenuBar(QWidget* window, QLayout* layout, const char* name);
// A menu of a menu bar, or a submenu of a menu.
QMenu* NewMenu(QWidget* parent, const char* name, const char* english);
// A command of a menu bar or of a menu. Given its window, a command with keys is the window's too,
// so that they work while its menu is closed.
QAction* NewCommand(QWidget* menu, const char* name, const char* english, const QKeySequence& keys = {},
                    QWidget* window = nullptr);

// The same, its work (a method of the window, or a function) run through the error routine.
template <class TWindow, class THandler>
QAction* NewCommand(QWidget* menu, const char* name, const char* english, const QKeySequence& keys, TWindow* window,
                    THandler handler) {
  QAction* action = NewCommand(menu, name, english, keys, static_cast<QWidget*>(window));
  if constexpr (std::is_member_function_pointer_v<THandler>)
    QObject::connect(action, &QAction::triggered, window, Guarded(window, handler));
  else
    QObject::connect(action, &QAction::triggered, window, Guarded(std::move(handler)));
  return action;
}
