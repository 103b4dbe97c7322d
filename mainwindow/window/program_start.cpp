/*
 * Runs the program from its command line to its exit status. RunVortanix sets up the application
 * and the message sink, and RunProgram claims the single running copy, creates the windows and
 * enters the message loop. The main window is made at once; the others are armed with factories
 * that run at first use and draw on it or on each other. Teardown therefore disarms them all
 * first, frees them, and deletes the main window last.
 */
#include "mainwindow/window/program_start.h"

#include <QApplication>

#include "core/messages.h"
#include "core/program_state.h"
#include "database/team_results/team_import.h"
#include "display/command_slot.h"
#include "display/desktop_services.h"
#include "display/program_options.h"
#include "mainwindow/dialogs/get_dd_options.h"
#include "mainwindow/dialogs/message_boxes.h"
#include "mainwindow/dialogs/single_copy.h"
#include "mainwindow/window/long_lived_windows.h"
#include "mainwindow/window/vortanix_window.h"

TScoreBoard* NewScoreBoard(TVortanix& window) {
  auto* board = new TScoreBoard;
  // The callback holds a reference to the main window, which must outlive the board.
  board->RunJumpDialog = [&window](QWidget* owner) { return window.RunJumpDialog(owner); };
  return board;
}

TPlayerTableForm* NewPlayerTableForm(TVortanix& window) {
  auto* form = new TPlayerTableForm;
  form->RefreshOptimumResults = [&window](TColorProgress* gauge, TColor color) {
    return window.RefreshOptimumResults(gauge, color);
  };
  form->WaitForIdleSolver = [&window] { window.WaitForIdleSolver(); };
  return form;
}

void CreateLongLivedWindows(const std::vector<std::string>& parameters) {
  // Must come first: several factories below dereference Vortanix when they run.
  Vortanix = new TVortanix(parameters);
  ScoreBoard.Arm([] { return NewScoreBoard(*Vortanix); });
  Auctions.Arm([] { return new TAuctions; });
  // Making the filter report uses Auctions, so its first use can bring that window into being as
  // well.
  FilterReport.Arm([] { return new TFilterReport(*Auctions); });
  CommentForm.Arm([] { return new TCommentForm(Vortanix); });
  GetDDOptions.Arm([] { return new TGetDDOptions; });
  PlayerTableForm.Arm([] { return NewPlayerTableForm(*Vortanix); });
  // The closed-room deals of a team match need their statistics as every other deal.
  SetTeamResultsRead([] { PlayerTableForm->exec(); });
  TeamScoreCard.Arm([] { return new TTeamScoreCard; });
  TotScoreTableForm.Arm([] { return new TTotScoreTableForm(Vortanix); });
}

void FreeLongLivedWindows() {
  // none is made while the others go
  TotScoreTableForm.Disarm();
  TeamScoreCard.Disarm();
  PlayerTableForm.Disarm();
  GetDDOptions.Disarm();
  CommentForm.Disarm();
  FilterReport.Disarm();
  Auctions.Disarm();
  ScoreBoard.Disarm();
  // FilterReport was built on Auctions and goes before it.
  TotScoreTableForm.Free();
  TeamScoreCard.Free();
  PlayerTableForm.Free();
  GetDDOptions.Free();
  CommentForm.Free();
  FilterReport.Free();
  Auctions.Free();
  ScoreBoard.Free();
  delete Vortanix;
  // With the pointer null, a second call deletes nothing, as when a program reset follows a normal
  // end.
  Vortanix = nullptr;
}

void ResetLongLivedWindows() { FreeLongLivedWindows(); }

// The initializer registers the reset during static initialization; the constant's value is not
// needed.
[[maybe_unused]] const bool longLivedWindowsJoined = JoinProgramReset(ResetLongLivedWindows);

int RunProgram(const std::vector<std::string>& parameters) {
  // Stays 1 when the main window reports StartFailed, since the message loop is then never
  // entered.
  int result = 1;
  {
    TUniqueInstance uniqueInstance;
    if (!uniqueInstance.Claim(parameters)) return 0;  // the running copy took over; nothing read or written here
    try {
      CreateLongLivedWindows(parameters);
      if (!Vortanix->StartFailed) {
        QObject::connect(&uniqueInstance, &TUniqueInstance::OtherInstance, Vortanix,
                         Guarded(Vortanix, &TVortanix::UniqueInstance1OtherInstance));
        Vortanix->show();
        result = QApplication::exec();
      }
      FreeLongLivedWindows();
    } catch (const std::exception& e) {
      ShowMessage(e.what());
      FreeLongLivedWindows();
      result = 1;
    }
  }
  // Comes after the windows are freed, because the main window writes the settings as it is
  // destroyed.
  CloseOptions();
  return result;
}

int RunVortanix(int argc, char** argv) {
  QApplication app(argc, argv);
  TMessageBoxes messageBoxes;
  SetMessageSink(&messageBoxes);
  InstallSystemBeep();
  std::vector<std::string> parameters;
  for (int i = 1; i < argc; ++i) parameters.push_back(argv[i]);
  int result = RunProgram(parameters);
  // The sink is a local object, so it is unhooked before it goes out of scope.
  SetMessageSink(nullptr);
  return result;
}
