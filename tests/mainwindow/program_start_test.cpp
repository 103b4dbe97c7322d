/*
 * Starts and ends the program in a temporary home folder and checks what the player is told, which
 * windows exist and what the settings file holds afterwards. There are three ways in: StartWindow
 * leaves the main window in window, CreateLongLivedWindows fills the global Vortanix, and
 * RunProgram covers start, event loop and end and returns the exit status. Settings have to be in
 * the home folder before the start that reads them, and the window has to be gone before the saved
 * file is read. Messages are mostly compared as a full ordered list, so an extra or reordered one
 * fails a test.
 */
#include <gmock/gmock.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <filesystem>
#include <optional>

#include "broken_solver_library.h"
#include "core/dd_library.h"
#include "core/options.h"
#include "core/platform.h"
#include "database/team_results/team_import.h"
#include "local_http_server.h"
#include "local_https_server.h"
#include "main_window_fixture.h"
#include "mainwindow/dialogs/get_dd_options.h"
#include "mainwindow/dialogs/new_version_form.h"
#include "reports/player_table_form.h"
#include "team_results_match.h"
#include "unwritable.h"
#include "corpus_folder.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The tips are compared as whole strings and in this order, so a change to their wording in the
// program has to be made here too.
const std::string kFirstTip =
    "Right click a PBN or LIN bridge file and choose this Vortanix as the default program in \"Open with . . .\"";
const std::string kSecondTip =
    "Most Vortanix Windows may be repositioned or resized by dragging a corner, and Vortanix will remember.";

using ProgramStart = MainWindowTest;

TEST_F(ProgramStart, FirstStartNamesTheSettingsFileShowsBothTipsAndWritesTheSettingsAtTheEnd) {
  StartWindow();
  std::string file = home.Path(".config/Vortanix/Vortanix14 Options.INI");
  EXPECT_EQ(OptionsFileName, file);
  EXPECT_THAT(messages.shown, ElementsAre("File created: " + file, kFirstTip, kSecondTip));
  EXPECT_EQ(window->windowTitle(), "Vortanix 14.22");
  EXPECT_EQ(AppDataDir, home.Path(".config/Vortanix"));
  EXPECT_FALSE(std::filesystem::exists(file)) << "written when the program ends";
  // Destroying the window is what ends the program here; the settings file does not exist until
  // then.
  window.reset();
  std::string written = TempHome::Read(file);
  EXPECT_THAT(written, HasSubstr("\r\nAskFileExt=False\r\n"));
  EXPECT_THAT(written, HasSubstr("\r\nLanguage=English\r\n"));

  // The next start finds its folder and has no tips left to show.
  messages.shown.clear();
  ResetAll();
  StartWindow();
  EXPECT_TRUE(messages.shown.empty());
}

// The start's tips stand over the main window where the player left it, not where it was made.
TEST_F(ProgramStart, TheStartsTipsStandOverTheWindowAtItsStoredPlace) {
  // The four numbers of Form are left, top, right and bottom: 740 - 40 and 530 - 30 give the 700
  // by 500 window expected below. AskFileExt=True leaves the tips due, whereas the first start
  // ends by writing False.
  home.Write(".config/Vortanix/Vortanix14 Options.INI",
             "[Options]\r\nAskFileExt=True\r\n[Windows]\r\nForm=40,30,740,530\r\n");
  // Notes where the window is at the moment a message appears. Looking after StartWindow would
  // prove nothing, since the window could have been moved once the tips were closed.
  struct PlaceAtEachTip : MessageRecorder {
    std::function<QRect()> place;
    std::vector<QRect> at;
    void Show(const std::string& text) override {
      MessageRecorder::Show(text);
      at.push_back(place());
    }
  } tips;
  // The window does not exist yet, so its place is read through a function called at each tip;
  // StartWindow has to have set window by then. The corner is taken with the frame and the size
  // without it.
  tips.place = [this] { return QRect(window->frameGeometry().topLeft(), window->size()); };
  StartWindow();
  ASSERT_THAT(tips.shown, ElementsAre(kFirstTip, kSecondTip));
  for (const QRect& at : tips.at) {
    // The x and y offsets are added: a window at 41,31 is 2 away and passes, one at 42,31 is 3
    // away and fails.
    EXPECT_LE((at.topLeft() - QPoint(40, 30)).manhattanLength(), 2) << at.x() << "," << at.y();
    EXPECT_EQ(at.size(), QSize(700, 500));
  }
}

