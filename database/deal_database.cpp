#include "database/deal_database.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <utility>

#include "core/calls.h"
#include "core/file_names.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/program_values.h"
#include "core/range_error.h"
#include "core/result_range.h"
#include "core/text_utils.h"

namespace fs = std::filesystem;

const std::array<std::string, 21> PlayerColumnNames = {
    "IDNo",      "Bottom", "Partner",  "Opp1",    "Opp2",   "PNorth",      "PSouth",
    "PEast",     "PWest",  "FPResult", "FPScore", "FPIMPs", "FPParScore",  "FPVsPar",
    "DDBidding", "DDPlay", "FP",       "FC",      "BidSeq", "FilterCodes", "DecAdv"};

const std::string DealListSelect = "SELECT * From Game INNER JOIN Player ON ID = IDNo ";

namespace {

// The file header's user_version of a collection whose rows have the current forms: set when a
// collection is made, and when the one pass over the rows of any other file is done at its first
// opening. A collection made here is never mended, so opening it writes nothing. A number that other
// programs are unlikely to leave there.
constexpr int UpgradedLayout = 1401;

// A Lead text longer than one character that the upgrade keeps: "-1" and a card, suit first.
const char* const KeptLead = "(Lead = '-1' OR upper(Lead) GLOB '[CDHS][2-9TJQKA]')";

const char* const DataTableStatement = "CREATE TABLE Data (ID int, Key,Value COLLATE NOCASE, PRIMARY KEY (ID,Key));";

std::string GameTableStatement() {
  std::string sql = "CREATE TABLE Game (ID int";
  for (int key = tpEvent; key <= tpDDLead; ++key)
    sql += "," + PBNKeyNames[key] + (key == tpAuction ? " VARCHAR(1000) COLLATE NOCASE " : " COLLATE NOCASE ");
  return sql + ", PRIMARY KEY (ID));";
}

std::string PlayerTableStatement() {
  std::string sql = "CREATE TABLE Player (IDNo int";
  for (size_t i = 1; i < PlayerColumnNames.size(); ++i) sql += "," + PlayerColumnNames[i] + " COLLATE NOCASE ";
  return sql + ", PRIMARY KEY (IDNo));";
}

// The ID and the 27 tag columns of one Game row.
// Many Data rows to a statement: the engine's cost of a statement is paid once for each batch.
constexpr size_t DataRowsBatch = 64;

std::string InsertDataStatement(size_t rows) {
  std::string sql = "INSERT OR REPLACE INTO Data VALUES (?1,?,?)";
  for (size_t row = 1; row < rows; ++row) sql += ",(?1,?,?)";
  return sql + ";";
}

std::string InsertGameStatement() {
  std::string sql = "INSERT OR REPLACE INTO Game VALUES(?";
  for (int key = tpEvent; key <= tpDDLead; ++key) sql += ",?";
  return sql + ");";
}

// Table and column names are written into statements as they stand, so only plain names pass.
const std::string& SqlName(const std::string& name) {
  bool plain = !name.empty() && !std::isdigit((unsigned char)name[0]);
  for (char c : name) plain = plain && (std::isalnum((unsigned char)c) || c == '_');
  if (!plain) throw RangeError("not a table or column name: " + name);
  return name;
}

bool HasDatabaseHeader(const std::string& name) {
  static const char header[16] = "SQLite format 3";  // with its closing zero byte
  char start[16] = {};
  std::ifstream in(name, std::ios::binary);
  return in.read(start, sizeof start) && std::equal(start, start + 16, header);
}

// A PBN or LIN file whose folder takes no database beside it (a CD, a locked card, a read-only
// share): why, in words the player can act on.
std::string TextFileFolderRefusal(const std::string& source, int error) {
  const std::string why =
      error == EROFS                     ? Msg("sdb_readonlydisk", "Its disk takes no writes: a CD, a locked memory card "
                                                                   "or a share that is read-only.")
      : error == EACCES || error == EPERM ? Msg("sdb_foldernotyours", "You may not write in its folder.")
                                          : SystemErrorText(error);
  return Msg("sdb_textfilenofolder", "The deals of this file cannot be read here: ") + source + "\n\n" +
         Msg("sdb_readbeside", "A PBN or LIN file is read into a deal database beside it, and no file can be made "
                               "there.") +
         " " + why + "\n\n" +
         Msg("sdb_copyandopen", "Copy the file into a folder you may write to (your documents, say) and open it "
                                "there.");
}

}  // namespace

