/*
 * Creates the main window and the secondary windows that live as long as it does, keeps them in
 * global pointers, and deletes them in exactly the reverse order. The main window has to exist
 * first and go last, because the score board and the player table call back into it through
 * lambdas holding a reference to it.
 */
#include "mainwindow/long_lived_windows.h"

#include "core/program_state.h"
#include "database/team_results/team_import.h"
#include "mainwindow/get_dd_options.h"
#include "mainwindow/vortanix_window.h"

TVortanix* Vortanix = nullptr;
TScoreBoard* ScoreBoard = nullptr;
TFilterReport* FilterReport = nullptr;
TCommentForm* CommentForm = nullptr;
TGetDDOptions* GetDDOptions = nullptr;
TTeamScoreCard* TeamScoreCard = nullptr;
TTotScoreTableForm* TotScoreTableForm = nullptr;
TAuctions* Auctions = nullptr;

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
  ScoreBoard = NewScoreBoard(*Vortanix);
  Auctions = new TAuctions;
  // The filter report is built on the auctions window, so that one is created before it and
  // deleted after it.
  FilterReport = new TFilterReport(*Auctions);
  CommentForm = new TCommentForm;
  GetDDOptions = new TGetDDOptions;
  PlayerTableForm = NewPlayerTableForm(*Vortanix);
  // The closed-room deals of a team match need their statistics as every other deal.
  SetTeamResultsRead([] { PlayerTableForm->exec(); });
  TeamScoreCard = new TTeamScoreCard;
  TotScoreTableForm = new TTotScoreTableForm;
}

namespace {
// Takes the pointer by reference so the global itself becomes null; a second call then deletes
// null, which does nothing.
template <typename T>
void Free(T*& window) {
  delete window;
  window = nullptr;
}
}  // namespace

void FreeLongLivedWindows() {
  Free(TotScoreTableForm);
  Free(TeamScoreCard);
  Free(PlayerTableForm);
  Free(GetDDOptions);
  Free(CommentForm);
  Free(FilterReport);
  Free(Auctions);
  Free(ScoreBoard);
  Free(Vortanix);
}

void ResetLongLivedWindows() { FreeLongLivedWindows(); }
// The constant exists for its initializer, which registers the reset during static initialization.
[[maybe_unused]] const bool longLivedWindowsJoined = JoinProgramReset(ResetLongLivedWindows);
