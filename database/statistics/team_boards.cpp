/*
 * Pairs each table of a deal with another table that played the same cards and turns the
 * difference of their scores into IMPs. TablesOfDeals groups the table IDs by deal text in
 * ascending order, and TwinIndex picks the partner from such a list by the distance between IDs.
 * ScoreTeamBoards uses both, collects its changes in memory while it reads, and writes them when
 * every twin and score is settled.
 */
#include "database/statistics/team_boards.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "core/deal_record.h"
#include "core/numbers.h"
#include "core/scoring.h"
#include "database/bridge_file.h"

TDealTables TablesOfDeals(TBridgeINI& file, const std::function<void(long long, const tPlayerNames&)>& players) {
  TDealTables tables;
  // ORDER BY ID keeps each deal's list ascending, which TwinIndex and the binary search in
  // ScoreTeamBoards rely on. The four names stand in seat order, so that 2 + seat finds the
  // column.
  THeldSelect rows(file.Connection, "SELECT ID, Deal, North, East, South, West FROM Game WHERE ID > 0 ORDER BY ID");
  std::string id, deal;
  tPlayerNames names;
  for (bool row = rows.First(); row; row = rows.Next()) {
    rows.ReadInto(1, deal);
    // a deal whose cards are not known is no board that other tables played
    if (IsUnknownValue(deal)) continue;
    rows.ReadInto(0, id);
    tables[deal].push_back(DealId(id));
    if (!players) continue;
    for (int seat = North; seat <= West; ++seat) rows.ReadInto(2 + seat, names[size_t(seat)]);
    players(DealId(id), names);
  }
  return tables;
}

size_t TwinIndex(const std::vector<long long>& tables, size_t at) {
  // With IDs 3, 7, 9 the table 7 takes 9, as 2 is less than 4; 9 is last and takes 7. A list of
  // one would index before its start.
  const bool before = at + 1 == tables.size() || (at > 0 && tables[at] - tables[at - 1] <= tables[at + 1] - tables[at]);
  return before ? at - 1 : at + 1;
}

std::string FindTwinTable(const std::string& id, const std::vector<std::string>& tables) {
  std::vector<long long> numbers;
  numbers.reserve(tables.size());
  for (const std::string& table : tables) numbers.push_back(DealId(table));
  const auto own = std::find(numbers.begin(), numbers.end(), DealId(id));
  if (tables.size() < 2 || own == numbers.end()) return "";
  return tables[TwinIndex(numbers, size_t(own - numbers.begin()))];
}

void ScoreTeamBoards(TBridgeINI& file) {
  TRowSet rows = file.Connection.Select(
      "SELECT ID, Deal, Scoring FROM Game WHERE ScoreIMP = '?' AND Inc = '?' AND Scoring NOT LIKE 'M%' ORDER BY ID ASC");
  if (rows.Eof()) return;
  // Each table's score as every view of it scores it: the file's, or its contract's and result's;
  // a table of neither gives its board no IMPs.
  TDealPassReader reader(file);
  TFillRecord table;
  std::unordered_map<std::string, std::optional<int>> scores;
  // Remembers unknown scores too, so a table that is also another's twin is loaded once.
  auto score = [&](const std::string& id) {
    if (const auto known = scores.find(id); known != scores.end()) return known->second;
    reader.Load(DealId(id), table);
    return scores[id] = table.HasScore() ? std::optional<int>(table.ScoreValue) : std::nullopt;
  };
  struct TChange {
    std::string Column, Value, ID;
  };
  std::vector<TChange> changes;
  std::vector<std::string> withoutScoring;
  // Every deal's tables found once: a deal played at many tables costs each of them a look at its
  // neighbours only.
  const TDealTables tablesOfDeals = TablesOfDeals(file);
  for (; !rows.Eof(); rows.Next()) {
    const std::string id = rows.Field("ID");
    const auto deal = tablesOfDeals.find(rows.Field("Deal"));
    // A deal of unknown cards is not in the map and gets "x" as well.
    if (deal == tablesOfDeals.end() || deal->second.size() < 2) {
      changes.push_back({"Inc", "x", id});
      continue;
    }
    const std::vector<long long>& tables = deal->second;
    const size_t at = size_t(std::lower_bound(tables.begin(), tables.end(), DealId(id)) - tables.begin());
    const std::string twin = IntToStr(tables[TwinIndex(tables, at)]);
    // Written even when a score is missing, so the query above does not select this table again.
    changes.push_back({"Inc", twin, id});
    const std::optional<int> own = score(id), other = score(twin);
    // 420 here against -50 at the twin is a difference of 470, which is 10 IMPs.
    if (own && other) changes.push_back({"ScoreIMP", IntToStr(ImpsOf(*own - *other)), id});
    if (rows.Field("Scoring") == "?") withoutScoring.push_back(id);
  }
  for (const TChange& change : changes)
    file.Connection.Exec("UPDATE Game SET " + change.Column + " = ? WHERE ID = ?", {change.Value, DealId(change.ID)});
  for (const std::string& id : withoutScoring) file.AssumeImpScoring(id);
  file.Connection.Commit();
}
