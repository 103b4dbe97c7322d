#include "database/bridge_file_queries.h"

#include <algorithm>
#include <filesystem>

#include "core/calls.h"
#include "core/comma_text.h"
#include "core/file_names.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/progress.h"
#include "core/range_error.h"
#include "core/text_utils.h"

namespace fs = std::filesystem;

const std::array<std::string, 2> RoomNames = {"Open", "Closed"};

TGameRowCopy::TGameRowCopy(const TBDB& source)
    : source_(source), row_(source.Connection, "SELECT * FROM Game WHERE ID = ?") {
  for (int key = tpID; key <= tpDDLead; ++key) columns_[size_t(key)] = row_.ColumnOf(PBNKeyNames[key]);
}

void TGameRowCopy::Copy(const std::string& id, TBDB& target, const std::string& newId) {
  if (!row_.First(DealId(id))) throw RangeError("no deal " + id + " in " + source_.FileName);
  for (int key = tpID; key <= tpDDLead; ++key) row_.ReadInto(columns_[size_t(key)], tags_.Tags[key]);
  row_.Reset();
  target.Dirty = true;
  target.FlushGameRow(newId, tags_, false);
  if (id == "0") return;  // the keys of ID 0 belong to the whole file
  source_.ReadDataValues(id, values_);
  target.WriteDataValues(newId, values_);
}

namespace {

// A cell of the auction grid that holds no call: empty, or the dashes of a missing call (the
// single byte of older files or the em dash).
bool IsEmptyCell(const std::string& s) {
  return s.empty() || s.find('\x97') != std::string::npos || s.find("\u2014") != std::string::npos;
}

// The grid shows calls in the words of the user's language; they are stored in the fixed English ones.
std::string CellToCall(std::string s) {
  if (s == "All Pass") return "AP";
  if (PassText != "Pass" && s.starts_with(PassText)) s = "Pass" + s.substr(PassText.size());
  s = ReplaceAll(std::move(s), "(", "=");
  return ReplaceAll(std::move(s), ")", "=");
}

// A call that may be stored: a pass or a bid, or a double or redouble (before a note reference),
// or "AP". A text that cannot be a call at all counts as illegal, never as an error.
bool IsStorableCall(const std::string& call) {
  std::string bare = ReplaceAll(call, "!", "");
  const std::string beforeNote = bare.substr(0, bare.find('='));
  if (beforeNote == "X" || beforeNote == "XX" || bare == "AP") return true;
  try {
    return IsBidText(call);
  } catch (const RangeError&) {
    return false;
  }
}

// A pass among the calls: "Pass", a pass with something after it, or "P" with a note reference.
bool IsPassEntry(const std::string& e) {
  if (e == "Pass") return true;
  if (e.size() <= 4) return false;
  return e.starts_with("Pass") || (e[4] == '=' && e.substr(0, e.find('=')) == "P");
}

}  // namespace

void TBridgeINI::TakeTables(TRowSet& rows) {
  DealRec.SameDealKey = DealRec.Deal;
  DealRec.SameDealIDs.clear();
  DealRec.TeamNames = {};  // the names of another deal's rooms
  for (; !rows.Eof(); rows.Next()) DealRec.SameDealIDs.push_back(rows.Field(0));
  if (DealRec.SameDealIDs.size() >= 2) AssignRooms();
}

void TBridgeINI::ReadDealAndTables() {
  TRowSet rows = Connection.Select(
      "SELECT ID, Deal FROM Game WHERE Deal = (SELECT Deal FROM Game WHERE ID = ?) ORDER BY ID ASC",
      {DealRec.ID.empty() ? 0 : DealId(DealRec.ID)});
  const std::string deal = rows.Eof() ? std::string() : rows.Field(1);
  DealRec.Deal = IsUnknownValue(deal) ? std::string() : deal;
  if (!DealRec.Deal.empty() && DealRec.Deal != DealRec.SameDealKey) TakeTables(rows);
  FindOtherTables();
}

