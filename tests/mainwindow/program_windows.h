#pragma once
// Every window of the program beside the main one, each made as the program makes it, over a
// main window with a team match open (Sam the fixed player), as the program opens a file.
#include <QMessageBox>
#include <QScreen>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "acquisition/alert_form.h"
#include "acquisition/bbo_form.h"
#include "acquisition/cust_dealer.h"
#include "main_window_fixture.h"
#include "mainwindow/dialogs/about_box.h"
#include "mainwindow/dialogs/get_dd_options.h"
#include "mainwindow/dialogs/jump_dialog.h"
#include "mainwindow/dialogs/new_contract.h"
#include "mainwindow/dialogs/new_filename.h"
#include "mainwindow/dialogs/new_version_form.h"
#include "mainwindow/dialogs/translate_notice.h"
#include "reports/formatter.h"
#include "reports/formatter_options.h"
#include "scripted_file_dialog.h"
#include "x_desktop.h"

// A rectangle as "x,y wxh".
inline std::string RectText(const QRect& r) {
  std::ostringstream out;
  out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
  return out.str();
}

// One window of the table: made anew for each showing.
struct TShownWindow {
  const char* Name;
  std::function<std::unique_ptr<QWidget>()> Make;
  int TOption::*Zoom = nullptr;      // its zoom keys step this
  TRect TOption::*Stored = nullptr;  // the rectangle the settings keep for it
};

class ProgramWindowsTest : public MainWindowTest {
 protected:
  // Starts the main window with the team match open from a copy of this name; the settings file
  // is the test's to write.
  void StartWithTeamMatch(const std::string& name = "team_match.pbn") {
    SetFileDialogMaker([this] { return std::make_unique<ScriptedDialog>(files); });
    StartWindow();
    const std::string copy = home.Path("files/" + name);
    std::filesystem::create_directories(std::filesystem::path(copy).parent_path());
    std::filesystem::copy_file(std::filesystem::path(VORTANIX_TESTFIXTURES) / "team_match.pbn", copy);
    files.answers.push_back({copy});
    ModalCloser closer;
    closer.inspect = TakeFixedPlayer;
    window->findChild<QAction*>("OpenBridgeFile1")->trigger();
    ASSERT_TRUE(BridgeFile && BridgeFile->IsOpen());
    area = window->screen()->availableGeometry();
  }

  // Shows the window as the program does (a dialog modally), runs act while it is shown, then
  // closes it.
  static void WhileShown(QWidget& shown, const std::function<void()>& act) {
    if (auto* dialog = qobject_cast<QDialog*>(&shown)) {
      QTimer::singleShot(0, dialog, [&] {
        act();
        dialog->done(QDialog::Rejected);
      });
      dialog->exec();
    } else {
      shown.show();
      act();
      shown.hide();
    }
  }

  // The window as the X server has it, beside Qt's view of it.
  static std::string ServerText(const QWidget& shown) {
    const TServerWindow server = ServerWindow(shown);
    std::ostringstream out;
    out << (server.Viewable ? "viewable" : "not viewable") << ", client " << RectText(server.Client) << " (Qt's "
        << RectText(shown.geometry()) << ")";
    const QMargins qt = shown.windowHandle() ? shown.windowHandle()->frameMargins() : QMargins();
    if (server.Frame) {
      const QMargins& m = *server.Frame;
      out << ", frame " << m.left() << "," << m.top() << "," << m.right() << "," << m.bottom();
    }
    out << " (Qt's " << qt.left() << "," << qt.top() << "," << qt.right() << "," << qt.bottom() << ")";
    return out.str();
  }

  // The window's frame once the window system is through placing it: under a window manager as the
  // X server has it, the same at StillLooks looks in a row; none for a window that closed itself
  // first (the player table at the end of its pass).
  QRect SettledFrame(const QWidget& shown) const {
    if (!OnXDisplay()) {
      for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();  // showings that wait for the event loop
      return shown.isVisible() ? shown.frameGeometry() : QRect();
    }
    std::optional<QRect> last;
    int same = 0;
    EXPECT_TRUE(WaitFor([&] {
      if (!shown.isVisible()) return true;
      const std::optional<QRect> frame = ServerFrame(shown);
      same = frame && frame == last ? same + 1 : 0;
      last = frame;
      return same >= StillLooks - 1;
    })) << shown.objectName().toStdString() << " never settled: " << ServerText(shown);
    return shown.isVisible() ? last.value_or(QRect()) : QRect();
  }

