// Every window of the program, Qt's own message boxes among them, lies wholly on the work area with
// its frame: as it opens, at each zoom step its keys take, and when its stored rectangle lies past
// the area's corner. The offscreen platform frames each window; the work area is its small screen,
// which tests/data/offset_screen.json places away from the origin.
#include <QMessageBox>
#include <QScreen>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

#include "acquisition/alert_form.h"
#include "acquisition/bbo_form.h"
#include "acquisition/cust_dealer.h"
#include "display/window_placement.h"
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

namespace fs = std::filesystem;

namespace {

std::string Text(const QRect& r) {
  std::ostringstream out;
  out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
  return out.str();
}

class WindowsOnWorkArea : public MainWindowTest {
 protected:
  void SetUp() override {
    WriteSettings("FixedPlayer=Sam\r\n");
    SetFileDialogMaker([this] { return std::make_unique<ScriptedDialog>(files); });
    StartWindow();
    Options.Zooming = true;
    // a file with a team match, opened as the program opens one: the fixed player taken
    const std::string copy = home.Path("files/team_match.pbn");
    fs::create_directories(fs::path(copy).parent_path());
    fs::copy_file(fs::path(VORTANIX_TESTFIXTURES) / "team_match.pbn", copy);
    files.answers.push_back({copy});
    ModalCloser closer;
    closer.inspect = TakeFixedPlayer;
    window->findChild<QAction*>("OpenBridgeFile1")->trigger();
    ASSERT_TRUE(BridgeFile && BridgeFile->IsOpen());
    area = window->screen()->availableGeometry();
  }

  // The download dialog, the custom dealer, the team score card and the filter are laid out for a
  // screen at least this large: narrower, their least sizes pass its edges.
  static constexpr QSize LeastWorkArea{1024, 740};