int TagIndex(std::string_view key) {
  static const TNameIndex index(PBNKeyNames);
  const int found = index.Find(key);
  return found < 0 ? int(tpData) : found;
}

std::string AssumedValueKey(std::string_view tag) { return "Vortanix_Assumed" + std::string(tag); }

int DataKeyKind(std::string_view key) {
  static const TNameIndex kinds(
      {"Auction", "Play", "OptimumPlayTable", "OptimumResultTable", "PlayTimeTable", "ScoreTable", "TotalScoreTable"});
  const int kind = kinds.Find(key);
  if (kind >= 0) return 3 + kind;
  const size_t at = key.find("Table");  // case counts here
  return at != std::string::npos && at >= 1 && at + 5 == key.size() ? 10 : 0;
}

TBDB::TBDB(const std::string& fileName, const std::string& databaseName, const TScratchFile* building)
    : insertGame_(Connection.HoldRowStatement(InsertGameStatement())), building_(building) {
  // A statement is prepared only when rows of its number are written.
  for (size_t rows = 1; rows <= DataRowsBatch; ++rows)
    insertData_.push_back(Connection.HoldRowStatement(InsertDataStatement(rows)));
  SetFileName(databaseName);
  SqlSource = LowerExtension(fileName) == ".sql";
  OpenFile(fileName);
}

TBDB::~TBDB() {
  if (!IsOpen()) return;
  if (Scratch) {  // a rebuild that never became whole goes with its scratch file
    Connection.Close();
    return;
  }
  try {
    Connection.Commit();
  } catch (const SQLite::Exception& e) {
    ShowMessage(Msg("sdb_savefailed", "The last changes could not be saved in ") + FileName + "\n\n" + ErrorWords(e));
  }
}

void TBDB::SetFileName(const std::string& fileName) {
  const std::string name = DatabaseNameOf(fileName);
  const size_t slash = name.find_last_of('/');
  const std::string folder = slash == std::string::npos ? ProgramDir : name.substr(0, slash + 1);
  ShortFileName = slash == std::string::npos ? name : name.substr(slash + 1);
  FileName = folder + ShortFileName;
}

const std::string& TBDB::ShownName() const { return building_ ? building_->Name() : FileName; }

bool TBDB::OpenFile(const std::string& source) {
  std::error_code error;
  // A database to be made is named after what the user chose; the folder is what stops it.
  if (!SqlSource || building_ || !fs::exists(FileName, error)) {
    const std::string folder = ExtractFileDir(FileName);
    if (const int why = FolderWriteErrorNumber(folder); why != 0) {
      Refusal = !SqlSource && !building_
                    ? TextFileFolderRefusal(source, why)
                    : Msg("sdb_foldernotwritable", "A deal database cannot be made in this folder: ") + folder +
                          "\n\n" + SystemErrorText(why);
      return false;
    }
  }
  // Its journal stands beside it under a longer name, which the folder must take too.
  if (NameTooLong(FileName, JournalNameExtra)) {
    Refusal = Msg("sdb_nametoolong", "The name of this file is too long for a deal database in its folder: "
                                     "shorten it by a few letters, then open it again.\n\n") +
              FileName;
    return false;
  }
  // A read-only file is one the user protected, so it is not replaced either.
  if (!SqlSource) Refusal = ReplaceRefusal(FileName);
  if (!Refusal.empty()) return false;
  // The database of a text file is rebuilt beside the old one, which stays as it was until the new
  // one is whole.
  try {
    if (!SqlSource && !building_) Scratch.emplace(FileName);
  } catch (const InOutError& e) {  // a disk too full for it
    Refusal = e.what();
    return false;
  }
  // A scratch file is made empty: a new database, until a copy gives it pages.
  const bool exists = SqlSource && fs::exists(FileName, error) && !(building_ && fs::file_size(FileName, error) == 0);
  try {
    if (exists && !CheckExistingFile()) return false;
    if (!exists) Connection.Open(Scratch ? Scratch->Path() : FileName, true);
    if (!SqlSource) Connection.WriteScratchFile();
    // A read-only file opens only when it needs no change.
    if (SqlSource && !Connection.IsReadOnly()) UpgradeSchema();
    if (!TableExists("Data")) CreateTables();
  } catch (const SQLite::Exception& e) {
    Connection.Close();  // what the upgrade had not committed goes with it
    Scratch.reset();
    Refusal = IsDiskFull(e) ? Msg("sdb_diskfull", "The deal database could not be written: ") + ShownName() +
                                  "\n\n" + DiskFullText()
                            : Msg("sdb_openfailed", "This file could not be opened as a deal database: ") + ShownName() +
                                  "\n\n" + e.what();
    return false;
  }
  return true;
}

