/*
 * Builds the card of a team match, a row for each board with the open and closed room side by
 * side, and exports it as CSV. Fill imports the results, loads the match's deals one after another
 * into the file's shared record, puts each into its row and room, and has GetTotals work out the
 * IMPs. ShowPar starts from a complete Fill, then replaces one room by the par of the other room's
 * deals and totals again. DealAt and CsvLines only read the finished rows, of which the last is
 * the totals and the first may be a carry-over.
 */
#include "database/team_cards/team_card.h"

#include <cstdlib>
#include <exception>

#include "core/calls.h"
#include "core/comma_text.h"
#include "core/deal_record.h"
#include "core/file_dialog.h"
#include "core/file_names.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/program_values.h"
#include "core/scoring.h"
#include "core/text_file_writer.h"
#include "core/text_utils.h"
#include "database/bridge_file.h"
#include "database/team_cards/team_matches.h"
#include "database/team_results/team_import.h"

namespace {

// FillNames writes this between seat letter and name, and NameOfCell searches for the same text,
// so both depend on it. A cell with a bare colon, as ShowPar writes for North and East, yields no
// name.
const std::string NameMarker = ":    ";

// An empty cell, "?" or "-" counts as 0, so GetTotals can add a side's cells without asking which
// is filled.
int CellNumber(const std::string& cell) { return int(StrToIntDef(cell, 0)); }

// A cell that holds nothing to write: empty or a single blank (as the totals row has).
bool EmptyCell(const std::string& cell) { return cell.empty() || cell == " "; }

std::string WithoutMarks(const std::string& cell) { return ReplaceAll(cell, "!", ""); }

// The fixed player's seat in the deal, -1 where he does not sit.
int FixedSeatOf(const TFillRecord& rec) {
  THand seat;
  return FindFixedSeat(rec.PlayerNames, seat, rec.DeclarerOrSouth()) ? int(seat) : -1;
}

// The first column of a room's four.
int RoomColumn(int room) { return 1 + 4 * room; }

// The room's table of the board has a score: a contract's or a pass's, known.
bool HasRoomScore(const TTeamCardRow& cells, int room) {
  // A room's columns are North-South contract and score, then East-West contract and score. Fill
  // writes "?" only into the North-South score, so the East-West one need only be tested for being
  // empty.
  const std::string &ns = cells[size_t(RoomColumn(room) + 1)], &ew = cells[size_t(RoomColumn(room) + 3)];
  return (!ns.empty() && ns != "?") || !ew.empty();
}

}  // namespace

std::string NameOfCell(const std::string& cell) {
  const size_t at = cell.find(NameMarker);
  return at == std::string::npos ? std::string() : cell.substr(at + NameMarker.size());
}

void TTeamCard::Clear() {
  Rows.clear();
  for (TRoomNames& names : Names) names[1][0].clear();  // an empty East cell: not filled yet
  // -1 equals no seat, so IsFixedPlayerCell finds no cell to mark.
  FixedSeats = {-1, -1};
  TotalIMPs1 = TotalIMPs2 = 0;
  ImpBoards = 0;
  CurrentRow = -1;
}

void TTeamCard::FillNames(TRoom room, const std::array<std::string, 4>& players) {
  auto cell = [&](int seat) { return SeatLetters[seat] + NameMarker + ShortenName(players[seat]); };
  // The first index is the side, the second the player within it. The Seats table in
  // IsFixedPlayerCell and the name order in CsvLines follow the same layout and must change with
  // it.
  Names[room] = {{{cell(North), cell(South)}, {cell(East), cell(West)}}};
}

void TTeamCard::ReadMatchRows(TBridgeINI& file) {
  matchIds_.clear();
  // The cast sorts board 10 after 9 and not after 1. Within a board the ID decides, and Fill takes
  // the first of two tables without room names as the open room.
  file.AuxQuery.Open("SELECT ID FROM Game WHERE Event = ? AND Date = ? ORDER BY CAST(Board AS INTEGER), ID",
                     {MatchEvent, MatchDate});
  for (file.AuxQuery.First(); !file.AuxQuery.Eof(); file.AuxQuery.Next()) matchIds_.push_back(file.AuxQuery.Field("ID"));
}

bool TTeamCard::IsFixedPlayerCell(TRoom room, int col, int row) const {
  static constexpr int Seats[2][2] = {{North, South}, {East, West}};
  return col >= 0 && col < 2 && row >= 0 && row < 2 && FixedSeats[room] == Seats[col][row];
}

