/*
 * Defines the window globals: the main window is a plain pointer, null until assigned, while each
 * of the others sits in a TLongLived holder.
 */
#include "mainwindow/window/long_lived_windows.h"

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