// Opens an existing file after it has proved to be a deal database (or an empty one); anything else
// is left untouched, and Refusal says why.
bool TBDB::CheckExistingFile() {
  std::string refusal;
  std::error_code error;
  if (!fs::is_regular_file(FileName, error)) {
    refusal = Msg("sdb_notdb", "This file is not a deal database: ");
  } else if (fs::file_size(FileName, error) == 0) {
    refusal = Msg("sdb_emptyfile", "This file is empty, so it holds no deals: ");
  } else if (!HasDatabaseHeader(FileName)) {
    refusal = Msg("sdb_notdb", "This file is not a deal database: ");
  } else {
    // A file the user protected is only read, even by a user who could write it anyway; the engine
    // itself reads a file it may not write.
    if (IsReadOnlyFile(FileName))
      Connection.OpenForReading(FileName);
    else
      Connection.Open(FileName, false);
    TRowSet tables =
        Connection.Select("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'");
    // A database without any table is empty and becomes a deal database.
    if (tables.Count() > 0 && !(tables.Locate("name", "Game") && tables.Locate("name", "Data")))
      refusal = Msg("sdb_otherdb", "This database belongs to another program and holds no deals: ");
    // Such a file is shown as it stands, or not at all: its layout or its statistics would be written.
    else if (Connection.IsReadOnly() && !ReadLayout().Current())
      refusal = Msg("sdb_readonlyold", "This file is read-only, and it must be changed before its deals can be "
                                       "shown: make it writable first, then open it again.\n\n");
  }
  if (refusal.empty()) return true;
  Connection.Close();
  Refusal = refusal + ShownName();
  return false;
}

void TBDB::CreateTables() {
  SQL = GameTableStatement();
  Connection.Exec(SQL);
  Connection.Exec(DataTableStatement);
  MarkUpgraded();
  Connection.Commit();
}

void TBDB::CreatePlayerTable() {
  if (TableExists("Player")) Connection.Exec("DROP TABLE Player");
  SQL = PlayerTableStatement();
  Connection.Exec(SQL);
  MaxID = "0";
}

void TBDB::IndexDeals() {
  Connection.Exec("CREATE INDEX IF NOT EXISTS GameByDeal ON Game (Deal)");
  Connection.Commit();
}

