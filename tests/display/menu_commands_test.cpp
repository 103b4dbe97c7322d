// A window's menus made by name: the bar at the top of its layout, menus and submenus, and commands
// whose keys are the window's and whose work runs through the one error path.
#include "display/menu_commands.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>

#include "core/range_error.h"
#include "message_recorder.h"

namespace {

class TMenuWindow : public QWidget {
 public:
  void Run() { ++runs; }
  int runs = 0;
};

TEST(MenuCommands, CommandsAreNamedTheirKeysWorkWithTheMenuClosedAndTheirErrorsAreShown) {
  MessageRecorder messages;
  TMenuWindow window;
  auto* layout = new QVBoxLayout(&window);
  QMenuBar* bar = NewMenuBar(&window, layout, "MainMenu1");
  QMenu* file = NewMenu(bar, "File1", "File");
  QMenu* recent = NewMenu(file, "Recent", "Recent files");
  QAction* run = NewCommand(recent, "Run", "Run", Qt::Key_F3, &window, &TMenuWindow::Run);
  QAction* fail = NewCommand(bar, "Fail", "Fail", {}, &window, [] { throw RangeError("seat out of range: 7"); });
  QAction* plain = NewCommand(file, "Plain", "Plain", Qt::Key_F4);

  EXPECT_EQ(layout->menuBar(), bar);
  EXPECT_EQ(window.findChild<QMenuBar*>("MainMenu1"), bar);
  EXPECT_EQ(bar->actions(), (QList<QAction*>{file->menuAction(), fail}));
  EXPECT_EQ(file->actions(), (QList<QAction*>{recent->menuAction(), plain}));
  EXPECT_EQ(recent->title(), "Recent files");
  EXPECT_EQ(recent->objectName(), "Recent");
  for (QAction* command : {run, fail, plain}) EXPECT_EQ(command->shortcutContext(), Qt::WindowShortcut);
  EXPECT_EQ(run->objectName(), "Run");
  EXPECT_EQ(run->text(), "Run");
  EXPECT_EQ(run->shortcut(), QKeySequence(Qt::Key_F3));
  // Only a command with keys, given its window, is the window's too.
  EXPECT_EQ(window.actions(), QList<QAction*>{run});

  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_F3);
  EXPECT_EQ(window.runs, 1);
  fail->trigger();
  EXPECT_EQ(messages.shown, std::vector<std::string>{"The command stopped.\n\nA value out of its range was met.\n\n"
                                                     "(seat out of range: 7)"});
}

}  // namespace
