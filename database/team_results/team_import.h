#pragma once
// The other room of a team match, read from the online bridge service's team-results page before
// the match's card is shown: one new closed-room deal per board of the page.
#include <functional>
#include <string>

#include "core/import_report.h"

// The match the import fetches for, set by the team score card.
extern std::string MatchEvent, MatchDate;
// The text of the results page last fetched.
extern std::string TeamPage;

// Fetches the page the match's first deal links ("TeamLink") once and writes its boards as
// closed-room deals of the open bridge file; what it met goes to report. 0 done or nothing to do,
// 2 page fetched but not read, 4 page not fetched (no results host set, a link off that host, or a
// fetch that failed). The fetch pumps ImportProgress() and ends on Esc.
int ImportTeamResults(TImportReport& report);
// Run after a page was read into deals, for the program to rebuild the file's statistics; none by
// default.
void SetTeamResultsRead(std::function<void()> hook);
