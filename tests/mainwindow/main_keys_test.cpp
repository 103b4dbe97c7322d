// The main window's keys as a player presses them: on their press, with the modifiers of the press,
// whatever control has the focus, and never on the release of a key that closed a dialog. On the
// offscreen platform the test sends its own key events; on an X display (keys_on_x_display.sh) the
// same steps go through xdotool as real key and mouse events.
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <map>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/options.h"
#include "core/play_state.h"
#include "display/bridge_grid.h"
#include "display/command_slot.h"
#include "mainwindow/dialogs/message_boxes.h"
#include "main_window_fixture.h"
#include "corpus_folder.h"

namespace {

// A key as xdotool names it and as Qt reads it, alone and with Shift held (a US keyboard).
struct TKey {
  const char* X;
  Qt::Key Plain, Shifted;
  Qt::KeyboardModifiers Own = {};  // the keypad's keys carry their own modifier
};
const TKey Shift{"Shift_L", Qt::Key_Shift, Qt::Key_Shift};
const TKey Ctrl{"Control_L", Qt::Key_Control, Qt::Key_Control};
const TKey Period{"period", Qt::Key_Period, Qt::Key_Greater};
const TKey Return{"Return", Qt::Key_Return, Qt::Key_Return};
const TKey Right{"Right", Qt::Key_Right, Qt::Key_Right};
const TKey Backspace{"BackSpace", Qt::Key_Backspace, Qt::Key_Backspace};
const TKey Home{"Home", Qt::Key_Home, Qt::Key_Home};
const TKey F2{"F2", Qt::Key_F2, Qt::Key_F2};
const TKey Escape{"Escape", Qt::Key_Escape, Qt::Key_Escape};
const TKey Minus{"minus", Qt::Key_Minus, Qt::Key_Underscore};
const TKey PadPlus{"KP_Add", Qt::Key_Plus, Qt::Key_Plus, Qt::KeypadModifier};
const TKey X{"x", Qt::Key_X, Qt::Key_X};
const TKey F3{"F3", Qt::Key_F3, Qt::Key_F3};

struct TStroke {
  bool Down;
  const TKey* Key;
};
TStroke Down(const TKey& key) { return {true, &key}; }
TStroke Up(const TKey& key) { return {false, &key}; }

bool OnXDisplay() { return QGuiApplication::platformName() == "xcb"; }

// Presses and releases keys, clicks the mouse: through xdotool on an X display, else as the
// window system would deliver them, to the control with the focus and with the modifiers held.
// Each call returns once the program has received its last event, so all of them have run.
class TKeyboard : public QObject {
 public:
  explicit TKeyboard(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
  void Keys(std::initializer_list<TStroke> strokes) {
    QStringList args;
    for (const TStroke& s : strokes) {
      if (OnXDisplay()) {
        args << (s.Down ? "keydown" : "keyup") << s.Key->X;
        continue;
      }
      const Qt::KeyboardModifier modifier = s.Key == &Shift  ? Qt::ShiftModifier
                                            : s.Key == &Ctrl ? Qt::ControlModifier
                                                             : Qt::NoModifier;
      if (s.Down) held_ |= modifier;
      // released as it was pressed: the test's events carry no scan code to match the two by
      if (s.Down) pressed_[s.Key] = held_ & Qt::ShiftModifier ? s.Key->Shifted : s.Key->Plain;
      const Qt::Key key = pressed_[s.Key];
      QWidget* target = QApplication::focusWidget()    ? QApplication::focusWidget()
                        : QApplication::activeWindow() ? QApplication::activeWindow()
                                                       : window_;
      if (s.Down)
        QTest::keyPress(target, key, held_ | s.Key->Own);
      else
        QTest::keyRelease(target, key, held_ | s.Key->Own);
      if (!s.Down) held_ &= ~modifier;
    }
    if (OnXDisplay()) {
      const TStroke& last = *(strokes.end() - 1);
      XDoTool(args, last.Down ? QEvent::KeyPress : QEvent::KeyRelease, {last.Key->Plain, last.Key->Shifted});
    }
  }
  void Click(QWidget* widget, QPoint at) {
    if (!OnXDisplay()) {
      QTest::mouseClick(widget, Qt::LeftButton, {}, at);
      return;
    }
    const QPoint global = widget->mapToGlobal(at);
    XDoTool({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y()), "click", "1"},
            QEvent::MouseButtonRelease, {});
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == awaited_ &&
        (keys_.empty() || std::find(keys_.begin(), keys_.end(), static_cast<QKeyEvent*>(event)->key()) != keys_.end()))
      awaited_ = QEvent::None;
    return false;
  }