void TBridgeINI::FindOtherTables() {
  if (DealRec.Deal != DealRec.SameDealKey) {
    // A deal whose cards are not known is no board that other tables played.
    if (IsUnknownValue(DealRec.Deal)) {
      DealRec.SameDealKey = DealRec.Deal;
      DealRec.SameDealIDs.clear();
      DealRec.TeamNames = {};
      if (!DealRec.ID.empty()) DealRec.SameDealIDs.push_back(DealRec.ID);
    } else {
      TRowSet rows = Connection.Select("SELECT ID FROM Game WHERE Deal = ? ORDER BY ID ASC", {DealRec.Deal});
      TakeTables(rows);
    }
  }
  const auto& ids = DealRec.SameDealIDs;
  const auto at = std::find(ids.begin(), ids.end(), DealRec.ID);
  DealRec.TableIndex = at == ids.end() ? -1 : int32_t(at - ids.begin());
  // A table without a stored room gets one for the deal on screen only: showing a deal never
  // writes to its file.
  if (ids.size() >= 2 && DealRec.TableIndex >= 0 && (DealRec.Room.empty() || DealRec.Room == "?")) {
    DealRec.RoomCode = DealRec.TableIndex == 0 ? rm_open : rm_closed;
    DealRec.Room = RoomNames[DealRec.RoomCode];
  }
}

void TBridgeINI::AssignRooms() {
  const auto& ids = DealRec.SameDealIDs;
  for (size_t i = 0; i < ids.size(); ++i) {
    const std::string& id = ids[i];
    if (!GetGameField(id, "Room", "").empty()) continue;
    const int room = i == 0 ? rm_open : rm_closed;
    DealRec.TeamNames[room] = GetGameField(id, "North", IntToStr((long long)i));
  }
}

bool TBridgeINI::LoadOtherTableResult() {
  // Without its own place among the two rows the deal has no "other" table.
  if (DealRec.SameDealIDs.size() != 2 || DealRec.TableIndex < 0 || DealRec.TableIndex > 1) return false;
  const std::string& id = DealRec.SameDealIDs[1 - DealRec.TableIndex];
  const TRowSet row = Connection.Select("SELECT Contract, Declarer, Result FROM Game WHERE ID = ?", {DealId(id)});
  // "?" is how an unknown value is stored
  auto field = [&row](int column) { return row.Eof() || row.Field(column) == "?" ? std::string() : row.Field(column); };
  DealRec.OtherContract = ContractOfText(field(0));
  DealRec.OtherDeclarer = StrToSeat(field(1));
  DealRec.OtherTricks = int32_t(StrToIntDef(field(2), 0));
  return true;
}

void TBridgeINI::LoadTeamNames() {
  // From the deal's loaded Data values; "?" is how an empty value is stored: no team name.
  auto teamName = [this](const char* key) {
    std::string name = DealRec.DataValue(key);
    return name == "?" ? std::string() : name;
  };
  DealRec.TeamNSName = teamName("TeamNS");
  if (DealRec.TeamNSName.empty() && !DealRec.TeamNames[0].empty()) return;  // the rooms' North players stay
  DealRec.TeamEWName = teamName("TeamEW");
  const THand fixed = DealRec.FixedPlayerSeat();
  const bool eastWest = fixed == East || fixed == West;
  DealRec.TeamNames[0] = eastWest ? DealRec.TeamEWName : DealRec.TeamNSName;
  DealRec.TeamNames[1] = eastWest ? DealRec.TeamNSName : DealRec.TeamEWName;
}

void TBridgeINI::LoadScoreTables(TFillRecord& rec) {
  rec.ClearNameIds();
  rec.IdNames.clear();
  // several deals may carry the event's total score table; the first one serves
  TRowSet total = Connection.Select(
      "SELECT Cast(Value as Blob) FROM Data WHERE Key = ? ORDER BY ID ASC LIMIT 1", {std::string("TotalScoreTable")});
  if (!total.Eof()) {
    rec.LoadTotalScoreTable(total.Field(0));
  } else {
    TRowSet sheet = Connection.Select(
        "SELECT Cast(Value as Blob) FROM Data WHERE Key = ? ORDER BY ID ASC LIMIT 1", {std::string("ScoreTable")});
    if (!sheet.Eof()) rec.LoadScoreTableNames(sheet.Field(0));
  }
  Lines.clear();
  rec.ResultsTableReport = {};
  for (TRowSet html = Connection.Select("SELECT Cast(Value as Blob) FROM Data WHERE Key = ? ORDER BY ID ASC",
                                        {std::string("HTMLScores")});
       !html.Eof(); html.Next())
    rec.CollectTablePlayers(html.Field(0), Lines);
  if (!rec.NameIds.empty()) return;
  for (const char* column : {"North", "East", "South", "West"}) {
    for (TRowSet names = Connection.Select(std::string("SELECT ") + column + ", count(*) AS N FROM Game WHERE " + column +
                                           " <> '' GROUP BY " + column + " ORDER BY count(*) DESC");
         !names.Eof(); names.Next()) {
      const std::string& name = names.Field(0);
      if (!IsUnknownValue(name)) rec.AddPlayerName(name, name, int32_t(names.FieldAsInt("N")));
    }
  }
}

