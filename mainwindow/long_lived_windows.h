#pragma once
// The windows made once at start-up and shown many times, with the globals that hold them.
#include <QDialog>
#include <string>
#include <vector>

#include "mainwindow/comment_form.h"
#include "reports/auctions.h"
#include "reports/filter_report.h"
#include "reports/player_table_form.h"
#include "reports/team_score_card.h"

class TVortanix;
class TGetDDOptions;

// Stand-ins until their windows are built: an empty dialog named as the window.
class TPlaceholderWindow : public QDialog {
 public:
  explicit TPlaceholderWindow(const char* name) { setObjectName(name); }
};
class TScoreBoard : public TPlaceholderWindow {
 public:
  TScoreBoard() : TPlaceholderWindow("ScoreBoard") {}
};
class TTotScoreTableForm : public TPlaceholderWindow {
 public:
  TTotScoreTableForm() : TPlaceholderWindow("TotScoreTableForm") {}
};

extern TVortanix* Vortanix;
extern TScoreBoard* ScoreBoard;
extern TFilterReport* FilterReport;
extern TCommentForm* CommentForm;
extern TGetDDOptions* GetDDOptions;
extern TTeamScoreCard* TeamScoreCard;
extern TTotScoreTableForm* TotScoreTableForm;
extern TAuctions* Auctions;

// The player-table window, its pass run with the main window's refresh and solve worker.
TPlayerTableForm* NewPlayerTableForm(TVortanix& window);
// Makes the nine windows in their order, the main window first (its creation reads the settings
// and binds the solver library).
void CreateLongLivedWindows(const std::vector<std::string>& parameters);
// Frees them, the main window last (its destruction writes the settings).
void FreeLongLivedWindows();
void ResetLongLivedWindows();
