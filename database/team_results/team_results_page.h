#pragma once
// The reading of a team-results page (TeamPage) into closed-room deals of the match MatchEvent,
// MatchDate of the open bridge file.
#include "core/import_report.h"

class TBridgeINI;

// The deal record's ID is the match's first deal, which gets the team names. 0 when read; 2 when
// the page holds no hand-viewer link (which report says) or a team line names fewer than four
// players. Rows written before the reading stopped are kept.
int ReadTeamResultsPage(TBridgeINI& file, TImportReport& report);
