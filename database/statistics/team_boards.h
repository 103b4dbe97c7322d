#pragma once
// The boards of team matches scored against their twin table.
#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/seats.h"

class TBridgeINI;

// The tables of every deal whose cards are known, by its deal text, a deal's tables in the order of
// their IDs; the rows are stepped through once, each table's players handed to players on the way.
using TDealTables = std::unordered_map<std::string, std::vector<long long>>;
TDealTables TablesOfDeals(TBridgeINI& file,
                          const std::function<void(long long table, const tPlayerNames& names)>& players = nullptr);

// The twin of the table at `at` among the tables of its deal in the order of their IDs (at least
// two): with two, the other one; with more, the neighbour of the nearer ID, the one before on a tie.
size_t TwinIndex(const std::vector<long long>& tables, size_t at);
// The same for table id among such tables; empty when it is not one of them or has no other.
std::string FindTwinTable(const std::string& id, const std::vector<std::string>& tables);

// Every deal not scored by match points whose twin and IMPs are not known yet: Inc := its twin's ID
// ("x" when it was played at one table), ScoreIMP := the North-South IMPs of its score against the
// twin's, and Scoring "IMP", marked as assumed, where it was "?". Each table is scored as its record scores it: the
// file's score, else its contract's and result's. A pair of which a table has neither keeps ScoreIMP
// "?". Commits.
void ScoreTeamBoards(TBridgeINI& file);
