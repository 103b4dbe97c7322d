#pragma once
// The windows made once at start-up and shown many times, with the globals that hold them.
#include <QDialog>
#include <string>
#include <vector>

#include "mainwindow/comment_form.h"
#include "reports/auctions.h"
#include "reports/filter_report.h"
#include "reports/player_table_form.h"
#include "reports/score_board.h"
#include "reports/team_score_card.h"
#include "reports/tot_score_table_form.h"

class TVortanix;
class TGetDDOptions;

extern TVortanix* Vortanix;
extern TScoreBoard* ScoreBoard;
extern TFilterReport* FilterReport;
extern TCommentForm* CommentForm;
extern TGetDDOptions* GetDDOptions;
extern TTeamScoreCard* TeamScoreCard;
extern TTotScoreTableForm* TotScoreTableForm;
extern TAuctions* Auctions;

// The score board, its jump dialog the main window's.
TScoreBoard* NewScoreBoard(TVortanix& window);
// The player-table window, its pass run with the main window's refresh and solve worker.
TPlayerTableForm* NewPlayerTableForm(TVortanix& window);
// Makes the nine windows in their order, the main window first (its creation reads the settings
// and binds the solver library).
void CreateLongLivedWindows(const std::vector<std::string>& parameters);
// Frees them, the main window last (its destruction writes the settings).
void FreeLongLivedWindows();
void ResetLongLivedWindows();