void TBridgeINI::LoadNotes() {
  Lines.clear();
  if (DealRec.ID.empty()) return;  // no deal loaded
  Lines = NoteLines(DealRec.ID);
}

std::vector<std::string> TBridgeINI::NoteLines(const std::string& id) {
  std::vector<std::string> lines;
  for (TRowSet notes =
           Connection.Select("SELECT Key, Cast(Value as Blob) FROM Data WHERE ID = ? AND Key LIKE 'Note%' "
                             "ORDER BY Cast(substr(Key, 5) AS Integer), Key",  // 2 before 10
                             {DealId(id)});
       !notes.Eof(); notes.Next()) {
    std::string number = notes.Field(0).substr(4);
    if (number.size() == 1) number = "0" + number;
    lines.push_back(number + ":" + notes.Field(1));
  }
  return lines;
}

void TBridgeINI::LoadPlayNotes() {
  PlayNotes.clear();
  if (DealRec.ID.empty()) return;
  // The deal's Data values came with it (LoadDeal): no statement of its own.
  static constexpr std::string_view prefix = "PlayNote";
  for (const std::string& entry : DealRec.DataValues)
    if (entry.size() > prefix.size() && SameTextAscii(std::string_view(entry).substr(0, prefix.size()), prefix) &&
        entry.find('=') >= prefix.size())
      PlayNotes.push_back(entry.substr(prefix.size()));
  std::sort(PlayNotes.begin(), PlayNotes.end());
}

tPlayerNames TBridgeINI::GetPlayerNames(const std::string& id) const {
  if (id == DealRec.ID) return {DealRec.North, DealRec.East, DealRec.South, DealRec.West};
  const TRowSet row = Connection.Select("SELECT North, East, South, West FROM Game WHERE ID = ?", {DealId(id)});
  tPlayerNames names;
  for (int seat = North; seat <= West; ++seat) names[seat] = row.Eof() ? "-" : row.Field(SeatNameConst[seat]);
  return names;
}

std::string TBridgeINI::TableToLines(const std::string& value) {
  std::vector<std::string> rows;
  for (size_t start = 0;;) {
    const size_t cr = value.find('\r', start);
    rows.push_back(value.substr(start, cr - start));
    if (cr == std::string::npos) break;
    start = cr + 1;
  }
  std::string text;
  for (const std::string& column : SplitCommaText(rows[0], ';')) text += column.substr(0, column.find('\\')) + " ";
  for (size_t r = 1; r < rows.size(); ++r) {
    std::string line = rows[r];
    std::erase_if(line, [](char c) { return c == '\n' || c == '"'; });
    text += "\n" + line;
  }
  return text;
}

bool TBridgeINI::SaveAuctionGrid(const std::string& id, const std::vector<std::array<std::string, 4>>& grid) {
  static const std::array<std::string, 4> columnSeats = {"W", "N", "E", "S"};
  Lines.clear();
  bool failed = false;
  for (size_t row = 2; row < grid.size(); ++row) {
    for (int column = 0; column < 4; ++column) {
      const std::string cell(TrimControls(grid[row][column]));
      if (IsEmptyCell(cell)) continue;
      if (Lines.empty()) Lines.push_back(columnSeats[column]);  // the first call's seat is the dealer
      const std::string call = CellToCall(cell);
      if (!IsStorableCall(call)) {
        ShowMessage(cell + "\n" + Msg("sb_badbids", "Illegal Bid - file not updated."));
        failed = true;
      }
      Lines.push_back(call);
    }
  }
  if (failed) return true;
  UpdateGameField(id, "Auction", ReplaceAll(CommaText(Lines), "!", ""));
  return false;
}

void TBridgeINI::SaveOptimumResults() {
  FindOtherTables();  // the rows written must be this deal's, whatever was searched before
  SaveOptimumResults(DealRec, DealRec.SameDealIDs);
}

void TBridgeINI::SaveOptimumResults(TFillRecord& rec, const std::vector<std::string>& ids) {
  rec.OptimumResultTable = DDTableToText(rec.DDTable);
  // The par text gets one blank between contract and declarer: 4S-N gives 4S N, 4SX-EW-3 4SX EW-3.
  std::string& par = rec.OptimumResult;
  const size_t x = par.find('X');
  if (x != std::string::npos) {
    if (x + 1 < par.size()) par[x + 1] = ' ';
  } else if (par.size() >= 3 && par[0] != 'P' && par[0] != 'p') {  // "pass" stays whole
    par[2] = ' ';
  }
  for (const std::string& id : ids) {
    UpdateGameField(id, "OptimumResult", rec.OptimumResult);
    UpdateGameField(id, "OptimumScore", rec.OptimumScore);
    UpdateGameField(id, "OptimumResultTable", rec.OptimumResultTable);
  }
}