void TBDB::UpgradeSchema() {
  Dirty = false;
  const TLayout layout = ReadLayout();
  const bool hasGame = layout.hasGame, upgraded = layout.upgraded;
  // Player tables of older versions are dropped; the statistics build a new one when needed.
  if (!layout.currentPlayer) {
    if (layout.hasPlayer) DropTable("Player");
    Dirty = true;
    Connection.Commit();
  }
  if (hasGame) {
    const bool hasLead = Compiles("SELECT Lead FROM Game LIMIT 0");
    // The rows of a file this program wrote or upgraded need no look; any other file is checked
    // in one pass over Game, and only what it finds is mended.
    const GameRowChecks found = upgraded ? GameRowChecks{} : CheckGameRows(hasLead);
    // Dates become "yyyy.mm.dd": 2021-03-07 and 03.07.2021 both give 2021.03.07.
    if (found.isoDates) {
      TRowSet iso = Connection.Select("SELECT ID, Date FROM Game WHERE Date LIKE '____-__-__' ORDER BY ID");
      for (; !iso.Eof(); iso.Next()) {
        std::string date = iso.Field("Date");
        if (date.size() != 10) continue;  // ten characters, but not ten bytes
        date[4] = date[7] = '.';
        UpdateGameField(iso.Field("ID"), "Date", date);
        Dirty = true;
      }
    }
    if (found.dayFirstDates) {
      TRowSet dayFirst = Connection.Select("SELECT ID, Date FROM Game WHERE Date LIKE '__.__.____' ORDER BY ID");
      for (; !dayFirst.Eof(); dayFirst.Next()) {
        const std::string& date = dayFirst.Field("Date");
        if (date.size() != 10) continue;
        UpdateGameField(dayFirst.Field("ID"), "Date", date.substr(6, 4) + "." + date.substr(0, 5));
        Dirty = true;
      }
    }
    if (found.unknownDates) Connection.Exec("UPDATE Game SET Date = '' WHERE Date = '?'");
    // Lead holds the opening-lead verdict. Other texts of older versions give way to "X", not
    // checked; a lead card that a reader stored and "-1", the verdict on an invalid deal, stay.
    if (!hasLead) {
      Connection.Exec("ALTER TABLE Game ADD Lead");
      Connection.Exec("UPDATE Game SET Lead = 'X'");
      Dirty = true;
    } else if (found.oldLeads) {
      Connection.Exec(std::string("UPDATE Game SET Lead = 'X' WHERE Lead IS NULL OR NOT ") + KeptLead);
      Dirty = true;
    }
    Connection.Commit();
  }
  const bool rebuilt = hasGame && !layout.gameNoCase;
  if (rebuilt) RebuildGameNoCase();
  // a rebuilt table has lost its index with the old one; a file indexed already needs no statement
  if (hasGame && (rebuilt || !layout.indexed)) IndexDeals();
  if (!upgraded) {
    MarkUpgraded();
    Dirty = true;
  }
  if (Dirty) {
    Dirty = false;
    Connection.Commit();
  }
}

TBDB::TLayout TBDB::ReadLayout() const {
  TLayout layout;
  TRowSet found = Connection.Select(
      "SELECT name, sql FROM sqlite_master WHERE type IN ('table', 'index') AND name IN ('Game', 'Player', 'GameByDeal')");
  layout.hasGame = found.Locate("name", "Game");
  // The definition of Game as it was made; adding Lead leaves "NOCASE" where it was.
  layout.gameNoCase = layout.hasGame && found.Field("sql").find("NOCASE") != std::string::npos;
  layout.indexed = found.Locate("name", "GameByDeal");
  layout.hasPlayer = found.Locate("name", "Player");
  layout.currentPlayer = layout.hasPlayer && !Compiles("SELECT StripSeq FROM Player LIMIT 0") &&
                         Compiles("SELECT PNorth FROM Player LIMIT 0");
  layout.upgraded = Connection.Select("PRAGMA user_version").FieldAsInt("user_version") >= UpgradedLayout;
  return layout;
}

// A statement that names a missing table or column does not compile. Cheaper than reading a
// table's columns, which every opening would pay.
bool TBDB::Compiles(const std::string& sql) const {
  try {
    Connection.Select(sql);
    return true;
  } catch (const SQLite::Exception&) {
    return false;
  }
}

TBDB::GameRowChecks TBDB::CheckGameRows(bool hasLead) const {
  TRowSet found = Connection.Select(
      std::string("SELECT max(Date LIKE '____-__-__') AS Iso, max(Date LIKE '__.__.____') AS DayFirst, "
                  "max(Date = '?') AS Unknown, ") +
      (hasLead ? std::string("max(LENGTH(Lead) > 1 AND NOT ") + KeptLead + ")" : "0") + " AS OldLead FROM Game");
  // max gives NULL for an empty table, which reads as 0
  return {found.FieldAsInt("Iso") != 0, found.FieldAsInt("DayFirst") != 0, found.FieldAsInt("Unknown") != 0,
          found.FieldAsInt("OldLead") != 0};
}