 private:
  // Runs xdotool, then events until the last one it sent has come in.
  void XDoTool(const QStringList& args, QEvent::Type last, std::vector<int> keys) {
    awaited_ = last;
    keys_ = std::move(keys);
    ASSERT_EQ(QProcess::execute("xdotool", args), 0) << args.join(" ").toStdString();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (awaited_ != QEvent::None && std::chrono::steady_clock::now() < until) QTest::qWait(10);
    ASSERT_EQ(awaited_, QEvent::None) << "xdotool " << args.join(" ").toStdString() << ": its events never came";
  }
  QWidget* window_;
  Qt::KeyboardModifiers held_;
  std::map<const TKey*, Qt::Key> pressed_;
  QEvent::Type awaited_ = QEvent::None;
  std::vector<int> keys_;
};

class MainKeys : public MainWindowTest {
 protected:
  // Board 1 of a robot event with its auction and a whole recorded play (3HX by East), shown.
  void OpenPlayedDeal() {
    std::ifstream in(std::filesystem::path(VORTANIX_TESTDATA) / "pbn/collection/AlsNat4-Final_excerpt.pbn", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    if (bytes.str().empty()) GTEST_SKIP() << CorpusMissing(VORTANIX_TESTDATA);
    WriteSettings("SlidingCards=False\r\nZooming=True\r\n");
    StartWindow();
    OpenCollection("AlsNat4-Final_excerpt.pbn", bytes.str(), "peter smulders");
    BridgeFile->DealRec.ID = "1";
    window->ProcessDeal(false);
    ASSERT_TRUE(Settled());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    grid = window->findChild<TBridgeGrid*>("BidGrid");
  }
  bool Settled() { return WaitFor([this] { return !window->CardPlay->PlayBusy(); }, 30000); }
  // The cards played once the table has settled.
  void ExpectCards(int n) {
    ASSERT_TRUE(Settled());
    EXPECT_EQ(CardsPlayed, n);
  }
  // The auction grid takes the focus from a click on its seat names, and keeps it.
  void ClickIntoGrid(TKeyboard& keys) {
    const TCellRect title = grid->CellRect(1, 0);
    keys.Click(grid->viewport(), QPoint(title.Left + 4, title.Top + 4));
    ExpectFocusOnGrid();
  }
  void ExpectFocusOnGrid() {
    EXPECT_TRUE(WaitFor([this] { return QApplication::focusWidget() == grid; }))
        << "focus on " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    EXPECT_FALSE(grid->EditorShowing());
  }
  void SaveShot(const char* name) {
    window->grab().save(QCoreApplication::applicationDirPath() + "/main_keys_" + name + "_" +
                        QGuiApplication::platformName() + ".png");
  }

  TBridgeGrid* grid = nullptr;
};

TEST_F(MainKeys, KeysActOnTheirPressWithItsModifiersWhateverControlHasTheFocus) {
  OpenPlayedDeal();
  if (IsSkipped()) return;
  TKeyboard keys(window.get());
  ClickIntoGrid(keys);
  keys.Keys({Down(Period), Up(Period)});  // the recorded card
  ExpectCards(1);

  // A dialog closed by the press of Return: the key's further presses while held and its release
  // reach the window and do nothing.
  {
    QMessageBox box(QMessageBox::Information, "Vortanix", "Closed by Return", QMessageBox::Ok, window.get());
    box.setModal(true);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &box; }));
    keys.Keys({Down(Return)});
    ASSERT_TRUE(WaitFor([&] { return !box.isVisible(); }));
    window->activateWindow();  // as a window manager gives the focus back
    ASSERT_TRUE(WaitFor([this] { return QApplication::activeWindow() == window.get(); }));
    keys.Keys({Down(Return)});
    keys.Keys({Up(Return)});
  }
  ExpectCards(1);
  ExpectFocusOnGrid();
  keys.Keys({Down(Return), Up(Return)});  // the preselected card
  ExpectCards(2);
  keys.Keys({Down(Shift), Down(Period), Up(Shift), Up(Period)});  // Shift let go first: the trick's end
  ExpectCards(4);
  keys.Keys({Down(Shift), Down(Period), Up(Period), Up(Shift)});  // the whole next trick
  ExpectCards(8);
  SaveShot("two_tricks");
  keys.Keys({Down(Backspace), Up(Backspace)});
  ExpectCards(7);
  keys.Keys({Down(Home), Up(Home)});
  ExpectCards(0);
  keys.Keys({Down(Right), Up(Right)});
  EXPECT_TRUE(WaitFor([this] { return window->CardPlay->KeyCardPanel != 14; })) << "no card preselected";
  ExpectFocusOnGrid();  // the arrow moved the preselection, not the focus

  // Ctrl with a zoom key, whichever is let go first: one step each.
  keys.Keys({Down(Ctrl), Down(PadPlus), Up(Ctrl), Up(PadPlus)});
  EXPECT_TRUE(WaitFor([this] { return window->AppliedZoom() == 10; })) << window->AppliedZoom();
  keys.Keys({Down(Ctrl), Down(Minus), Up(Minus), Up(Ctrl)});
  EXPECT_TRUE(WaitFor([this] { return window->AppliedZoom() == 0; })) << window->AppliedZoom();
  EXPECT_EQ(Options.ZoomMain, 0);
  ExpectFocusOnGrid();

  // F2 on the grid opens its editor (not the prior deal); the editor keeps its keys; Esc leaves it.
  const std::string cell = grid->Cells(grid->Col(), grid->Row());
  keys.Keys({Down(F2), Up(F2)});
  ASSERT_TRUE(WaitFor([this] { return grid->EditorShowing() && grid->Editor()->hasFocus(); }));
  EXPECT_EQ(BridgeFile->DealRec.ID, "1");
  keys.Keys({Down(Period), Up(Period), Down(Right), Up(Right)});
  EXPECT_TRUE(WaitFor([this] { return grid->Editor()->text().endsWith("."); })) << grid->Editor()->text().toStdString();
  SaveShot("auction_editor");
  keys.Keys({Down(Escape), Up(Escape)});
  ExpectFocusOnGrid();
  EXPECT_EQ(grid->Cells(grid->Col(), grid->Row()), cell);
  EXPECT_EQ(CardsPlayed, 0);
  keys.Keys({Down(Period), Up(Period)});  // the window's keys again once the editor is left
  ExpectCards(1);

  // A click on a call opens the editor.
  const TCellRect call = grid->CellRect(0, 2);
  keys.Click(grid->viewport(), QPoint(call.Left + 4, call.Top + 4));
  EXPECT_TRUE(WaitFor([this] { return grid->EditorShowing() && grid->Editor()->hasFocus(); }));
  keys.Keys({Down(Escape), Up(Escape)});
  ExpectFocusOnGrid();

  // Ctrl+X from the grid ends the program.
  keys.Keys({Down(Ctrl), Down(X), Up(X), Up(Ctrl)});
  EXPECT_TRUE(WaitFor([this] { return !window->isVisible(); }));
}