void TBridgeINI::CopyDealTo(const std::string& id, TBDB& target) {
  LoadDeal(id, DealRec, false);
  const std::string newId = IntToStr(DealId(target.LastID()) + 1);
  TFillRecord row;
  for (int key = tpEvent; key <= tpDDLead; ++key) row.Tags[key] = DealRec.Tags[key];
  target.Dirty = true;
  target.FlushGameRow(newId, row, true);
  target.WriteDataValues(newId, DealRec.DataValues);
}

bool TBridgeINI::AppendDealsToFile(const std::string& fileName) {
  TBDB target(DatabaseNameOf(fileName));  // opened as a database: upgraded or created, never rebuilt
  if (!target.IsOpen()) {
    ShowMessage(target.Refusal);
    return false;
  }
  try {
    THeldSelect deals(Connection, DealList.SQL);
    const int idColumn = deals.ColumnOf("ID");
    std::string id;
    for (bool row = deals.First(); row; row = deals.Next()) {
      deals.ReadInto(idColumn, id);
      CopyDealTo(id, target);
    }
    target.Connection.Commit();
  } catch (const std::exception& e) {
    target.Connection.Rollback();
    ShowMessage(Msg("sbq_appendfailed", "The deals could not be appended, so this file is unchanged: ") +
                target.FileName + "\n\n" + ErrorWords(e));
    return false;
  }
  return true;
}

bool TBridgeINI::AppendFile(const std::string& fileName, const std::string& shownName) {
  const std::string& shown = shownName.empty() ? fileName : shownName;
  Report = {};
  if (SameFile(DatabaseNameOf(fileName), FileName)) {
    ShowMessage(Msg("sbq_mergeself", "A file cannot be merged into itself: ") + shown);
    return false;
  }
  // Nothing to read: a database left beside a missing PBN file is not merged in its place.
  if (!FileExists(fileName)) {
    ShowMessage(Msg("sbi_filenotfound", "File not found:  ") + shown);
    return false;
  }
  // What was changed before is kept whatever becomes of the merge.
  Connection.Commit();
  ProgressSink& progress = ImportProgress();
  try {
    TBridgeINI other(fileName);  // a PBN or LIN file is first read into its own database
    Report = std::move(other.Report);
    if (!other.IsOpen()) return false;  // Report says why
    long long n = DealId(LastID());
    progress.SetRange(0, other.CountRows("Game"));
    progress.SetPosition(0);
    progress.Show();
    const TSmallCache passing(other.Connection);
    THeldSelect deals(other.Connection, "SELECT ID FROM Game ORDER BY ID");
    TGameRowCopy copy(other);
    std::string id;
    int copied = 0;
    for (bool row = deals.First(); row; row = deals.Next()) {
      progress.ProcessEvents();
      if (EscPressed) break;
      deals.ReadInto(0, id);
      copy.Copy(id, *this, IntToStr(++n));
      progress.SetPosition(++copied);
    }
    Connection.Commit();
  } catch (const std::exception& e) {
    Connection.Rollback();  // no half-merged file: the deals of this merge all go
    Dirty = false;
    progress.Hide();
    // A disk too full for this file is no fault of the file merged: the merge cannot go on.
    if (IsDiskFull(e)) throw;
    ShowMessage(Msg("sbq_mergefailed", "The merge stopped on an error, so no deal of this file was added: ") + shown +
                "\n\n" + e.what());
    return false;
  }
  progress.Hide();
  return true;
}

std::string TBridgeINI::FileCaption() const { return fs::path(FileName).stem().string(); }

bool AuctionIsComplete(const std::vector<std::string>& bids) {
  if (bids.size() < 4) return false;
  if (bids.back() == "AP") return true;
  int passes = 0;
  for (size_t i = bids.size(); i-- > 0 && passes < 3;) {
    const std::string& e = bids[i];
    if (IsPassEntry(e))
      ++passes;
    else if (!IsAuctionAnnotation(e))
      break;
  }
  return passes == 3;
}

std::string OptimumResultToPbn(const std::string& s) {
  if (s.size() < 3) return s;
  const std::string r = ReplaceAll(s, "!", "");
  if (r.size() < 3) return r;
  if (r[1] == 'T' || (r[1] == 'N' && r[2] == ' ')) return r.substr(0, 1) + "NT" + r.substr(2);
  if (r[0] == 'P') return "0" + r;
  return r;
}
