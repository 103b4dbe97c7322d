/*
 * Holds the name tables of score sheet columns and finds the codes for header texts. The two
 * lookups differ: ColumnCodeOf wants a whole name and gives one code per header, while
 * TSTColumnsOf looks for names within the fields and gives one field per code. The fixed player's
 * cell is shared state, cleared by ResetScoreSheetState.
 */
#include "core/score_columns.h"

#include "core/program_state.h"
#include "core/text_utils.h"

// Indexed by tCols, as are the two tables below; a new code needs an entry at the same place in
// all three.
const std::array<std::string, ColumnCodeCount> ColumnNames = {
    "Contract",       "Declarer",       "Result",         "Score_NS",
    "Score_EW",       "MP_NS",          "MP_EW",          "IMP_NS",
    "IMP_South",      "IMP_EW",         "Lead",           "Made",
    "Scores",         "Score",          "Matchpoints",    "MP_South",
    "MP_East",        "Names",          "Name",           "Names_NS",
    "Names_EW",       "PlayerID",       "PlayerID_North", "PlayerID_East",
    "PlayerID_South", "PlayerID_West",  "PairID_NS",      "PairID_EW",
    "Pairs",          "Pair",           "PairID",         "Section",
    "Rank",           "Table",          "NrBoards",       "Club",
    "Direction",      "TotalScoreMP",   "TotalScoreIMP",  "TotalPercentage",
    "Strata",         "Place",          "Pris",           "HandicapPercentage1",
    "HandicapPercentage2", "ScoreHandicap", "RankWithoutHcp", "TotalScoreMPWithoutHcp",
    "TotalPercentageWithoutHcp", "?END?"};

// For display only: "#" and "MP_NS" each stand for two codes, so a header does not lead back to
// its code.
const std::array<std::string, ColumnCodeCount> ColumnHeaders = {
    "Bid",    "Dec",      "Result", "NS",     "EW",       "MP_NS",    "MP_EW",  "IMP_NS",   "IMPs",
    "IMP_EW", "Lead",     "Made",   "Scores", "Score",    "MP",       "MP_NS",  "MP_EW",    "Names",
    "Name",   "Names_NS", "Names_EW", "#",    "N#",       "E#",       "#S",     "W#",       "NS #",
    "EW #",   "Pairs",    "Pair",   "#",      "Sct",      "Rnk",      "Tbl",    "Bds",      "Club",
    "Dir",    "Tot_MP",   "Tot_IMP", "Tot_%", "Strata",   "Place",    "Pris",   "Hcp-1",    "Hcp-2",
    "Hcp-Pair", "Rank no Hcp", "MP no Hcp", "% no Hcp", "?End?"};

const std::array<bool, ColumnCodeCount> ColumnKept = {
    true,  true,  true,  true,  true,  true,  true,  true,  true,  true,   // Contract .. IMP_EW
    true,  true,  true,  true,  true,  true,  true,  true,  true,  true,   // Lead .. Names_NS
    true,  false, true,  true,  true,  true,  true,  true,  true,  true,   // Names_EW .. Pair
    true,  true,  true,  false, true,  false, true,  true,  true,  true,   // PairID .. TotalPercentage
    true,  true,  true,  false, false, false, false, false, false, false};  // Strata .. ?END?

// In TTSTCode order, and in lower case because TSTColumnsOf compares them with lowered fields.
const std::array<std::string, TSTCodeCount> TSTColumnNames = {
    "pairid_ns", "pairid_ew",     "pairid",          "playerid", "rank",  "section",
    "table",     "direction",     "totalscoremp",    "totalscoreimp", "totalpercentage", "nrboards",
    "club",      "name",          "name1",           "name2",    "names_ns", "names_ew"};

int32_t FixedPlayerScoreRow = -1;
int32_t FixedPlayerScoreCol = -1;

void ResetScoreSheetState() {
  FixedPlayerScoreRow = -1;
  FixedPlayerScoreCol = -1;
}
[[maybe_unused]] const bool scoreSheetStateJoined = JoinProgramReset(ResetScoreSheetState);

// For example, "+Rank\2R" is cut to "+Rank", then to "Rank", and gives tcRank. A header without a
// backslash is taken whole.
tCols ColumnCodeOf(std::string_view header) {
  std::string_view name = header.substr(0, header.find('\\'));
  if (!name.empty() && (name[0] == '+' || name[0] == '-')) name.remove_prefix(1);
  // The end marker's own name is left out of the search.
  for (int code = 0; code < tcEnd; ++code)
    if (SameTextAscii(name, ColumnNames[code])) return tCols(code);
  return tcEnd;
}

// One field can serve several codes. With Names_NS as field 1 and Names_EW as field 2, ttNameNS is
// 1 and ttNameEW is 2, but ttName is 2 as well, since both contain "name". A found ttName or
// ttPairID thus does not prove a column of just that name.
std::array<int, TSTCodeCount> TSTColumnsOf(const std::vector<std::string>& headerFields) {
  std::array<int, TSTCodeCount> columns;
  // Field 0 is a real column, so absence needs -1.
  columns.fill(-1);
  for (size_t field = 0; field < headerFields.size(); ++field) {
    const std::string lower = LowerAscii(headerFields[field]);
    for (int code = 0; code < TSTCodeCount; ++code)
      if (lower.find(TSTColumnNames[code]) != std::string::npos) columns[code] = int(field);
  }
  return columns;
}
