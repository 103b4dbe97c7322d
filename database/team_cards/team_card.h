#pragma once
// One team match as its score card shows it: a row per board with each room's contract and score,
// the IMPs won by either team, a carry-over row when the match has one, and the totals row. Team 1
// sits North-South in the open room and East-West in the closed room. The par views compare one
// room with the par result, which takes the place of the other room.
#include <array>
#include <string>
#include <vector>

#include "core/import_report.h"
#include "core/seats.h"

class TBridgeINI;
class TFileDialog;

// The card's columns; the closed room repeats the open room's four at 5 to 8.
enum TTeamCardCol {
  tcBoard = 0,
  tcOpenNSContract = 1,  // the contract when North or South declared
  tcOpenNSScore = 2,
  tcOpenEWContract = 3,
  tcOpenEWScore = 4,
  tcClosedNSContract = 5,
  tcClosedNSScore = 6,
  tcClosedEWContract = 7,
  tcClosedEWScore = 8,
  tcImps1 = 9,  // won by team 1
  tcImps2 = 10,
  tcOpenID = 11,  // the deal of each room, not shown
  tcClosedID = 12,
  tcPar = 13,
  TeamCardCols = 14
};
using TTeamCardRow = std::array<std::string, TeamCardCols>;
// A room's players as its name grid holds them, [column][row]: North and South, East and West.
using TRoomNames = std::array<std::array<std::string, 2>, 2>;

// The part of a name cell after its seat letter and marker; empty for a cell without a name.
std::string NameOfCell(const std::string& cell);

class TTeamCard {
 public:
  // Empties the card; the name grids keep their names but count as not filled.
  void Clear();
  // The actual results of the match of MatchText from the file's Game rows, after the team-results
  // import has run. An import that fails leaves the card empty and says why in report: false then.
  bool Fill(TBridgeINI& file, TImportReport& report);
  // The room compared with the par result; parCaption names the par in the other room's names.
  // Filled first, as Fill.
  void ShowPar(TBridgeINI& file, TRoom compared, const std::string& parCaption, TImportReport& report);
  // Each board's IMPs from both rooms' scores, and the totals row.
  void GetTotals();

  bool HasCarryOver() const { return !Rows.empty() && Rows[0][tcBoard] == "***"; }
  // The match has a score: a board with IMPs, or a carry-over.
  bool HasTotals() const { return ImpBoards > 0 || HasCarryOver(); }
  // The name grid's cell [col][row] of a room holds the fixed player.
  bool IsFixedPlayerCell(TRoom room, int col, int row) const;
  // The ID of the deal that a cell of a board's room opens; empty for any other cell.
  std::string DealAt(int col, int row) const;
  // The match's rows as CSV lines, the header first; date and event those of the match.
  std::vector<std::string> CsvLines(const std::string& date, const std::string& event) const;

  std::string MatchText;           // the match line of the match on the card
  std::vector<TTeamCardRow> Rows;  // boards (after the carry-over row), then the totals row
  std::array<TRoomNames, 2> Names;
  // The fixed player's seat in each room's names (FindFixedSeat; for the declarer, that room's
  // declarer of the board shown); -1 where he does not sit.
  std::array<int, 2> FixedSeats{-1, -1};
  std::string Title, Team1, Team2;  // the match and each team's name with its total
  double TotalIMPs1 = 0, TotalIMPs2 = 0;
  int ImpBoards = 0;  // the boards with a score of each room, which the totals count
  int CurrentRow = -1;  // the row of the deal shown when the card was filled; -1 none

 private:
  // The Game rows of the match in board order.
  void ReadMatchRows(TBridgeINI& file);
  void FillNames(TRoom room, const std::array<std::string, 4>& players);
  // A team's panel: its name, and its total when the match has one.
  std::string TeamCaption(const std::string& name, double total) const;
  std::vector<std::string> matchIds_;
  // Where each of matchIds_ stands on the card: its row (-1 a deal left out) and room.
  struct TPlace {
    int Row = -1;
    TRoom Room = rm_open;
  };
  std::vector<TPlace> places_;
};

// The name proposed for the card's CSV file, without folder: date and event, without the characters
// a file name cannot hold or should not begin with.
std::string TeamCardCsvName(const std::string& date, const std::string& event);
// Asks for the file in InitDir (again after a No to replacing one) and writes the card's lines; the
// result is reported. Nothing is written when the dialog is cancelled.
void ExportTeamCard(const TTeamCard& card, const std::string& date, const std::string& event, TFileDialog& dialog);