void TBDB::MarkUpgraded() { Connection.Exec("PRAGMA user_version = " + IntToStr(UpgradedLayout)); }

// Game columns made without "COLLATE NOCASE" get it: the rows move into a table made by the current
// statement. The old table is renamed first so that the new one keeps the statement's own text.
void TBDB::RebuildGameNoCase() {
  Connection.Exec("ALTER TABLE Game RENAME TO TempGame");
  Connection.Exec(GameTableStatement());
  Connection.Exec("INSERT OR REPLACE INTO Game SELECT * FROM TempGame");
  Connection.Exec("DROP TABLE TempGame");
  Dirty = true;
}

bool TBDB::TableExists(const std::string& name) const {
  return Connection.Select("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?", {name}).Count() > 0;
}

bool TBDB::ColumnExists(const std::string& table, const std::string& column) const {
  if (!TableExists(table)) return false;
  TRowSet columns = Connection.Select("PRAGMA table_info(" + SqlName(table) + ")");
  for (; !columns.Eof(); columns.Next())
    if (columns.Field("name") == column) return true;
  return false;
}

void TBDB::DropTable(const std::string& name) {
  Connection.Commit();
  Connection.Exec("DROP TABLE IF EXISTS " + SqlName(name));
}

void TBDB::SetTag(const std::string& id, int index, std::string_view key, std::string_view value, TFillRecord& rec) {
  if (index == tpData) {
    SetDataValue(id, key, value);
    return;
  }
  if (id != PendingID) {
    if (!PendingID.empty()) FlushGameRow(PendingID, rec, true);
    PendingID = id;
  }
  if ((index == tpScore || index == tpResult || index == tpOptScore) && IsImpossibleResultValue(index, value)) {
    ReportImpossibleValue(id, key, value);
    value = "?";
  }
  // A contract spelt as a page or a printed sheet writes it ("4S*", "4 s x") is stored in the
  // standard's form, which every reader of the collection reads alike.
  std::string contract;
  if (index == tpContract) {
    if (const ContractCode code = ContractOfText(value); code == PassCode || ContractLevel(code) > 0) {
      contract = ContractTagText(code);
      value = contract;
    }
  }
  SetText(rec.Tags[index], value);
  Dirty = true;
  TickReading(key.size() + value.size());
}

void TBDB::ReportImpossibleValue(const std::string& id, std::string_view key, std::string_view value) {
  if (std::exchange(impossibleValueShown_, true)) return;
  Tell(std::string(key) + " \"" + ShortenedText(value, 60) + "\"" + Msg("sdb_impossibleof", " of deal ") + id +
              Msg("sdb_impossible",
                  " is no bridge result: it is read as unknown (\"?\"), as is any other such value of this file."));
}

void TBDB::StoreTag(const std::string& id, int index, std::string_view key, std::string_view value,
                    TFillRecord& rec) {
  SetTag(id, index, key, value.empty() || value == "-" ? "?" : value, rec);
}

void TBDB::FlushGameRow(const std::string& id, TFillRecord& rec, bool reset) {
  if (!Dirty) return;
  rec.Tags[tpID] = id;
  std::array<std::string_view, tpDDLead - tpEvent + 1> tags;  // the 27 tag columns after the ID
  for (int key = tpEvent; key <= tpDDLead; ++key) tags[key - tpEvent] = rec.Tags[key];
  const long long deal = DealNumber(id);
  Connection.ExecRow(insertGame_, deal, tags);
  Dirty = false;
  // "?" and the empty text both mean not known, and "pass" is "Pass", as the check's statement compares.
  if (gatherDeclarers_ && IsUnknownValue(rec.Tags[tpDeclarer]) && !IsUnknownValue(rec.Tags[tpContract]) &&
      !SameTextAscii(rec.Tags[tpContract], "Pass"))
    missingDeclarers_ += (missingDeclarers_.empty() ? "" : ", ") + IntToStr(deal);
  if (reset) {
    static const std::string unknown = "?";
    // Most columns after Play keep their "?" from one row to the next.
    for (int key = tpEvent; key <= tpPlay; ++key) rec.Tags[key].clear();
    for (int key = tpPlay + 1; key <= tpDDLead; ++key)
      if (rec.Tags[key] != unknown) rec.Tags[key] = unknown;
  }
}

