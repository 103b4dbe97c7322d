#pragma once
// The windows made once at start-up and shown many times, with the globals that hold them.
#include <QDialog>
#include <string>
#include <vector>

#include "display/long_lived.h"
#include "mainwindow/dialogs/comment_form.h"
#include "reports/auctions.h"
#include "reports/filter_report.h"
#include "reports/player_table_form.h"
#include "reports/score_board.h"
#include "reports/team_score_card.h"
#include "reports/tot_score_table_form.h"

class TVortanix;
class TGetDDOptions;

// The main window is made at start, the others at their first use.
extern TVortanix* Vortanix;
extern TLongLived<TScoreBoard> ScoreBoard;
extern TLongLived<TFilterReport> FilterReport;
extern TLongLived<TCommentForm> CommentForm;
extern TLongLived<TGetDDOptions> GetDDOptions;
extern TLongLived<TTeamScoreCard> TeamScoreCard;
extern TLongLived<TTotScoreTableForm> TotScoreTableForm;
extern TLongLived<TAuctions> Auctions;

// The score board, its jump dialog the main window's.
TScoreBoard* NewScoreBoard(TVortanix& window);
// The player-table window, its pass run with the main window's refresh and solve worker.
TPlayerTableForm* NewPlayerTableForm(TVortanix& window);
// Makes the main window (its creation reads the settings and checks the solver library) and has
// the eight others made at their first use.
void CreateLongLivedWindows(const std::vector<std::string>& parameters);
// Frees those made, the main window last (its destruction writes the settings).
void FreeLongLivedWindows();
void ResetLongLivedWindows();