bool TTeamCard::Fill(TBridgeINI& file, TImportReport& report) {
  TFillRecord& rec = file.DealRec;
  Clear();
  Title = IsUnknownValue(rec.Date) ? rec.Event : MatchText;
  if (!SplitTeamMatchLine(MatchText, MatchDate, MatchEvent)) {
    MatchDate.clear();
    MatchEvent = MatchText;
  }
  // The import runs before ReadMatchRows, so that the query sees whatever it put into the file. On
  // failure the card stays as Clear left it, without rows.
  if (const int code = ImportTeamResults(report); code != 0) {
    if (code == 2) report.Note(Msg("stc_notdownloaded", "Web file not downloaded."));
    else if (report.TryLater)
      report.Note(Msg("stc_importfailed",
                      "The closed room results of this match could not be fetched.\r\nPlease try again later."));
    else
      report.Note(Msg("stc_notfetched", "The closed room results of this match could not be fetched."));
    return false;
  }
  ReadMatchRows(file);
  // Room for the worst case: a row for each deal, the carry-over and the totals. The surplus is
  // cut off once the rows are known.
  Rows.assign(matchIds_.size() + 2, TTeamCardRow{});
  int row = -1;
  if (!matchIds_.empty()) {
    file.LoadDeal(matchIds_[0], rec, false);
    file.LoadTeamNames();
    const std::vector<std::string> carry = SplitCommaText(rec.DataValue("CarryOver"));
    // Only a pair of values makes a carry-over row. It takes row 0, so the first board then goes
    // to row 1.
    if (carry.size() == 2) {
      row = 0;
      Rows[0][tcBoard] = "***";
      Rows[0][tcOpenNSContract] = Msg("stc_carryover", "Carry Over");
      Rows[0][tcImps1] = carry[0];
      Rows[0][tcImps2] = carry[1];
      Rows[0][tcOpenID] = Rows[0][tcClosedID] = matchIds_[0];
      Rows[0][tcPar] = "***";
    }
  }
  std::string board;
  int tablesInRow = 0;
  places_.assign(matchIds_.size(), TPlace{});
  for (size_t i = 0; i < matchIds_.size(); ++i) {
    const std::string& id = matchIds_[i];
    file.LoadDeal(id, rec, false);
    // An incomplete deal has no room, contract or score of its own to show.
    if (!rec.Valid) continue;
    // A file that names no rooms gives a board's two tables one after the other, the open room
    // first; the same board number once more is the next pair of rooms.
    const bool roomNamed = rec.Room == "Open" || rec.Room == "Closed";
    // Four tables of board 5 without room names give two rows: the third finds tablesInRow at 2
    // and starts the second.
    if (i == 0 || rec.Board != board || (!roomNamed && tablesInRow == 2)) {
      ++row;
      tablesInRow = 0;
    }
    board = rec.Board;
    TTeamCardRow& cells = Rows[row];
    const TRoom room = roomNamed ? (rec.RoomCode == rm_open ? rm_open : rm_closed)
                                 : (tablesInRow == 0 ? rm_open : rm_closed);
    ++tablesInRow;
    // ShowPar uses this place later instead of working out row and room again.
    places_[i] = {row, room};
    // One less than RoomColumn(room), so k + 1 to k + 4 are the room's four columns.
    const int k = 4 * room;
    cells[room == rm_open ? tcOpenID : tcClosedID] = id;
    // The names come from the room's first valid deal; players who change later in the match do
    // not alter them.
    if (Names[room][1][0].empty()) {
      FillNames(room, rec.PlayerNames);
      FixedSeats[room] = FixedSeatOf(rec);
    }
    cells[tcBoard] = rec.Board;
    if (id == file.CurrentID) CurrentRow = row;
    cells[IsNorthSouth(rec.DeclarerSeat) ? k + 1 : k + 3] = BidToMarkup(rec.ContractText);
    if (ContractLevel(rec.ContractCode) > 0 && !rec.HasScore()) {
      cells[k + 2] = "?";  // a score not known, which gives the board no IMPs
    } else if (!IsUnknownValue(rec.Declarer) || rec.Contract == "Pass") {
      // The score is North-South's: 420 goes into their column, while -50 stands as 50 in the
      // East-West column.
      const int32_t score = rec.ScoreValue;
      if (score >= 1) cells[k + 2] = IntToStr(score);
      else cells[k + 4] = IntToStr(-score);  // a zero shows in the East-West column
    }
    cells[tcPar] = rec.ParText;
  }
  // Rows 0 to row and one for the totals. 48 deals on 24 boards with a carry-over start with 50
  // rows; row ends at 24 and 26 remain.
  Rows.resize(size_t(row + 2));
  // "Declarer" stands for each room's declarer of the board shown
  if (CurrentRow >= 0)
    for (const TRoom room : {rm_open, rm_closed})
      if (const std::string& id = Rows[size_t(CurrentRow)][room == rm_open ? tcOpenID : tcClosedID]; !id.empty()) {
        // This overwrites the shared record, so it waits until all rows are filled.
        file.LoadDeal(id, rec, false);
        FixedSeats[room] = FixedSeatOf(rec);
      }
  // The captions below show the totals, so these must be worked out first.
  GetTotals();
  Team2 = TeamCaption(rec.TeamNames[1], TotalIMPs2);
  Team1 = TeamCaption(rec.TeamNames[0], TotalIMPs1);
  return true;
}

