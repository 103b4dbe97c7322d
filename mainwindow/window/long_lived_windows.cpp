#include "mainwindow/window/long_lived_windows.h"

#include "core/program_state.h"
#include "database/team_results/team_import.h"
#include "mainwindow/dialogs/get_dd_options.h"
#include "mainwindow/window/vortanix_window.h"

TVortanix* Vortanix = nullptr;
TLongLived<TScoreBoard> ScoreBoard;
TLongLived<TFilterReport> FilterReport;
TLongLived<TCommentForm> CommentForm;
TLongLived<TGetDDOptions> GetDDOptions;
TLongLived<TTeamScoreCard> TeamScoreCard;
TLongLived<TTotScoreTableForm> TotScoreTableForm;
TLongLived<TAuctions> Auctions;

TScoreBoard* NewScoreBoard(TVortanix& window) {
  auto* board = new TScoreBoard;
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
  Vortanix = new TVortanix(parameters);
  ScoreBoard.Arm([] { return NewScoreBoard(*Vortanix); });
  Auctions.Arm([] { return new TAuctions; });
  FilterReport.Arm([] { return new TFilterReport(*Auctions); });
  CommentForm.Arm([] { return new TCommentForm; });
  GetDDOptions.Arm([] { return new TGetDDOptions; });
  PlayerTableForm.Arm([] { return NewPlayerTableForm(*Vortanix); });
  // The closed-room deals of a team match need their statistics as every other deal.
  SetTeamResultsRead([] { PlayerTableForm->exec(); });
  TeamScoreCard.Arm([] { return new TTeamScoreCard; });
  TotScoreTableForm.Arm([] { return new TTotScoreTableForm; });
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
  TotScoreTableForm.Free();
  TeamScoreCard.Free();
  PlayerTableForm.Free();
  GetDDOptions.Free();
  CommentForm.Free();
  FilterReport.Free();
  Auctions.Free();
  ScoreBoard.Free();
  delete Vortanix;
  Vortanix = nullptr;
}

void ResetLongLivedWindows() { FreeLongLivedWindows(); }
[[maybe_unused]] const bool longLivedWindowsJoined = JoinProgramReset(ResetLongLivedWindows);