void TBDB::AssumeImpScoring(const std::string& id) {
  const std::string unknown = " WHERE (Scoring = '' OR Scoring = '?')" + std::string(id.empty() ? "" : " AND ID = ?");
  SqlParams mark = {AssumedValueKey("Scoring")}, deal;
  if (!id.empty()) deal.push_back(DealId(id));
  mark.insert(mark.end(), deal.begin(), deal.end());
  Connection.Exec("INSERT OR REPLACE INTO Data SELECT ID, ?, 'IMP' FROM Game" + unknown, mark);
  Connection.Exec("UPDATE Game SET Scoring = 'IMP'" + unknown, deal);
}

void TBDB::SetDataValue(const std::string& id, std::string_view key, std::string_view value) {
  SetDataValues(id, std::span(&key, 1), std::span(&value, 1));
}

void TBDB::SetDataValues(const std::string& id, std::span<const std::string_view> keys,
                         std::span<const std::string_view> values) {
  const long long deal = DealNumber(id);
  // The score tables' runs of blanks made single. Made only when one is met: most batches are a
  // deal's few values, for which the room of a whole batch would cost more than the rows.
  std::vector<std::string> joined;
  std::array<std::string_view, 2 * DataRowsBatch> texts;
  try {
    for (size_t at = 0; at < keys.size();) {
      const size_t rows = std::min(keys.size() - at, DataRowsBatch);
      size_t bytes = 0;
      for (size_t row = 0; row < rows; ++row, ++at) {
        const std::string_view key = keys[at], value = values[at];
        std::string_view stored = value.empty() ? "?" : value;
        if ((key == "ScoreTable" || key == "TotalScoreTable") && value.find("  ") != std::string::npos) {
          if (joined.empty()) joined.resize(DataRowsBatch);  // once, before any text views it
          std::string& single = joined[row];
          single.clear();
          for (const char c : value)
            if (c != ' ' || single.empty() || single.back() != ' ') single += c;
          stored = single;
        }
        texts[2 * row] = key;
        texts[2 * row + 1] = stored;
        bytes += key.size() + stored.size();
      }
      Connection.ExecRow(insertData_[rows - 1], deal, std::span(texts.data(), 2 * rows));
      TickReading(bytes);
    }
  } catch (const SQLite::Exception& e) {
    // A file that takes no write at all would refuse every value after this one: that goes to the
    // command, which says it once.
    if (FileRefusesWrites(e)) throw;
    ShowMessage(Msg("sdb_filehandling", "File handling error of deal:") + "\n" + id + "\n\n" + e.what());
  }
}

std::string TBDB::GetDataValue(const std::string& id, const std::string& key, const std::string& defaultValue) const {
  if (id.empty()) return defaultValue;
  TRowSet rows = Connection.Select("SELECT Cast(Value as Blob) FROM Data WHERE ID = ? AND lower(Key) = ?",
                                   {DealId(id), LowerAscii(key)});
  return rows.Eof() ? defaultValue : rows.Field(0);
}

namespace {

const std::string DataValuesSelect = "SELECT Key, Cast(Value as Blob) FROM Data WHERE ID = ?";

}  // namespace

int TBDB::CountInvalidDeals() const {
  int count = 0;
  TFillRecord rec;
  Connection.ForEachRow("SELECT Deal FROM Game", [&](const TRowView& row) {
    if (!rec.SetDeal(std::string(row.Text(0))) || !rec.DealIsValid()) ++count;
  });
  return count;
}

void TBDB::ReadDataValues(const std::string& id, std::vector<std::string>& list) const {
  TRowSet rows = Connection.Select(DataValuesSelect, {DealId(id)});
  list.clear();
  for (; !rows.Eof(); rows.Next()) list.push_back(rows.Field(0) + "=" + rows.Field(1));
}

