#pragma once
// The windows made once at start-up and shown many times: the globals that hold them, which
// program_start.cpp makes and frees.
#include <QDialog>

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