// Starts again from zero on each call, as ShowPar calls it a second time after Fill has done so.
void TTeamCard::GetTotals() {
  TotalIMPs1 = TotalIMPs2 = 0;
  ImpBoards = 0;
  if (Rows.empty()) return;
  for (size_t r = 0; r + 1 < Rows.size(); ++r) {
    TTeamCardRow& cells = Rows[r];
    // The carry-over opens the totals but is not counted in ImpBoards.
    if (r == 0 && HasCarryOver()) {
      TotalIMPs1 = CellNumber(cells[tcImps1]);
      TotalIMPs2 = CellNumber(cells[tcImps2]);
      continue;
    }
    // A board has IMPs only from a score of each room: one played in one room only, one of a
    // score not known, a par view's board without its par, has none and is no push.
    cells[tcImps1] = cells[tcImps2] = "";
    if (!HasRoomScore(cells, rm_open) || !HasRoomScore(cells, rm_closed)) continue;
    ++ImpBoards;
    // Team 1 sits North-South in the open room and East-West in the closed room. With North-South
    // scoring 420 in the open room and 170 in the closed, the difference is 250, and team 1 gains
    // 6 IMPs.
    const int team1 = CellNumber(cells[tcOpenNSScore]) + CellNumber(cells[tcClosedEWScore]);
    const int team2 = CellNumber(cells[tcOpenEWScore]) + CellNumber(cells[tcClosedNSScore]);
    const int imps = ImpsOf(team1 - team2);
    // The dash tells a push from a board without IMPs, whose cells stay empty.
    if (imps == 0) {
      cells[tcImps1] = cells[tcImps2] = "-";
    } else if (imps > 0) {
      cells[tcImps1] = IntToStr(imps);
      TotalIMPs1 += imps;
    } else {
      cells[tcImps2] = IntToStr(-imps);
      TotalIMPs2 += -imps;
    }
  }
  TTeamCardRow& totals = Rows.back();
  // Blanks, not empty texts, which is why EmptyCell accepts both. In a match without boards this
  // is the only row.
  totals.fill(" ");
  totals[tcBoard] = Msg("sb_totals", "Totals");
  // a match of no board with IMPs and no carry-over has no score, which is no 0 to 0
  if (HasTotals()) {
    totals[tcImps1] = FloatToStr(TotalIMPs1);
    totals[tcImps2] = FloatToStr(TotalIMPs2);
  }
}

std::string TTeamCard::TeamCaption(const std::string& name, double total) const {
  return HasTotals() ? name + "  " + FloatToStr(total) : name;
}

void TTeamCard::ShowPar(TBridgeINI& file, TRoom compared, const std::string& parCaption, TImportReport& report) {
  // The actual results are filled in anew each time, as an earlier par view has overwritten one
  // room of the card.
  if (!Fill(file, report)) return;
  const TRoom other = compared == rm_open ? rm_closed : rm_open;
  Names[other] = {{{SeatLetters[North] + ":", SeatLetters[South] + NameMarker + parCaption},
                   {SeatLetters[East] + ":", SeatLetters[West] + NameMarker + Msg("stc_results", "Results")}}};
  FixedSeats[other] = -1;
  const int first = RoomColumn(other);
  // The carry-over's IMPs are cleared too, so the totals against par begin at 0.
  for (TTeamCardRow& cells : Rows) {
    for (int col = first; col < first + 4; ++col) cells[col].clear();
    cells[tcImps1].clear();
    cells[tcImps2].clear();
  }
  TFillRecord& rec = file.DealRec;
  for (size_t i = 0; i < matchIds_.size(); ++i) {
    // each table in the row and room the actual results gave it
    if (places_[i].Row < 0 || places_[i].Room != compared) continue;
    file.LoadDeal(matchIds_[i], rec, false);
    TTeamCardRow& cells = Rows[size_t(places_[i].Row)];
    if (!rec.OptimumResult.empty()) {
      cells[IsNorthSouth(rec.ParDeclarer) ? first : first + 2] = BidToMarkup(rec.OptimumResult);
      const int32_t par = rec.ParScore;
      // The sign chooses the side, and a par of 0 goes to team 1's column: North-South in the open
      // room, East-West in the closed. The IMPs are the same either way.
      const bool northSouth = compared == rm_closed ? par >= 0 : par >= 1;
      cells[northSouth ? first + 1 : first + 3] = IntToStr(std::abs(par));
    }
    cells[tcPar] = rec.ParText;
  }
  GetTotals();
  const std::string vsPar = Msg("stc_vspar", "Vs. Par");
  auto total = [this](double imps) { return HasTotals() ? "  [" + FloatToStr(imps) + "]" : std::string(); };
  // The team named is the one sitting North-South in the compared room, and par takes the other
  // team's place. In the open room, 450 against a par of 420 gives team 1 1 IMP.
  Team1 = (compared == rm_closed ? vsPar : rec.TeamNames[0]) + total(TotalIMPs1);
  Team2 = (compared == rm_closed ? rec.TeamNames[1] : vsPar) + total(TotalIMPs2);
}