// The program's own message boxes, each answered with Return as a player does once it has the focus.
class TAnsweredBoxes {
 public:
  TAnsweredBoxes(TKeyboard& keys, MessageSink& restored) : restored_(restored) {
    SetMessageSink(&boxes_);
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this, &keys] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || QApplication::activeWindow() != box || answering_) return;
      answering_ = true;
      ++answered;
      keys.Keys({Down(Return), Up(Return)});
      answering_ = false;
    });
    timer_.start();
  }
  ~TAnsweredBoxes() { SetMessageSink(&restored_); }
  int answered = 0;

 private:
  TMessageBoxes boxes_;
  MessageSink& restored_;
  QTimer timer_;
  bool answering_ = false;
};

// After each message, raised by a command, a timer or a failed piece of work, and whatever window
// had the focus when it came, the window that raised it has the focus back where it was: F3 moves
// on, and Ctrl+X at the end leaves the program.
TEST_F(MainKeys, AfterEveryMessageTheWindowsKeysStillAct) {
  OpenPlayedDeal();
  if (IsSkipped()) return;
  TKeyboard keys(window.get());
  ClickIntoGrid(keys);
  TAnsweredBoxes boxes(keys, messages);
  const auto later = [this](std::function<void()> work) { QTimer::singleShot(0, window.get(), Guarded(std::move(work))); };
  QWidget other;  // another window of the program, which had the focus and is gone when the message comes
  other.setWindowTitle("Other");
  const struct {
    const char* name;
    std::function<void()> raise;
  } cases[] = {
      {"a recent file that is gone",
       [this] {
         Options.RecentFiles[0] = home.Path("gone.pbn");
         window->findChild<QAction*>("F0")->trigger();
       }},
      {"a file of another kind dropped", [this] { window->FormDropFiles({home.Write("notes.txt", "x")}); }},
      {"a timer's work that failed", [&] { later([] { throw std::runtime_error("the work failed"); }); }},
      {"a question from a timer", [&] { later([] { AskYesNo("Go on?"); }); }},
      {"a message after another window closed",
       [&] {
         other.show();
         other.activateWindow();
         ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &other; }));
         later([&] {
           other.hide();
           ShowMessage("The other window closed.");
         });
       }},
  };
  int answered = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.raise();
    ASSERT_TRUE(WaitFor([&] { return boxes.answered > answered && !QApplication::activeModalWidget(); }));
    answered = boxes.answered;
    EXPECT_TRUE(WaitFor([this] { return QApplication::activeWindow() == window.get(); }));
    ExpectFocusOnGrid();
    ASSERT_TRUE(Settled());
    const std::string shown = BridgeFile->DealRec.ID;
    keys.Keys({Down(F3), Up(F3)});
    EXPECT_TRUE(WaitFor([&] { return BridgeFile->DealRec.ID != shown; })) << "F3 did not move";
    if (!window->findChild<QAction*>("NextHand1")->isEnabled()) window->findChild<QAction*>("PriorHand1")->trigger();
  }
  keys.Keys({Down(Ctrl), Down(X), Up(X), Up(Ctrl)});
  EXPECT_TRUE(WaitFor([this] { return !window->isVisible(); }));
}

}  // namespace
