#pragma once
// The tag keys of a deal and the stored text forms that travel with them.
#include <array>
#include <string>
#include <vector>

// Event .. DDLead are also the Game columns, in this order.
enum tPBNKey : int {
  tpHeading,
  tpID,
  tpEvent,
  tpSite,
  tpDate,
  tpBoard,
  tpWest,
  tpNorth,
  tpEast,
  tpSouth,
  tpDealer,
  tpVulnerable,
  tpDeal,
  tpScoring,
  tpDeclarer,
  tpContract,
  tpResult,
  tpAuction,
  tpPlay,
  tpRoom,
  tpScore,
  tpScoreIMP,
  tpScoreMP,
  tpScorePct,
  tpInc,
  tpOptResult,
  tpOptScore,
  tpOptTable,
  tpDDLead,
  tpData
};
constexpr int PBNKeyCount = 30;

// Tag name of each key; for tpEvent .. tpDDLead also the Game column name.
extern const std::vector<std::string> PBNKeyNames;

// One trick count of the stored double-dummy table: "0".."9", then "A" (10) .. "D" (13 and more).
char TrickCountChar(int n);
// The 20-character stored table: hands North..West, each club, diamond, heart, spade, no trump.
std::string DDTableToText(const std::array<std::array<int, 5>, 4>& table);