  // The window's frame, inside the work area; say names the window and the moment.
  void ExpectInside(const QWidget& shown, const std::string& say) {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();  // showings that wait for the event loop
    const QRect frame = shown.frameGeometry();
    EXPECT_NE(frame, shown.geometry()) << say << ": framed";
    EXPECT_TRUE(area.contains(frame)) << say << ": frame " << Text(frame) << " on the work area " << Text(area);
    // nothing clipped: the window is as large as its layout's least, where the area has room
    const QSize least = shown.minimumSizeHint(), room = area.size() - (frame.size() - shown.size());
    EXPECT_GE(shown.width(), std::min(least.width(), room.width())) << say << ": clipped across";
    EXPECT_GE(shown.height(), std::min(least.height(), room.height())) << say << ": clipped down";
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

  QRect area;
  ScriptedFiles files;
  std::unique_ptr<TAuctions> auctions;  // the filter's, outliving each filter window
};

// One window of the table: made anew for each showing.
struct TShownWindow {
  const char* Name;
  std::function<std::unique_ptr<QWidget>()> Make;
  int TOption::*Zoom = nullptr;    // its zoom keys step this
  TRect TOption::*Stored = nullptr;  // the rectangle the settings keep for it
};

// Run by the CTest windows_on_an_offset_work_area on a screen of that size away from the origin.
TEST_F(WindowsOnWorkArea, EveryWindowAtEveryZoomStepAndFromAStoredRectanglePastTheCorner) {
  if (area.width() != LeastWorkArea.width() || area.height() != LeastWorkArea.height())
    GTEST_SKIP() << "needs a work area of 1024 x 740: tests/data/offset_screen.json";
  ASSERT_NE(area.topLeft(), QPoint(0, 0)) << "a work area away from the screen's origin";
  QWidget* main = window.get();
  // a small window in the area's far corner: a message box centred on it would pass the edges
  QWidget corner;
  corner.setGeometry(area.right() - 120, area.bottom() - 90, 100, 60);
  corner.show();
  const TShownWindow windows[] = {
      {"score board", [main] { return std::unique_ptr<QWidget>(NewScoreBoard(*static_cast<TVortanix*>(main))); },
       &TOption::ZoomScoreBoard, &TOption::ScoreBoardRect},
      {"team score card", [main] { return std::make_unique<TTeamScoreCard>(main); }, &TOption::ZoomTeam,
       &TOption::TeamScoreRect},
      {"total score table", [] { return std::make_unique<TTotScoreTableForm>(); }, &TOption::ZoomScoreBoard,
       &TOption::ScoreTableRect},
      {"filter",
       [this] {
         if (!auctions) auctions = std::make_unique<TAuctions>();
         return std::make_unique<TFilterReport>(*auctions);
       },
       &TOption::ZoomFilter,
       &TOption::FilterRect},
      {"auctions", [main] { return std::make_unique<TAuctions>(main); }, &TOption::ZoomAuction, &TOption::AuctionRect},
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
      {"notes", [main] { return std::make_unique<TCommentForm>(main); }, &TOption::ZoomNotes, &TOption::CommentsRect},
      {"download", [main] { return std::make_unique<TBBOForm>(main); }, &TOption::ZoomDownload,
       &TOption::DownloadsFormRect},
      {"alerts, beside a dealer that fills the area",
       [this, main] {
         auto alerts = std::make_unique<TAlertForm>(main);
         alerts->move(area.right() + 5, area.top());
         return alerts;
       }},
      {"merge name", [main] { return std::make_unique<TNewFilename>(main); }},
      {"DD options", [main] { return std::make_unique<TGetDDOptions>(main); }, &TOption::ZoomOpt, &TOption::OptionsRect},
      {"change contract", [main] { return std::make_unique<TNewContract>(BridgeFile->DealRec, main); },
       &TOption::ZoomContract, &TOption::ContractRect},
      {"jump", [main] { return std::make_unique<TJumpForm>(main); }},
      {"about", [main] { return std::make_unique<TAboutBox>(main); }, &TOption::ZoomAbout},
      {"new version", [main] { return std::make_unique<TNewVersionForm>(main); }},
      {"translation notice", [main] { return std::make_unique<TTranslateForm>(main); }},
      {"message box",
       [&corner] {
         return std::make_unique<QMessageBox>(QMessageBox::Information, "Vortanix",
                                              "This collection cannot be written, so its statistics cannot be made.",
                                              QMessageBox::Ok, &corner);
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
  // the keys from step 0 down to -20, back to 0 and up to +30
  const std::pair<Qt::Key, int> steps[] = {{Qt::Key_Minus, -10}, {Qt::Key_Minus, -20}, {Qt::Key_0, 0},
                                           {Qt::Key_Plus, 10},   {Qt::Key_Plus, 20},   {Qt::Key_Plus, 30}};
  for (const TShownWindow& w : windows) {
    if (w.Zoom) Options.*w.Zoom = 0;
    if (w.Stored) Options.*w.Stored = {};
    std::unique_ptr<QWidget> shown = w.Make();
    WhileShown(*shown, [&] {
      ExpectInside(*shown, std::string(w.Name) + " as it opens");
      if (!w.Zoom) return;
      for (auto [key, step] : steps) {
        QTest::keyClick(shown.get(), key, Qt::ControlModifier);
        ExpectInside(*shown, std::string(w.Name) + " at zoom " + std::to_string(step));
      }
    });
    // the settings keep a rectangle past the area's bottom right corner, and the largest step
    if (w.Zoom) Options.*w.Zoom = 30;
    if (w.Stored) Options.*w.Stored = {area.right() - 100, area.bottom() - 80, area.right() + 500, area.bottom() + 400};
    shown = w.Make();
    WhileShown(*shown, [&] { ExpectInside(*shown, std::string(w.Name) + " from the stored rectangle"); });
  }
  // the main window itself, at its steps
  Options.ZoomMain = 0;
  for (auto [key, step] : steps) {
    QTest::keyClick(main, key, Qt::ControlModifier);
    ExpectInside(*main, "main window at zoom " + std::to_string(step));
  }
}

}  // namespace
