#pragma once
// The fetch of a team match's other room before its card is shown. The web import installs the
// real one; until then there is nothing to fetch.
#include <functional>
#include <string>

// The match the import fetches for, set by the team score card.
extern std::string MatchEvent, MatchDate;

// 0 done or nothing to do, 2 page fetched but not read, 4 page not fetched.
int ImportTeamResults();
// The importer ImportTeamResults runs; an empty function for none.
void SetTeamImport(std::function<int()> importer);