void TBDB::WriteDataValues(const std::string& id, const std::vector<std::string>& list) {
  for (const std::string& entry : list) {
    const size_t equals = entry.find('=');
    if (equals == std::string::npos)
      SetDataValue(id, entry, "");
    else
      SetDataValue(id, entry.substr(0, equals), entry.substr(equals + 1));
  }
}

void TBDB::DeleteDataValue(const std::string& id, const std::string& key) {
  Connection.Exec("DELETE FROM Data WHERE ID = ? AND Key = ?", {DealId(id), key});
}

void TBDB::UpdateGameField(const std::string& id, const std::string& column, const std::string& value) {
  SQL = "UPDATE Game SET " + SqlName(column) + " = ? WHERE ID = ?";
  Connection.Exec(SQL, {value, DealId(id)});
}

std::string TBDB::GetGameField(const std::string& id, const std::string& column,
                               const std::string& defaultValue) const {
  const std::string selected = column.empty() ? "0" : SqlName(column);
  TRowSet rows = Connection.Select("SELECT ID, " + selected + " FROM Game WHERE ID = ?", {id.empty() ? 0 : DealId(id)});
  if (rows.Eof()) return defaultValue;
  const std::string& value = rows.Field(1);
  return value.empty() || value == "?" ? defaultValue : value;
}

void TBDB::SetFixedPlayer(const std::string& name, bool commit) {
  Connection.Exec("INSERT OR REPLACE INTO Data VALUES (0, 'FixedPlayer', ?);", {name});
  if (commit) Connection.Commit();
  FixedPlayerName = name;
}

void TBDB::LoadDeal(const std::string& id, TFillRecord& rec, bool skipData) {
  rec.ReadImpossible = false;
  if (skipData) {
    // The Data values of the deal loaded before would give this one its traveller: the fixed
    // player's result there replaced this deal's own.
    rec.DataValues.clear();
    rec.LoadFromDB(id, RecordQuery);
    SayImpossibleValuesRead(rec);
    return;
  }
  ReadDataValues(id, rec.DataValues);
  rec.LoadPlayerNameTables();
  rec.LoadFromDB(id, DealQuery);  // which stays on the row for the windows
  NoteWhatTheLoadMet(rec);
}

void TBDB::NoteWhatTheLoadMet(const TFillRecord& rec) {
  if (!rec.ResultsTableReport.Quiet()) tablesReport_.Take(rec.ResultsTableReport);
  SayImpossibleValuesRead(rec);
}

void TBDB::SayImpossibleValuesRead(const TFillRecord& rec) {
  // Said once for the file, not for every deal that holds such a value.
  if (rec.ReadImpossible && !ImpossibleValuesShown) {
    ImpossibleValuesShown = true;
    ShowMessage(Msg("sdb_impossiblevalues",
                    "This file holds scores or trick counts that no bridge result has; they are shown as unknown "
                    "(?): ") +
                FileName);
  }
}

TDealPassReader::TDealPassReader(TBDB& file)
    : file_(file),
      game_(file.Connection, "SELECT *, Cast(Auction as Blob) AS Bids From Game WHERE ID = ?"),
      data_(file.Connection, DataValuesSelect),
      auction_(game_.ColumnOf("Bids")) {
  for (int key = tpID; key <= tpDDLead; ++key) columns_[key] = game_.ColumnOf(PBNKeyNames[key]);
}

void TDealPassReader::Load(long long id, TFillRecord& rec) {
  rec.ReadImpossible = false;
  std::vector<std::string>& values = rec.DataValues;
  size_t count = 0;
  for (bool row = data_.First(id); row; row = data_.Next(), ++count) {
    data_.ReadInto(0, key_);
    data_.ReadInto(1, value_);
    if (count == values.size()) values.emplace_back();
    values[count].assign(key_).append("=").append(value_);
  }
  values.resize(count);
  rec.LoadPlayerNameTables();

  rec.Modified = false;
  const bool found = game_.First(id);
  if (found) {
    for (int key = tpID; key <= tpDDLead; ++key) game_.ReadInto(columns_[key], rec.Tags[key]);
    game_.ReadInto(auction_, auctionText_);
    game_.Reset();  // the ID is the table's key: there is no other row
    rec.TagsRead();
  }
  rec.FillFromTags(found, auctionText_, false);
  file_.NoteWhatTheLoadMet(rec);
}

