#pragma once
// The columns of score sheets: a board's traveller and an event's total score table, as PBN
// tables and imported results pages name them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Score-sheet column codes.
enum tCols : int32_t {
  tcContract,
  tcDec,
  tcResult,
  tcScore_NS,
  tcScore_EW,
  tcMP_NS,
  tcMP_EW,
  tcIMP_NS,
  tcIMP_S,
  tcIMP_EW,
  tcLead,
  tcMade,
  tcScores,
  tcScore,
  tcMP,
  tcMP_S,
  tcMP_E,
  tcNames,
  tcName,
  tcNames_NS,
  tcNames_EW,
  tcPlayerID,
  tcPlayerID_N,
  tcPlayerID_E,
  tcPlayerID_S,
  tcPlayerID_W,
  tcPairID_NS,
  tcPairID_EW,
  tcPairs,
  tcPair,
  tcPairID,
  tcSect,
  tcRank,
  tcTable,
  tcBoards,
  tcClub,
  trDir,
  tcTotMP,
  tcTotIMP,
  tcTotPct,
  tcStrata,
  tcPlace,
  tcPris,
  tcHCP1,
  tcHCP2,
  tcScoreHCP,
  tcRankNoHCP,
  tcMPScoreNoHCP,
  tcPctNoHCP,
  tcEnd
};
constexpr int ColumnCodeCount = tcEnd + 1;

// Each code's name as a sheet writes it, and the short header the grids show.
extern const std::array<std::string, ColumnCodeCount> ColumnNames;
extern const std::array<std::string, ColumnCodeCount> ColumnHeaders;
// The columns a traveller row keeps for display.
extern const std::array<bool, ColumnCodeCount> ColumnKept;

// The code of a sheet's column header: its name before any backslash (the width and alignment of a
// PBN table), without the leading "+" or "-" of a sort order, ignoring case; tcEnd for no known name.
tCols ColumnCodeOf(std::string_view header);

// Total-score-table column codes.
enum TTSTCode : int32_t {
  ttPairIDNS,
  ttPairIDEW,
  ttPairID,
  ttPlayerID,
  ttRank,
  ttSection,
  ttTable,
  ttDirection,
  ttTotMP,
  ttTotIMP,
  ttTotPct,
  ttBoards,
  ttClub,
  ttName,
  ttName1,
  ttName2,
  ttNameNS,
  ttNameEW
};
constexpr int TSTCodeCount = ttNameEW + 1;

extern const std::array<std::string, TSTCodeCount> TSTColumnNames;

// The header field of each code, -1 for none: a field belongs to a code when its lower-case form
// contains the code's name, and of several such fields the last one counts.
std::array<int, TSTCodeCount> TSTColumnsOf(const std::vector<std::string>& headerFields);

// The object attached to a name-list entry: a player's number of boards, or a kept column's code.
struct ObjWrapper {
  int32_t Number = 0;
  int32_t Code = tcEnd;
  bool operator==(const ObjWrapper&) const = default;
};

// A list entry ("name=value" or a header) with the object attached to it, if any.
struct TListEntry {
  std::string Text;
  std::optional<ObjWrapper> Object;
  bool operator==(const TListEntry&) const = default;
};
inline std::string_view EntryTextOf(const TListEntry& entry) { return entry.Text; }

// The traveller last read: its line that holds the fixed player (-1 none), and the kept column
// where the match was found. The main window colours that cell.
extern int32_t FixedPlayerScoreRow;
extern int32_t FixedPlayerScoreCol;
// Back to no traveller read (tests).
void ResetScoreSheetState();
