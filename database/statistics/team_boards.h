#pragma once
// The boards of team matches scored against their twin table.
#include <string>
#include <vector>

class TBridgeINI;

// The twin of table id among the tables of its deal: with two, the other one; with more, the one of
// the nearest ID, the first in the list on a tie.
std::string FindTwinTable(const std::string& id, const std::vector<std::string>& tables);

// Every deal not scored by match points whose twin and IMPs are not known yet: Inc := its twin's ID
// ("x" when it was played at one table), ScoreIMP := the North-South IMPs of its score against the
// twin's, and Scoring "IMP", marked as assumed, where it was "?". Each table is scored as its record scores it: the
// file's score, else its contract's and result's. A pair of which a table has neither keeps ScoreIMP
// "?". Commits.
void ScoreTeamBoards(TBridgeINI& file);