  // The program's windows; a message box stands over boxOwner.
  std::vector<TShownWindow> ProgramWindows(QWidget& boxOwner) {
    QWidget* main = window.get();
    return {
        {"score board", [main] { return std::unique_ptr<QWidget>(NewScoreBoard(*static_cast<TVortanix*>(main))); },
         &TOption::ZoomScoreBoard, &TOption::ScoreBoardRect},
        {"team score card", [main] { return std::make_unique<TTeamScoreCard>(main); }, &TOption::ZoomTeam,
         &TOption::TeamScoreRect},
        {"total score table", [main] { return std::make_unique<TTotScoreTableForm>(main); }, &TOption::ZoomScoreBoard,
         &TOption::ScoreTableRect},
        {"filter",
         [this] {
           if (!auctions) auctions = std::make_unique<TAuctions>();
           return std::make_unique<TFilterReport>(*auctions);
         },
         &TOption::ZoomFilter, &TOption::FilterRect},
        {"auctions", [main] { return std::make_unique<TAuctions>(main); }, &TOption::ZoomAuction,
         &TOption::AuctionRect},
        {"formatter",
         [main] {
           PrintDealCount = 5;
           return std::make_unique<TPrintForm>(main);
         },
         nullptr, &TOption::PrintDealsRect},
        {"print options", [main] { return std::make_unique<PrintOptionsUnit::TPrintOptions>(main); }},
        {"player table", [] { return std::make_unique<TPlayerTableForm>(); }},
        {"fixed player", [main] { return std::make_unique<TGetFixedPlayer>(main); }, &TOption::ZoomBP,
         &TOption::FixedPlayerRect},
        {"notes", [main] { return std::make_unique<TCommentForm>(main); }, &TOption::ZoomNotes,
         &TOption::CommentsRect},
        {"download", [main] { return std::make_unique<TBBOForm>(main); }, &TOption::ZoomDownload,
         &TOption::DownloadsFormRect},
        {"alerts, beside a dealer that fills the area",
         [this, main] {
           auto alerts = std::make_unique<TAlertForm>(main);
           alerts->move(area.right() + 5, area.top());
           return alerts;
         }},
        {"merge name", [main] { return std::make_unique<TNewFilename>(main); }},
        {"DD options", [main] { return std::make_unique<TGetDDOptions>(main); }, &TOption::ZoomOpt,
         &TOption::OptionsRect},
        {"change contract", [main] { return std::make_unique<TNewContract>(BridgeFile->DealRec, main); },
         &TOption::ZoomContract, &TOption::ContractRect},
        {"jump", [main] { return std::make_unique<TJumpForm>(main); }},
        {"about", [main] { return std::make_unique<TAboutBox>(main); }, &TOption::ZoomAbout},
        {"new version", [main] { return std::make_unique<TNewVersionForm>(main); }},
        {"translation notice", [main] { return std::make_unique<TTranslateForm>(main); }},
        {"message box",
         [&boxOwner] {
           return std::make_unique<QMessageBox>(QMessageBox::Information, "Vortanix",
                                                "This collection cannot be written, so its statistics cannot be made.",
                                                QMessageBox::Ok, &boxOwner);
         }},
        // last: its file is the open one
        {"custom dealer",
         [this, main] {
           messages.answers.push_back(true);  // its deals go to the open file
           auto dealer = std::make_unique<TCustDealer>(main);
           EXPECT_TRUE(dealer->ChooseFile());
           return dealer;
         },
         &TOption::ZoomMain, &TOption::CustomHandRect},
    };
  }

  int StillLooks = 3;  // the looks in a row at one frame that make it settled
  QRect area;  // the work area of the main window's screen
  ScriptedFiles files;
  std::unique_ptr<TAuctions> auctions;  // the filter's, outliving each filter window
};