std::string TTeamCard::DealAt(int col, int row) const {
  // Neither the carry-over row nor the totals row stands for a deal, so both give an empty text.
  const bool boardRow = row >= (HasCarryOver() ? 1 : 0) && row + 1 < int(Rows.size());
  if (!boardRow || col < tcOpenNSContract || col > tcClosedEWScore) return "";
  return Rows[size_t(row)][col <= tcOpenEWScore ? tcOpenID : tcClosedID];
}

std::vector<std::string> TTeamCard::CsvLines(const std::string& date, const std::string& event) const {
  const std::string score = Msg("stc_ns", "N-S") + " " + Msg("stc_score", "Score");
  std::vector<std::string> header = {Msg("sb_deals", "Deals"), Msg("stc_date", "Date"), Msg("stc_match", "Match")};
  // Each room takes six columns: four players, result and score. The loop over the rows below must
  // add its fields in exactly this order.
  for (int room = rm_open; room <= rm_closed; ++room) {
    for (int seat : {North, South, East, West}) header.push_back(SeatNames[seat]);
    header.push_back(Msg("stc_result", "Result"));
    header.push_back(score);
  }
  header.push_back(Msg("stc_ns", "N-S") + " " + Msg("stc_imps", "IMPs"));
  header.push_back(Msg("stc_parresult", "Par Result"));
  std::vector<std::string> lines = {CommaText(header)};
  for (size_t r = 0; r + 1 < Rows.size(); ++r) {
    const TTeamCardRow& cells = Rows[r];
    std::vector<std::string> fields = {cells[tcBoard], date, event};
    for (int room = rm_open; room <= rm_closed; ++room) {
      const TRoomNames& names = Names[room];
      for (const std::string& name : {names[0][0], names[0][1], names[1][0], names[1][1]})
        fields.push_back(NameOfCell(name));
      const int k = RoomColumn(room);
      // The contract stands in the declaring side's column, so the other one is tried when the
      // first is empty.
      fields.push_back(WithoutMarks(EmptyCell(cells[k]) ? cells[k + 2] : cells[k]));
      fields.push_back(EmptyCell(cells[k + 1]) ? "-" + cells[k + 3] : cells[k + 1]);
    }
    // One signed column replaces the card's two: 6 IMPs for team 2 are written as -6.
    const std::string &imps1 = cells[tcImps1], &imps2 = cells[tcImps2];
    // a push is 0; a board of no IMPs has none
    fields.push_back(imps1 == "-" ? "0" : !EmptyCell(imps1) ? imps1 : !EmptyCell(imps2) ? "-" + imps2 : "");
    fields.push_back(WithoutMarks(cells[tcPar]));
    lines.push_back(CommaText(fields));
  }
  return lines;
}

std::string TeamCardCsvName(const std::string& date, const std::string& event) {
  std::string name = date + "  -  " + event;
  std::erase_if(name, [](char c) { return c == '%' || c == '$'; });
  return ProposedFileName("", name, ".csv");
}

void ExportTeamCard(const TTeamCard& card, const std::string& date, const std::string& event, TFileDialog& dialog) {
  const std::vector<std::string> lines = card.CsvLines(date, event);
  dialog.InitialDir = InitDir;
  dialog.FileName = InitDir + "/" + TeamCardCsvName(date, event);
  dialog.DefaultExt = "csv";
  dialog.Filter = "CSV File|*.csv";
  // Answering no to the overwrite question opens the dialog again; cancelling the dialog ends the
  // export with nothing written.
  do {
    if (!dialog.Execute()) return;
  } while (FileExists(dialog.FileName) &&
           !AskYesNo(Msg("stc_overwrite", "Overwrite this file") + " " + dialog.FileName));
  try {
    WriteTextFile(dialog.FileName, lines);
  } catch (const std::exception& e) {
    ShowMessage(CsvWriteErrorText(e));
    return;
  }
  // The message is made from the PBN one, so a translation has to contain "PBN" for the
  // replacement to work.
  ShowMessage(ReplaceAll(Msg("sb_pbn", "PBN file written"), "PBN", "CSV") + ":\r\n\r\n" + dialog.FileName);
}
