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
#include <iostream>
#include <sstream>

#include "acquisition/cust_dealer.h"
#include "acquisition/dealer_board_data.h"
#include "core/hand_seats.h"
#include "core/options.h"
#include "core/play_state.h"
#include "display/bridge_grid.h"
#include "display/command_slot.h"
#include "mainwindow/dialogs/message_boxes.h"
#include "main_window_fixture.h"
#include "corpus_folder.h"
#include "mainwindow/scripted_file_dialog.h"
#include "x_desktop.h"

namespace {

// A key as xdotool names it and as Qt reads it, alone and with Shift held (a US keyboard). A key
// named by its X key code ("60") is the key at that place, whatever the layout prints on it.
struct TKey {
  std::string X;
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
        args << (s.Down ? "keydown" : "keyup") << QString::fromStdString(s.Key->X);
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
      bool isCode = false;
      const quint32 code = QString::fromStdString(last.Key->X).toUInt(&isCode);
      XDoTool(args, last.Down ? QEvent::KeyPress : QEvent::KeyRelease, {last.Key->Plain, last.Key->Shifted},
              isCode ? code : 0);
    }
  }
  void Click(QWidget* widget, QPoint at) {
    if (!OnXDisplay()) {
      QTest::mouseClick(widget, Qt::LeftButton, {}, at);
      return;
    }
    const QPoint global = widget->mapToGlobal(at);
    XDoTool({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y()), "click", "1"},
            QEvent::MouseButtonRelease, {}, 0);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != awaited_) return false;
    const auto* key = dynamic_cast<QKeyEvent*>(event);
    if (!key || (code_ ? key->nativeScanCode() == code_
                       : keys_.empty() || std::find(keys_.begin(), keys_.end(), key->key()) != keys_.end()))
      awaited_ = QEvent::None;
    return false;
  }

 private:
  // Runs xdotool, then events until the last one it sent has come in: a key by its Qt key or, named
  // by its X key code, by that code.
  void XDoTool(const QStringList& args, QEvent::Type last, std::vector<int> keys, quint32 code) {
    awaited_ = last;
    keys_ = std::move(keys);
    code_ = code;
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
  quint32 code_ = 0;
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

// The keys the program names by their marks, at their places on a PC keyboard of each layout (X
// key codes), and the letters the deck shows in the interface language that goes with it. Away from
// an X display the US keyboard alone is tried, with the Qt keys it gives.
struct TLayout {
  const char* Name;
  TLang Language;
  TKey Period, Plus, Minus, Jack, Queen, King, Ace;
  bool PlusWithShift = false;  // the plus is the Shift level of its key
  int MinusDigit = -1;         // the digit the minus key bears on its Shift level
  bool KingWithCapsLock = false;  // the king's letter is a capital: typed with Caps Lock on
};
const TLayout Layouts[] = {
    {"us", 0, {"60", Qt::Key_Period, Qt::Key_Greater}, {"21", Qt::Key_Equal, Qt::Key_Plus},
     {"20", Qt::Key_Minus, Qt::Key_Underscore}, {"j", Qt::Key_J, Qt::Key_J}, {"q", Qt::Key_Q, Qt::Key_Q},
     {"k", Qt::Key_K, Qt::Key_K}, {"a", Qt::Key_A, Qt::Key_A}},
    // Shift with the full stop gives ":"; the plus key stands right of "ü", minus left of Shift
    {"de", 5, {"60", Qt::Key_Period, Qt::Key_Colon}, {"35", Qt::Key_Plus, Qt::Key_Asterisk},
     {"61", Qt::Key_Minus, Qt::Key_Underscore}, {"b", Qt::Key_B, Qt::Key_B}, {"d", Qt::Key_D, Qt::Key_D},
     {"k", Qt::Key_K, Qt::Key_K}, {"a", Qt::Key_A, Qt::Key_A}},
    // the full stop is Shift with ";", the digits are Shift on "&é\"'(-è_çà", minus is on the 6
    {"fr", 3, {"59", Qt::Key_Semicolon, Qt::Key_Period}, {"21", Qt::Key_Equal, Qt::Key_Plus},
     {"15", Qt::Key_Minus, Qt::Key_6}, {"v", Qt::Key_V, Qt::Key_V}, {"d", Qt::Key_D, Qt::Key_D},
     {"r", Qt::Key_R, Qt::Key_R}, {"a", Qt::Key_A, Qt::Key_A}, false, 6},
    // the minus key bears "=" on its Shift level, the plus key stands right of "l"
    {"nl", 9, {"60", Qt::Key_Period, Qt::Key_Colon}, {"47", Qt::Key_Plus, Qt::Key_plusminus},
     {"61", Qt::Key_Minus, Qt::Key_Equal}, {"b", Qt::Key_B, Qt::Key_B}, {"v", Qt::Key_V, Qt::Key_V},
     {"h", Qt::Key_H, Qt::Key_H}, {"a", Qt::Key_A, Qt::Key_A}},
    // the plus is Shift with the 1, "=" Shift with the 0
    {"ch", 5, {"60", Qt::Key_Period, Qt::Key_Colon}, {"10", Qt::Key_1, Qt::Key_Plus},
     {"61", Qt::Key_Minus, Qt::Key_Underscore}, {"b", Qt::Key_B, Qt::Key_B}, {"d", Qt::Key_D, Qt::Key_D},
     {"k", Qt::Key_K, Qt::Key_K}, {"a", Qt::Key_A, Qt::Key_A}, true},
    // the knave is a small "k", the king a capital one
    {"se", 4, {"60", Qt::Key_Period, Qt::Key_Colon}, {"20", Qt::Key_Plus, Qt::Key_Question},
     {"61", Qt::Key_Minus, Qt::Key_Underscore}, {"k", Qt::Key_K, Qt::Key_K}, {"d", Qt::Key_D, Qt::Key_D},
     {"k", Qt::Key_K, Qt::Key_K}, {"e", Qt::Key_E, Qt::Key_E}, false, -1, true},
};
const TKey CapsLock{"Caps_Lock", Qt::Key_CapsLock, Qt::Key_CapsLock};
// Ctrl with the layout's plus key, and Shift where the plus is its Shift level.
void ZoomIn(TKeyboard& keys, const TLayout& l) {
  if (l.PlusWithShift)
    keys.Keys({Down(Ctrl), Down(Shift), Down(l.Plus), Up(l.Plus), Up(Shift), Up(Ctrl)});
  else
    keys.Keys({Down(Ctrl), Down(l.Plus), Up(l.Plus), Up(Ctrl)});
}
// The digit row's key of a digit, the same place on every layout here.
TKey Digit(int d) {
  static const Qt::Key shifted[] = {Qt::Key_ParenRight, Qt::Key_Exclam,  Qt::Key_At,        Qt::Key_NumberSign,
                                    Qt::Key_Dollar,     Qt::Key_Percent, Qt::Key_AsciiCircum, Qt::Key_Ampersand,
                                    Qt::Key_Asterisk,   Qt::Key_ParenLeft};
  return {std::to_string(d == 0 ? 19 : 9 + d), Qt::Key(Qt::Key_0 + d), shifted[d]};
}

// Switches the X server's keyboard to the layout; false where it cannot be tried, said on the
// output: away from an X display, and on a server that keeps its keyboard. The US layout comes
// back at the end.
class TLayoutSwitch {
 public:
  ~TLayoutSwitch() {
    if (OnXDisplay()) QProcess::execute("setxkbmap", {"us"});
  }
  bool Use(const TLayout& layout, TKeyboard& keys) {
    if (!OnXDisplay()) return std::string(layout.Name) == "us";
    EXPECT_EQ(QProcess::execute("setxkbmap", {layout.Name}), 0) << "setxkbmap " << layout.Name;
    QProcess dump;
    dump.start("xkbcomp", {"-w", "0", "-xkb", qEnvironmentVariable("DISPLAY"), "-"});
    dump.waitForFinished(60000);
    const QString symbols = QString::fromUtf8(dump.readAllStandardOutput()).section("xkb_symbols", 1, 1).section('{', 0, 0);
    if (!symbols.contains(QString("+%1").arg(layout.Name))) {
      std::cout << "SKIP: the X server kept its keyboard after setxkbmap " << layout.Name << " (" << symbols.trimmed().toStdString()
                << "): its keys were not tried\n";
      return false;
    }
    // On the virtual X server the first key pressed after a switch brings the new keyboard to the
    // program and acts on nothing: a Shift, which acts on nothing anyway.
    QTest::qWait(300);
    keys.Keys({Down(Shift), Up(Shift)});
    QTest::qWait(300);
    return true;
  }
};

TEST_F(MainKeys, PlayAndZoomKeysOnEveryLayout) {
  OpenPlayedDeal();
  if (IsSkipped()) return;
  TKeyboard keys(window.get());
  TLayoutSwitch layouts;
  const TKey zero = Digit(0);
  const auto expectZoom = [this](int zoom) {
    EXPECT_TRUE(WaitFor([&] { return window->AppliedZoom() == zoom; })) << window->AppliedZoom() << " for " << zoom;
  };
  for (const TLayout& l : Layouts) {
    if (!layouts.Use(l, keys)) continue;
    SCOPED_TRACE(l.Name);
    ASSERT_TRUE(Settled());  // the position is solved again after a zoom step, and takes no key until then
    keys.Keys({Down(Home), Up(Home)});
    ExpectCards(0);
    keys.Keys({Down(l.Period), Up(l.Period)});
    ExpectCards(1);
    keys.Keys({Down(Shift), Down(l.Period), Up(l.Period), Up(Shift)});
    ExpectCards(4);
    keys.Keys({Down(l.Period), Up(l.Period)});
    ExpectCards(5);
    ZoomIn(keys, l);
    expectZoom(10);
    ZoomIn(keys, l);
    expectZoom(20);
    keys.Keys({Down(Ctrl), Down(l.Minus), Up(l.Minus), Up(Ctrl)});
    expectZoom(10);
    keys.Keys({Down(Ctrl), Down(zero), Up(zero), Up(Ctrl)});
    expectZoom(0);
  }
}

// The dealer's ranks from the digit row, with or without Shift, a ten typed as "1" then "0" bare,
// with a Shift pressed and let go between them and with Shift held over both, the letters its deck
// shows in the interface language (a capital with Caps Lock on), the full stop for the next hand, a
// key held, the minus key (a card only where it bears a digit: the French 6; the Dutch one bears
// "=" with Shift), and its zoom keys, which place no card although the French minus is the key of
// the 6 and the zero gives a void mark.
TEST_F(MainKeys, DealerRanksAndDeckLettersOnEveryLayout) {
  WriteSettings("Zooming=True\r\n");
  StartWindow();
  std::filesystem::create_directories(home.Path("deals"));
  ScriptedFiles files;
  SetFileDialogMaker([&files] { return std::make_unique<ScriptedDialog>(files); });
  TLayoutSwitch layouts;
  TKeyboard mainKeys(window.get());
  const TKey small{"x", Qt::Key_X, Qt::Key_X}, space{"space", Qt::Key_Space, Qt::Key_Space};
  for (const TLayout& l : Layouts) {
    if (!layouts.Use(l, mainKeys)) continue;
    SCOPED_TRACE(l.Name);
    LanguageNo = l.Language;
    ApplyLanguageWords();
    files.answers.push_back({home.Path(std::string("deals/keys_") + l.Name + ".sql")});
    TCustDealer dealer(window.get());
    ASSERT_TRUE(dealer.ChooseFile()) << (messages.shown.empty() ? "" : messages.shown.back()) << " / "
                                     << (messages.asked.empty() ? "" : messages.asked.back());
    dealer.show();
    ASSERT_TRUE(WaitFor([&] { return dealer.PanelBottom->TheBoardNo->isEnabled(); }));
    dealer.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dealer));
    TKeyboard keys(&dealer);
    const TKey one = Digit(1), zero = Digit(0), two = Digit(2), nine = Digit(9), three = Digit(3);
    keys.Keys({Down(two), Up(two)});
    keys.Keys({Down(one), Up(one), Down(Shift), Up(Shift), Down(zero), Up(zero)});
    keys.Keys({Down(Shift), Down(nine), Up(nine), Up(Shift)});
    for (const TKey* letter : {&l.Jack, &l.Queen, &l.King, &l.Ace}) {
      const bool locked = letter == &l.King && l.KingWithCapsLock;
      if (locked) keys.Keys({Down(CapsLock), Up(CapsLock)});
      keys.Keys({Down(*letter), Up(*letter)});
      if (locked) keys.Keys({Down(CapsLock), Up(CapsLock)});
    }
    keys.Keys({Down(small), Up(small)});
    keys.Keys({Down(l.Period), Up(l.Period)});
    keys.Keys({Down(three), Up(three)});
    keys.Keys({Down(l.Minus), Up(l.Minus)});  // no card, but for the digit it bears
    keys.Keys({Down(space), Up(space), Down(one), Up(one), Down(zero), Up(zero)});  // hearts
    keys.Keys({Down(space), Up(space), Down(Shift), Down(one), Up(one), Down(zero), Up(zero), Up(Shift)});  // diamonds
    // held for a second, the X server repeating it: one small card
    keys.Keys({Down(small)});
    QTest::qWait(1000);
    keys.Keys({Up(small)});
    keys.Keys({Down(Ctrl), Down(l.Minus), Up(l.Minus), Up(Ctrl)});
    EXPECT_TRUE(WaitFor([&] { return dealer.AppliedZoom() == -10; })) << dealer.AppliedZoom();
    ZoomIn(keys, l);
    EXPECT_TRUE(WaitFor([&] { return dealer.AppliedZoom() == 0; })) << dealer.AppliedZoom();
    keys.Keys({Down(Ctrl), Down(l.Minus), Up(l.Minus), Up(Ctrl)});
    EXPECT_TRUE(WaitFor([&] { return dealer.AppliedZoom() == -10; })) << dealer.AppliedZoom();
    keys.Keys({Down(Ctrl), Down(zero), Up(zero), Up(Ctrl)});
    EXPECT_TRUE(WaitFor([&] { return dealer.AppliedZoom() == 0; })) << dealer.AppliedZoom();
    const TSuitData& north = Seats[North]->Suits[spade];
    EXPECT_EQ(north.Holding, RankMask(0b111111000000100)) << north.Holding;  // 2, 9, 10 to ace
    EXPECT_EQ(north.SmallCount, 1);
    EXPECT_FALSE(north.Void);
    const auto& east = Seats[East]->Suits;
    EXPECT_EQ(east[spade].Holding, RankMask(1 << 3 | (l.MinusDigit > 0 ? 1 << l.MinusDigit : 0)));
    EXPECT_EQ(east[heart].Holding, RankMask(1 << 10));
    EXPECT_EQ(east[diamond].Holding, RankMask(1 << 10)) << east[diamond].Holding;
    EXPECT_EQ(east[diamond].SmallCount, 1);
    EXPECT_FALSE(east[heart].Void || east[diamond].Void);
    dealer.done(TDialogFrame::mrCancel);
    BridgeFile.reset();  // the next layout's dealer starts from empty hands, not from these
  }
}

}  // namespace