TEST_F(ProgramStart, ASecondStartWithTipsOffShowsNothingAndKeepsTheMenusOfAbsentWindowsOff) {
  WriteSettings();
  StartWindow();
  EXPECT_TRUE(messages.shown.empty());
  for (const char* name : {"NextHand1", "PriorHand1", "NextTable", "ChangeContract", "Scoreboard1", "FilterDeals1"}) {
    SCOPED_TRACE(name);
    // Asserted before the action is used, so a renamed command fails with its name in the trace
    // instead of crashing on a null pointer.
    ASSERT_NE(window->findChild<QAction*>(name), nullptr);
    EXPECT_FALSE(window->findChild<QAction*>(name)->isEnabled());
  }
  EXPECT_TRUE(window->findChild<QAction*>("Exit1")->isEnabled());
  EXPECT_EQ(window->findChild<QAction*>("Exit1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
}

// Only the main window is made at start: each of the eight others at its first use, once.
TEST_F(ProgramStart, TheOtherWindowsAreMadeAtTheirFirstUse) {
  WriteSettings();
  CreateLongLivedWindows({});
  ASSERT_NE(Vortanix, nullptr);
  // Made() asks without making anything. Using one of these names as a pointer makes its window,
  // so this check has to come before any such use.
  EXPECT_FALSE(ScoreBoard.Made() || FilterReport.Made() || CommentForm.Made() || GetDDOptions.Made() ||
               PlayerTableForm.Made() || TeamScoreCard.Made() || TotScoreTableForm.Made() || Auctions.Made());
  EXPECT_EQ(FilterReport->objectName(), "FilterReport");
  EXPECT_TRUE(Auctions.Made()) << "the filter window's sequences dialog with it";
  // Filling this list converts each holder to a QWidget pointer, which makes the six windows left
  // after FilterReport and Auctions.
  std::vector<QWidget*> windows = {ScoreBoard, CommentForm, GetDDOptions, PlayerTableForm, TeamScoreCard, TotScoreTableForm};
  std::vector<std::string> names;
  for (QWidget* w : windows) names.push_back(w ? w->objectName().toStdString() : "missing");
  EXPECT_THAT(names, ElementsAre("ScoreBoard", "CommentForm", "GetDDOptions", "PlayerTableForm", "TeamScoreCard",
                                 "TotScoreTableForm"));
  // A second conversion has to give the same pointer as the first, not a new window.
  EXPECT_EQ(static_cast<QWidget*>(ScoreBoard), windows[0]) << "made once";
  FreeLongLivedWindows();
  EXPECT_EQ(Vortanix, nullptr);
  EXPECT_FALSE(Auctions.Made());
  EXPECT_EQ(static_cast<QWidget*>(Auctions), nullptr) << "none is made after the end";
}

// The program's windows run the statistics pass after a team-results page was read into the file,
// so that the fetched closed room has them as every other deal.
TEST_F(ProgramStart, TheWindowsRunThePassAfterATeamMatchsClosedRoomWasFetched) {
  if (!std::filesystem::exists(TeamMatchRecords())) GTEST_SKIP() << CorpusMissing(VORTANIX_TESTDATA);
  WriteSettings();
  CreateLongLivedWindows({});
  OpenTeamMatch(home.Path("skyclub.sql"));
  FixedPlayerName = "mlang";
  MatchEvent = TeamMatchEvent;
  MatchDate = TeamMatchDate;
  LocalHttpsServer server({{TeamMatchLink, {200, TeamResultsPage()}}});
  // Points the import at the local server, so the page comes from the test's own data. This has to
  // be set before ImportTeamResults runs.
  Options.TeamResultsHost = server.Host();
  TImportReport report;
  EXPECT_EQ(ImportTeamResults(report), 0);
  EXPECT_EQ(server.Requests().size(), 1u);
  // The arrow would make this window if the pass had not, so its existence proves nothing; the
  // caption with the fixed player's name is the evidence that the pass ran.
  EXPECT_EQ(PlayerTableForm->windowTitle().toStdString(), "Creating Player Table  -  mlang");
  std::vector<std::string> ids;
  for (TRowSet rows = BridgeFile->Connection.Select("SELECT IDNo FROM Player ORDER BY IDNo"); !rows.Eof(); rows.Next())
    ids.push_back(rows.Field(0));
  // ID 7 has no row in the expected table. The order also shows that IDNo sorts as a number: as
  // text, 10 and 11 would come before 2.
  EXPECT_THAT(ids, ElementsAre("1", "2", "3", "4", "5", "6", "8", "9", "10", "11"));
  FreeLongLivedWindows();
}

// A library that is missing, and one that is found but needs a library that is missing, end the
// start the same way: the message, before any window.
TEST_F(ProgramStart, ASolverLibraryThatCannotBeLoadedIsReportedAndEndsTheRunWithAFailureAndNoWindow) {
  WriteSettings();
  for (const std::string& library : {std::string("libvortanix-no-such-solver.so.0"), WriteBrokenSolverLibrary(home.Path())}) {
    SCOPED_TRACE(library);
    DDLibraryToLoad = library;
    // The test process already holds a loaded solver. Its handle is set aside so that RunProgram
    // finds none and has to try the library named above.
    void* loaded = std::exchange(DDLibHandle, nullptr);
    int status = RunProgram({});
    // Put back before any check, so that the rest of the test run has its solver again whatever
    // the checks below find.
    DDLibHandle = loaded;
    EXPECT_NE(status, 0);
    EXPECT_THAT(messages.shown, ElementsAre(library + " not found / not loaded\r\nProgram will be terminated"));
    EXPECT_FALSE(MainFormShown);
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(Vortanix, nullptr);
    messages.shown.clear();
  }
}

// A settings folder that cannot be made (a file in its place; a ~/.config left to root by one
// sudo run) leaves the program running with settings it cannot save, which the end says once.
TEST_F(ProgramStart, ASettingsFolderThatCannotBeMadeLeavesAProgramWhoseSettingsAreNotSaved) {
  std::string pbn = home.Write("club.pbn",
                               "[Board \"1\"]\n[Deal \"N:K753.QJT72.T8.T9 QJ.964.K76542.J6 A986.AK.AJ.A8752 "
                               "T42.853.Q93.KQ43\"]\n[Contract \"4S\"]\n[Declarer \"S\"]\n");
  for (const bool fileInTheWay : {true, false}) {
    SCOPED_TRACE(fileInTheWay ? "a file in the folder's place" : "a ~/.config the user cannot write");
    // Clears what the previous pass left, since the same path is a plain file in one pass and a
    // real folder in the other.
    std::filesystem::remove_all(home.Path(".config"));
    if (fileInTheWay)
      home.Write(".config/Vortanix", "a file where the folder should be");
    else
      std::filesystem::create_directories(home.Path(".config"));
    messages.shown.clear();
    {
      // Optional because only the second pass locks anything. It ends with this block, so the
      // folder can be written and removed again afterwards.
      std::optional<TUnwritable> locked;
      if (!fileInTheWay) locked.emplace(home.Path(), std::vector<std::filesystem::path>{home.Path(".config")});
      ModalCloser closer;
      closer.inspect = TakeFixedPlayer;
      StartWindow({pbn});
      ASSERT_NE(BridgeFile, nullptr);
      EXPECT_EQ(BridgeFile->DealRec.ID, "1") << "the deal is shown";
      window.reset();
      // A second attempt to save, after the one at the window's end. Both fail, yet the count
      // below allows the refusal to be said once.
      CloseOptions();
    }
    const std::string refusal = "The settings cannot be saved, so they hold only until the program ends.";
    // Only the opening sentence is matched, because the reason that follows it can differ between
    // the two passes.
    EXPECT_EQ(std::count_if(messages.shown.begin(), messages.shown.end(),
                            [&](const std::string& m) { return m.starts_with(refusal); }),
              1);
    if (fileInTheWay) {
      EXPECT_EQ(TempHome::Read(home.Path(".config/Vortanix")), "a file where the folder should be");
    }
    EXPECT_FALSE(std::filesystem::is_directory(home.Path(".config/Vortanix")));
    ResetAll();
    SetMessageSink(&messages);  // the reset took it
  }
}

// A settings folder left to another user (after a run with sudo): the program opens files, says
// once that its settings cannot be saved, ends cleanly and leaves the settings file as it was.
TEST_F(ProgramStart, SettingsThatCannotBeSavedAreSaidOnceAndNeverStopTheProgram) {
  WriteSettings();
  // Read before the lock and before the start, as the bytes to compare with at the end.
  const std::string settings = SettingsFile(), before = TempHome::Read(settings);
  std::string pbn = home.Write("club.pbn",
                               "[Board \"1\"]\n[Deal \"N:K753.QJT72.T8.T9 QJ.964.K76542.J6 A986.AK.AJ.A8752 "
                               "T42.853.Q93.KQ43\"]\n[Contract \"4S\"]\n[Declarer \"S\"]\n");
  {
    // Both the folder and the file are locked, so the file can neither be replaced by a new one
    // nor be written in place.
    TUnwritable locked(home.Path(), {home.Path(".config/Vortanix"), settings});
    ModalCloser closer;
    closer.inspect = TakeFixedPlayer;
    StartWindow({pbn});
    ASSERT_NE(BridgeFile, nullptr);
    EXPECT_EQ(BridgeFile->DealRec.ID, "1") << "the deal is shown";
    window.reset();  // the window's end saves the settings again
    CloseOptions();
  }
  EXPECT_THAT(messages.shown, ElementsAre("The settings cannot be saved, so they hold only until the program ends."
                                          "\n\nThis file is read-only, so it is not replaced: " + settings));
  EXPECT_EQ(TempHome::Read(settings), before);
}

TEST_F(ProgramStart, TheFirstParameterNamesTheFileToOpen) {
  WriteSettings();
  std::string pbn = home.Write("club.pbn",
                               "[Board \"1\"]\n[Deal \"N:K753.QJT72.T8.T9 QJ.964.K76542.J6 A986.AK.AJ.A8752 "
                               "T42.853.Q93.KQ43\"]\n[Contract \"4S\"]\n[Declarer \"S\"]\n");
  // Opening a PBN file brings up a modal dialog for the fixed player. The closer has to exist
  // before StartWindow, or the start would wait for an answer that nobody gives.
  ModalCloser closer;
  closer.inspect = TakeFixedPlayer;
  StartWindow({pbn});
  ASSERT_NE(BridgeFile, nullptr);
  // The program works on a database beside the text file and with the same base name, so opening
  // club.pbn leaves club.sql as the open file.
  EXPECT_EQ(BridgeFile->FileName, home.Path("club.sql"));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ProgramStart, NewVersionNoticeShowsBothVersionsOpensThePageAndClosesWithEsc) {
  // The page and the version text are set before the notice is made, as its labels are checked
  // without any further call.
  Options.NewVersionPage = "https://example.org/download.html";
  NewVersionText = "14.23";
  std::vector<std::string> opened;
  SetDocumentOpener([&](const std::string& what) {
    opened.push_back(what);
    return true;
  });
  TNewVersionForm notice;
  EXPECT_EQ(notice.windowTitle(), "Vortanix 14.22");
  EXPECT_EQ(notice.Label1->text(), "Version 14.22");
  EXPECT_EQ(notice.Label5->text(), "14.23 Now available for download at");
  EXPECT_EQ(notice.Label2->text(), "https://example.org/download.html");
  EXPECT_EQ(notice.Label6->text(), "Next check for a new version will be in 3 days.");
  notice.show();
  QTest::mouseClick(notice.Label2, Qt::LeftButton);
  EXPECT_THAT(opened, ElementsAre("https://example.org/download.html"));
  QTest::keyClick(&notice, Qt::Key_Escape);
  // Esc closes the notice with a result of its own, not with the 0 that QDialog gives for a
  // rejected dialog.
  EXPECT_EQ(notice.result(), 11);
  // The opener refers to the local list opened, so it must not outlive this test.
  SetDocumentOpener(nullptr);
}

TEST_F(ProgramStart, ExitAndClosingTheWindowEndTheRunWithZero) {
  for (bool byExit : {true, false}) {
    SCOPED_TRACE(byExit ? "File > Exit" : "closing the window");
    ResetAll();
    // This value goes in before the run and has to be found again in the file after the end, so
    // loading and saving must both keep it.
    WriteSettings("Zooming=False\r\n");
    // RunProgram blocks until the program ends, so the timer acts from inside its event loop.
    // Vortanix is read when the timer fires, because the window does not exist yet at this point.
    QTimer::singleShot(200, [byExit] {
      if (byExit) Vortanix->findChild<QAction*>("Exit1")->trigger();
      else Vortanix->close();
    });
    EXPECT_EQ(RunProgram({}), 0);
    EXPECT_EQ(Vortanix, nullptr);
    // The settings were written at the end.
    EXPECT_THAT(TempHome::Read(SettingsFile()), HasSubstr("\r\nZooming=False\r\n"));
    EXPECT_THAT(TempHome::Read(SettingsFile()), HasSubstr("\r\nLastPlayed="));
  }
}

TEST_F(ProgramStart, CtrlXInAnEditorCutsAndInTheWindowExits) {
  WriteSettings();
  StartWindow();
  auto* editor = new QLineEdit("cut me", window.get());
  window->setCentralWidget(editor);
  window->activateWindow();
  // Focus and shortcuts work only in an active window; without this wait the key press could go
  // nowhere.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  editor->setFocus();
  editor->selectAll();
  // Exit has the same shortcut. A focused line edit claims Ctrl+X for cutting before the window's
  // shortcuts see it, and the empty text shows that it did.
  QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(editor->text(), "");
  EXPECT_TRUE(window->isVisible()) << "the editor's cut, not Exit";

  window->setCentralWidget(nullptr);  // the editor goes; the window keeps the focus
  window->setFocus();
  QTest::keyClick(window.get(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_TRUE(WaitFor([&] { return !window->isVisible(); }));
}

TEST_F(ProgramStart, NewVersionNoticeAfterThreeDaysWhenThePageNamesANewerVersion) {
  std::string page;
  // Puts the version line after 95 others, so a check that read only the top of the page would
  // miss it.
  for (int i = 0; i < 95; ++i) page += "<p>line</p>\n";
  // The stalled page names a newer version only long after the check's time-out: a notice from it
  // would mean the start waited for it.
  LocalHttpServer server({{"/newer", {200, page + "<h3>Version 14.23</h3>\n"}},
                          {"/same", {200, page + "<h3>Version 14.22</h3>\n"}},
                          {"/stalls", {200, page + "<h3>Version 15.0</h3>\n", "", 20 * NewVersionTimeoutMs}}});
  const TDateTime now = EncodeDateTime({2026, 12, 15, 10, 0, 0});
  SetClock([now] { return now; });
  // Dates count in days. now - 3 is 2026-12-12 10:00, exactly due; now - 2 - 23.0 / 24 is 11:00
  // that day, one hour short of three days, so no check is made. The last case is long overdue but
  // has no address to ask.
  struct Case {
    std::string path;
    TDateTime lastCheck;
    bool notice;
  } cases[] = {{"/newer", now - 3, true},
               {"/newer", now - 2 - 23.0 / 24, false},
               {"/same", now - 3, false},
               {"/stalls", now - 3, false},
               {"", now - 30, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " " + std::to_string(now - c.lastCheck));
    window.reset();
    ResetAll();
    // Set again because ResetAll has just run; the due dates hold only against this fixed time.
    SetClock([now] { return now; });
    std::string address = c.path.empty() ? "" : server.Url(c.path);
    // Writes the last check as the text the settings file holds. Comparing with == is exact here,
    // as both sides come from the same subtraction; a new case with another date needs its own
    // branch.
    WriteSettings("LastUpdateCheck=" + std::string(c.lastCheck == now - 3 ? "2026-12-12 10:00:00"
                                                   : c.lastCheck == now - 30 ? "2026-11-15 10:00:00"
                                                                             : "2026-12-12 11:00:00") +
                  "\r\nNewVersionPage=" + address + "\r\n");
    // The server is shared by all cases, so its requests are compared with the count before this
    // start and not with zero.
    size_t requestsBefore = server.Requests().size();
    ModalCloser closer;
    std::string shownText;
    closer.inspect = [&](QWidget* modal) {
      if (auto* form = qobject_cast<TNewVersionForm*>(modal)) shownText = form->Label5->text().toStdString();
    };
    StartWindow();
    EXPECT_EQ(closer.closed.size(), c.notice ? 1u : 0u);
    if (c.notice) {
      EXPECT_EQ(shownText, "14.23 Now available for download at");
      EXPECT_EQ(Options.LastUpdateCheck, now);
    } else {
      // The stored date moves only when a notice was shown. With /same the check was due and the
      // page names the running version, yet the date stays.
      EXPECT_NE(Options.LastUpdateCheck, now) << "the date stays";
    }
    // Without an address, or before the three days are up, the server must not be asked at all.
    if (c.path.empty() || c.lastCheck != now - 3) {
      EXPECT_EQ(server.Requests().size(), requestsBefore);
    }
    // A check that times out, as with /stalls, must stay silent: no notice and no message either.
    EXPECT_TRUE(messages.shown.empty());
  }
}

}  // namespace