void TBDB::OpenDeals(TQuery& query, const std::string& fields, const std::string& where, const std::string& order,
                     size_t most) {
  DealListSQL =
      "SELECT " + fields + " From Game INNER JOIN Player ON ID = IDNo " + " WHERE " + where + " ORDER BY " + order;
  query.Open(DealListSQL, {}, most);
  if (query.Eof()) ShowMessage(Msg("sdb_novaliddeals", "No valid deals"));
}

bool TBDB::HasDeals(const std::string& where) const {
  return !Connection.Select("SELECT 1 FROM Game INNER JOIN Player ON ID = IDNo WHERE " + where + " LIMIT 1").Eof();
}

void TBDB::CountSelection() {
  TRowSet counts = Connection.Select(
      "SELECT Count(ID) as KT,Min(ID) as MinID, Max(ID) as MaxID from Game INNER JOIN Player ON ID = IDNo  WHERE " +
      Filter + " ORDER BY " + OrderBy);
  SelCount = int(counts.FieldAsInt("KT"));
  MinID = counts.Field("MinID");
  MaxID = counts.Field("MaxID");
  FirstDeal = GetGameField(MinID, "Deal", "");
  LastDeal = GetGameField(MaxID, "Deal", "");
}

std::string TBDB::LastID() const {
  TRowSet rows = Connection.Select("SELECT ID from Game ORDER BY ID DESC LIMIT 1");
  return rows.Eof() ? "0" : rows.Field(0);
}

int TBDB::CountRows(const std::string& table) const {
  if (!IsOpen() || !TableExists(table)) return 0;
  return int(Connection.Select("SELECT Count(*) AS KT FROM " + SqlName(table)).FieldAsInt("KT"));
}

void TBDB::DeleteDeals(const std::vector<std::string>& ids) {
  std::string list;
  for (const std::string& id : ids) list += (list.empty() ? "" : ",") + IntToStr(DealId(id));
  const std::string in = " in (" + list + ");";
  Connection.Exec("DELETE FROM Game WHERE ID" + in);
  if (TableExists("Data")) Connection.Exec("DELETE FROM Data WHERE ID" + in);
  if (TableExists("Player")) Connection.Exec("DELETE FROM Player WHERE IDNo" + in);
  Connection.Commit();
}

void TBDB::BackupTo(const std::string& fileName) { Connection.BackupTo(fileName); }

void TBDB::CheckMissingDeclarers() const {
  // "?" and the empty text both mean not known; the columns compare without regard to case.
  TRowSet rows =
      Connection.Select("SELECT ID FROM Game WHERE Declarer IN ('', '?') AND Contract NOT IN ('', '?', 'Pass')");
  std::string ids;
  for (; !rows.Eof(); rows.Next()) ids += (ids.empty() ? "" : ", ") + rows.Field(0);
  ShowMissingDeclarers(ids);
}

long long TBDB::DealNumber(const std::string& id) {
  if (id != numberedId_) {
    idNumber_ = DealId(id);
    numberedId_ = id;
  }
  return idNumber_;
}

void TBDB::GatherMissingDeclarers() {
  gatherDeclarers_ = true;
  missingDeclarers_.clear();
}

void TBDB::ShowMissingDeclarers() {
  gatherDeclarers_ = false;
  ShowMissingDeclarers(missingDeclarers_);
  missingDeclarers_.clear();
}

void TBDB::ShowMissingDeclarers(const std::string& ids) const {
  if (ids.empty()) return;
  Tell(Msg("sdb_nodeclarer", "A Contract exists but no Declarer for these ID numbers:") + "\n" + ids);
}

void TBDB::Tell(const std::string& text) const {
  if (Reading) Reading->Note(text);
  else ShowMessage(text);
}
