#pragma once
// A small collection as the score board reads it: Game rows from the tags given, and every deal's
// Player row with the statistics given.
#include <map>
#include <string>
#include <vector>

#include "database/bridge_file.h"
#include "listed_collection.h"

using BoardTags = std::map<std::string, std::string>;
struct BoardDeal {
  BoardTags game;    // tags of the Game row (and Data values such as Link)
  BoardTags player;  // Player columns
};

// Deals 1..n; a deal without a Scoring tag is an IMP deal, without seats played by Ann, Bob, Cy, Di,
// and without an FP the fixed player's at South.
inline void WriteBoardDeals(TBridgeINI& file, const std::vector<BoardDeal>& deals) {
  TFillRecord rec;
  for (size_t i = 0; i < deals.size(); ++i) {
    BoardTags game = {{"Board", std::to_string(i + 1)}, {"Date", "2024.01.01"}, {"Scoring", "IMP"}, {"OptimumResult", "4S N ="},
                      {"North", "Ann"}, {"East", "Cy"}, {"South", "Bob"}, {"West", "Di"}};
    for (const auto& [key, value] : deals[i].game) game[key] = value;
    for (const auto& [key, value] : game) file.SetTag(std::to_string(i + 1), key, value, rec);
  }
  file.FlushGameRow(std::to_string(deals.size()), rec, true);
  file.Connection.Commit();
  AddPlayerRows(file, South + 1);
  for (size_t i = 0; i < deals.size(); ++i) {
    BoardTags player = {{"FPResult", "4S S ="}, {"FPIMPs", "0.00"}, {"FPVsPar", "0"}, {"PNorth", "Ann"},
                        {"PEast", "Cy"}, {"PSouth", "Bob"}, {"PWest", "Di"}};
    for (const auto& [key, value] : deals[i].player) player[key] = value;
    for (const auto& [column, value] : player)
      file.Connection.Exec("UPDATE Player SET " + column + " = ? WHERE IDNo = ?", {value, (long long)(i + 1)});
  }
  file.Connection.Commit();
  ListEveryDeal(file);
}
