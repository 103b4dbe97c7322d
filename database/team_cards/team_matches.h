#pragma once
// The team matches of the open file: the same boards played in an open and a closed room.
#include <string>
#include <vector>

class TBDB;

// The line that names a match: Date + "   -   " + Event.
std::string TeamMatchLine(const std::string& date, const std::string& event);
// The line split back at its first separator; false when it has none.
bool SplitTeamMatchLine(const std::string& line, std::string& date, std::string& event);

// The file's match lines, newest date first (then by event), at most MaxTeamMatches.
extern std::vector<std::string> TeamMatchList;
constexpr int MaxTeamMatches = 50;

// TeamMatchList from the file's IMP deals that carry a team name or link or sit in the closed room.
void ListTeamMatches(TBDB& file);
