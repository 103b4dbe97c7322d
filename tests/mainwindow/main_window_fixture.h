#pragma once
// A main-window test in a temporary home: the program-wide state starts fresh and is reset
// afterwards; messages are recorded instead of shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "core/dates.h"
#include "core/deal_record.h"
#include "core/hand_seats.h"
#include "core/new_version.h"
#include "core/program_state.h"
#include "core/program_values.h"
#include "core/seats.h"
#include "core/web_fetch.h"
#include "database/bridge_file.h"
#include "display/dd_solve_worker.h"
#include "display/panel_card.h"
#include "display/program_options.h"
#include "listed_collection.h"
#include "mainwindow/window/language.h"
#include "mainwindow/window/long_lived_windows.h"
#include "mainwindow/window/program_start.h"
#include "mainwindow/window/card_play.h"
#include "mainwindow/window/table_hands.h"
#include "mainwindow/window/vortanix_window.h"
#include "message_recorder.h"
#include "reports/fixed_player.h"
#include "reports/player_table_form.h"
#include "temp_home.h"

// Closes every modal dialog shortly after it opens, and remembers each one's name and texts. The
// player-table window is left to its pass, which closes it, and Qt's file dialog to the test's
// answers (tests/qt_file_dialog.h): closed from outside it would give the names Qt splits off.
class ModalCloser {
 public:
  ModalCloser() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal && modal != PlayerTableForm && !qobject_cast<QFileDialog*>(modal)) {
        closed.push_back(modal->objectName().toStdString());
        if (inspect) inspect(modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(result);
        else modal->close();
      }
    });
    timer_.start();
  }
  std::vector<std::string> closed;
  std::function<void(QWidget*)> inspect;  // runs before each dialog is closed
  int result = 1;

 private:
  QTimer timer_;
};

// Takes the fixed-player dialog's proposal (the user's own name when the file has it, else the
// first name or South) as the user would; other dialogs are left alone.
inline void TakeFixedPlayer(QWidget* modal) {
  if (auto* fixed = qobject_cast<TGetFixedPlayer*>(modal)) {
    fixed->SetupNameGrid();
    fixed->SelectPlayerBtnClick();
  }
}

class MainWindowTest : public ::testing::Test {
 protected:
  ~MainWindowTest() override { window.reset(); }
  // The state of a new start within one test (the test entry resets after every test).
  static void ResetAll() { ResetProgramState(); }

  std::string SettingsFile() const { return home.Path(".config/Vortanix/Vortanix14 Options.INI"); }
  // A settings file of these [Options] lines, so the start finds its folder and no first-run tips.
  void WriteSettings(const std::string& optionLines = "") const {
    home.Write(".config/Vortanix/Vortanix14 Options.INI", "[Options]\r\nAskFileExt=False\r\n" + optionLines);
  }
  // A limit that no sound wait comes near, on a loaded machine too: a wait that reaches it has failed.
  static constexpr int GenerousMs = 300000;
  // Runs events until the condition holds or the time is up.
  static bool WaitFor(const std::function<bool()>& condition, int ms = GenerousMs) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > until) return false;
      QTest::qWait(10);
    }
    return true;
  }
  // Makes and shows the main window and waits until its first showing has run.
  void StartWindow(std::vector<std::string> parameters = {}) {
    window = std::make_unique<TVortanix>(std::move(parameters));
    ASSERT_FALSE(window->StartFailed);
    delete PlayerTableForm;  // its pass runs with this window
    PlayerTableForm = NewPlayerTableForm(*window);
    window->show();
    ASSERT_TRUE(WaitFor([] { return MainFormShown; }));
    // the modifiers Qt keeps from the last key event are an earlier test's: none are held now
    QTest::keyRelease(window.get(), Qt::Key_Control);
    // the library opens on the worker after the first paint: open before a test sets its entry points
    ASSERT_EQ(window->SolveWorker->Opened(), 0);
  }

  // A bridge file of these bytes opened as it would be from the home folder, with the fixed player
  // and a Player row for every deal, every deal in the list.
  void OpenCollection(const std::string& fileName, const std::string& bytes, const std::string& fixedPlayer) {
    OpenFile(home.Write("deals/" + fileName, bytes), fixedPlayer);
  }
  // The file opened as the bridge file, with a Player row for each deal, every deal in the list;
  // an empty fixed player leaves the file's own.
  void OpenFile(const std::string& path, const std::string& fixedPlayer = "") {
    BridgeFile = std::make_unique<TBridgeINI>(path);
    ASSERT_TRUE(BridgeFile->IsOpen());
    if (!fixedPlayer.empty()) BridgeFile->SetFixedPlayer(fixedPlayer, false);
    AddPlayerRows(*BridgeFile);
    ListEveryDeal(*BridgeFile);
  }

  TempHome home;
  MessageRecorder messages;
  std::unique_ptr<TVortanix> window;
};

// The window with the club fixture (tests/data/fixture.pbn) open as "fixture.pbn": Sam the fixed
// player, every deal in the browsing list.
class FixtureWindowTest : public MainWindowTest {
 protected:
  void OpenFixture() {
    WriteSettings();
    StartWindow();
    std::ifstream in(std::string(VORTANIX_TESTFIXTURES) + "/fixture.pbn", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    OpenCollection("fixture.pbn", bytes.str(), "Sam");
  }
  // Shows the deal and waits for its first solve.
  void Show(const std::string& id) {
    BridgeFile->DealRec.ID = id;
    window->ProcessDeal(false);
    ASSERT_TRUE(WaitFor([this] { return !window->CardPlay->FirstSolvePending(); }));
  }
};
