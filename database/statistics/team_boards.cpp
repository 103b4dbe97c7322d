#include "database/statistics/team_boards.h"

#include <cstdlib>
#include <optional>
#include <unordered_map>

#include "core/deal_record.h"
#include "core/numbers.h"
#include "core/scoring.h"
#include "database/bridge_file.h"

std::string FindTwinTable(const std::string& id, const std::vector<std::string>& tables) {
  if (tables.size() == 2) return tables[0] == id ? tables[1] : tables[0];
  const long long own = DealId(id);
  std::string twin;
  long long nearest = -1;
  for (const std::string& table : tables) {
    const long long distance = std::llabs(DealId(table) - own);
    if (distance == 0) continue;
    if (nearest < 0 || distance < nearest) {
      nearest = distance;
      twin = table;
    }
  }
  return twin;
}

void ScoreTeamBoards(TBridgeINI& file) {
  TRowSet rows = file.Connection.Select(
      "SELECT ID, Deal, Scoring FROM Game WHERE ScoreIMP = '?' AND Inc = '?' AND Scoring NOT LIKE 'M%' ORDER BY ID ASC");
  if (rows.Eof()) return;
  TFillRecord& rec = file.DealRec;
  // Each table's score as every view of it scores it: the file's, or its contract's and result's;
  // a table of neither gives its board no IMPs.
  TDealPassReader reader(file);
  TFillRecord table;
  std::unordered_map<std::string, std::optional<int>> scores;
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
  for (; !rows.Eof(); rows.Next()) {
    const std::string id = rows.Field("ID");
    rec.ID = id;
    rec.Deal = rows.Field("Deal");
    file.FindOtherTables();
    if (rec.SameDealIDs.size() < 2) {
      changes.push_back({"Inc", "x", id});
      continue;
    }
    const std::string twin = FindTwinTable(id, rec.SameDealIDs);
    changes.push_back({"Inc", twin, id});
    const std::optional<int> own = score(id), other = score(twin);
    if (own && other) changes.push_back({"ScoreIMP", IntToStr(ImpsOf(*own - *other)), id});
    if (rows.Field("Scoring") == "?") withoutScoring.push_back(id);
  }
  for (const TChange& change : changes)
    file.Connection.Exec("UPDATE Game SET " + change.Column + " = ? WHERE ID = ?", {change.Value, DealId(change.ID)});
  for (const std::string& id : withoutScoring) file.AssumeImpScoring(id);
  file.Connection.Commit();
}
