#pragma once
// The deal database: one SQLite file per collection with the tables Game (one row per deal),
// Data (further values by deal and key; ID 0 holds the keys of the whole file) and Player (the
// fixed player's statistics per deal). Deal IDs are passed as the decimal text of a whole number
// and always reach the engine as whole numbers.
#include <array>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/deal_record.h"
#include "core/file_names.h"
#include "core/import_report.h"
#include "core/progress.h"
#include "database/session.h"

// The columns of Player: IDNo, then the twenty statistics columns.
extern const std::array<std::string, 21> PlayerColumnNames;
// The start of the main window's own list statements.
extern const std::string DealListSelect;

// The tag key index 0..29 of Key, ignoring case; 29 (tpData) for every name that is no tag key.
int TagIndex(std::string_view key);
// 3..9 for Auction, Play, OptimumPlayTable, OptimumResultTable, PlayTimeTable, ScoreTable and
// TotalScoreTable (ignoring case); 10 for another key that ends in its only "Table"; else 0.
int DataKeyKind(std::string_view key);
// The Data key of a deal whose file gave no value of the tag: its value is the one the program
// assumed and stored for the views to use, not the file's word, which the PBN writer gives as not
// known while the tag holds it.
std::string AssumedValueKey(std::string_view tag);

class TBDB {
 public:
  // Opens, creates or rebuilds the database that belongs to fileName (a ".sql" name is opened
  // and upgraded; for a ".pbn" or ".lin" name the ".sql" file beside it starts anew). A file that
  // cannot serve as a deal database is left as it is, and the object stays closed with Refusal
  // saying why, for the caller to tell.
  explicit TBDB(const std::string& fileName) : TBDB(fileName, DatabaseNameOf(fileName)) {}
  // The same with the database named apart: a ".pbn" or ".lin" fileName is read into a new
  // database of that name.
  TBDB(const std::string& fileName, const std::string& databaseName) : TBDB(fileName, databaseName, nullptr) {}
  // The database built in building's scratch file: made there, or opened as it stands once it holds
  // pages (a copy of another); a refusal names the file building becomes.
  explicit TBDB(const TScratchFile& building) : TBDB(building.Path(), building.Path(), &building) {}
  // Commits and closes.
  ~TBDB();
  TBDB(const TBDB&) = delete;
  TBDB& operator=(const TBDB&) = delete;

  bool IsOpen() const { return Connection.IsOpen(); }
  // Why the file could not be opened, in the player's words; empty when it opened.
  std::string Refusal;
  void SetFileName(const std::string& fileName);

  // Schema.
  void CreateTables();
  void UpgradeSchema();
  void CreatePlayerTable();
  // The index by which the tables of a deal are found (every deal shown asks for them); commits.
  void IndexDeals();
  bool TableExists(const std::string& name) const;
  bool ColumnExists(const std::string& table, const std::string& column) const;
  // Commits, then drops the table when it exists.
  void DropTable(const std::string& name);

  // Tag store: a deal's Game tags are assembled in Rec and written as one row when the first tag
  // of the next deal arrives or FlushGameRow is called; any other key is a Data value at once. A
  // value is never a view of rec's own tags, which writing the row before it clears.
  void SetTag(const std::string& id, std::string_view key, std::string_view value, TFillRecord& rec) {
    SetTag(id, TagIndex(key), key, value, rec);
  }
  // The same for a reader that has looked up the key's TagIndex already.
  void SetTag(const std::string& id, int index, std::string_view key, std::string_view value, TFillRecord& rec);
  // The readers' way of storing a tag: SetTag with "?" in place of a value that is empty or "-".
  void StoreTag(const std::string& id, std::string_view key, std::string_view value, TFillRecord& rec) {
    StoreTag(id, TagIndex(key), key, value, rec);
  }
  void StoreTag(const std::string& id, int index, std::string_view key, std::string_view value, TFillRecord& rec);
  void FlushGameRow(const std::string& id, TFillRecord& rec, bool reset);
  // A value no bridge result has, which the tag store and the readers read as unknown ("?"): said
  // once per collection, naming the first such value.
  void ReportImpossibleValue(const std::string& id, std::string_view key, std::string_view value);

  // Single values; none of them commits unless asked.
  void SetDataValue(const std::string& id, std::string_view key, std::string_view value);
  // Many at once (keys and values of the same length), as SetDataValue writes each: a reader's
  // thousands of notes, or a deal's few values, are written in batches of up to 64 rows a statement.
  // A failure stops the writing after its message.
  void SetDataValues(const std::string& id, std::span<const std::string_view> keys,
                     std::span<const std::string_view> values);
  // The key compares without regard to case; an empty id gives the default.
  std::string GetDataValue(const std::string& id, const std::string& key, const std::string& defaultValue) const;
  // List gets one entry key=value per Data row of the deal.
  void ReadDataValues(const std::string& id, std::vector<std::string>& list) const;
  void WriteDataValues(const std::string& id, const std::vector<std::string>& list);
  void DeleteDataValue(const std::string& id, const std::string& key);
  void UpdateGameField(const std::string& id, const std::string& column, const std::string& value);
  // The default for a missing row and for a value that is empty or "?".
  std::string GetGameField(const std::string& id, const std::string& column, const std::string& defaultValue) const;
  // Deals without a scoring (of one deal, or of all for an empty id) are given "IMP", which the
  // views score them by, with AssumedValueKey("Scoring") saying so.
  void AssumeImpScoring(const std::string& id);
  // Stores the file's fixed player and makes it the program's FixedPlayerName.
  void SetFixedPlayer(const std::string& name, bool commit);

  // Deals.
  // Loads the deal into rec; skipData leaves out its Data values, name lists and DealQuery's row.
  // What the deal's results table said joins the file's TakeTablesReport (only with its Data
  // values: without them no table of its own is read).
  void LoadDeal(const std::string& id, TFillRecord& rec, bool skipData);
  // What the results tables of the deals loaded have said since it was last taken, for the window
  // to tell: a command that loads many deals tells it once.
  TImportReport TakeTablesReport() { return std::exchange(tablesReport_, {}); }
  // After a load with the deal's Data values: what its results table said joins the tables report,
  // and a value no bridge result has (rec.ReadImpossible) is said once for the file.
  void NoteWhatTheLoadMet(const TFillRecord& rec);
  // Opens query on "SELECT fields" over Game joined with Player under where and order.
  // The most first rows of the deals where holds, in order, into query, which keeps the statement.
  void OpenDeals(TQuery& query, const std::string& fields, const std::string& where, const std::string& order,
                 size_t most = SIZE_MAX);
  // Whether any deal of Game joined with Player meets where.
  bool HasDeals(const std::string& where) const;
  void CountSelection();
  // The highest Game ID; "0" for an empty table.
  std::string LastID() const;
  // 0 when the file is not open or has no such table.
  int CountRows(const std::string& table) const;
  // Deletes the deals from every table and commits.
  void DeleteDeals(const std::vector<std::string>& ids);
  void BackupTo(const std::string& fileName);
  // The IDs of the rows whose Contract names a contract but whose Declarer is not known, shown.
  void CheckMissingDeclarers() const;
  // The same list gathered by the writing of the rows from now on, each row written once as the
  // readers write them, and shown by ShowMissingDeclarers: the table is not read again.
  void GatherMissingDeclarers();
  void ShowMissingDeclarers();
  // While a reader fills the database: where its notes about the values written go (the missing
  // declarers, a value no bridge result has) instead of a message of their own.
  TImportReport* Reading = nullptr;
  // The pump of that reading, which every value written ticks: however a reader spends its time,
  // the window paints and Esc stops it (ReadStopped).
  TReadPump* ReadingPump = nullptr;
  // One piece of the reading in progress, of work units (its bytes, say); nothing outside a reading.
  void TickReading(size_t work = 1) {
    if (ReadingPump) ReadingPump->Tick(work);
  }

  TDBSession Connection;           // also the one transaction: Connection.Commit(), Connection.Rollback()
  TQuery RecordQuery{Connection};  // through which the deal record loads a deal
  TQuery DealQuery{Connection};    // the Game row of the current deal; note queries
  TQuery AuxQuery{Connection};     // the windows' own reads
  TQuery DealList{Connection};     // the browsing list
  std::string Filter = "FP>=0";    // WHERE text of the browsing list
  std::string OrderBy = "ID ASC";  // ORDER BY text of the browsing list
  int SelCount = 0;
  std::string CurrentID;
  std::string SQL;  // the last statement text built here; a scratch text of the windows
  std::string DealListSQL;
  bool SqlSource = false;  // the name given had the extension ".sql"
  std::string PendingID;   // ID of the Game row being assembled
  std::string MinID, MaxID;
  std::string FirstDeal, LastDeal;
  int InvalidDealCount = 0;  // deals of the file whose cards are no complete deal; counted at opening
  // The deals whose cards are no complete deal, read one at a time.
  int CountInvalidDeals() const;
  bool ImpossibleValuesShown = false;  // a loaded deal's stored value no bridge result has was reported
  // True the first time since the file was opened that a pass leaves this deal out for want of a
  // valid deal: only then does a message name it, whichever pass (double-dummy, statistics) runs first.
  bool FirstLeftOut(long long id) { return leftOutNamed_.insert(id).second; }
  bool Dirty = false;  // a Game row (or a schema change) waits to be written or committed
  std::vector<std::string> Lines;
  std::string FileName;
  std::string ShortFileName;
  std::string ExportFileName;
  // Where the database of a text file is rebuilt, open while it is; it takes FileName's place only
  // once whole. None for a database opened as it is.
  std::optional<TScratchFile> Scratch;

 protected:
  // building, when given, is where the database is built (the one of a text file read too).
  TBDB(const std::string& fileName, const std::string& databaseName, const TScratchFile* building);
  // The database is built in a scratch file of the caller's, which the caller puts in place.
  bool InCallersScratch() const { return building_ != nullptr; }

 private:
  // The name a refusal gives: the file the player named.
  const std::string& ShownName() const;
  void SayImpossibleValuesRead(const TFillRecord& rec);
  bool OpenFile(const std::string& source);
  bool CheckExistingFile();
  // What the upgrade would mend in the Game rows of a file from elsewhere.
  struct GameRowChecks {
    bool isoDates = false, dayFirstDates = false, unknownDates = false, oldLeads = false;
  };
  GameRowChecks CheckGameRows(bool hasLead) const;
  // The file's layout as an opening finds it, each part one cheap statement.
  struct TLayout {
    bool hasGame = false, gameNoCase = false, hasPlayer = false, currentPlayer = false, upgraded = false,
         indexed = false;
    // Opening changes nothing in such a file.
    bool Current() const { return hasGame && gameNoCase && currentPlayer && upgraded && indexed; }
  };
  TLayout ReadLayout() const;
  bool Compiles(const std::string& sql) const;
  // Marks the file's rows as having the current forms.
  void MarkUpgraded();
  void RebuildGameNoCase();
  void ShowMissingDeclarers(const std::string& ids) const;
  // Into Reading, or shown.
  void Tell(const std::string& text) const;
  // DealId of the rows' ID texts, which come many times over in a row.
  long long DealNumber(const std::string& id);

  // The rows the readers write, held by the connection for the length of a transaction.
  TDBSession::RowStatement insertGame_;
  std::vector<TDBSession::RowStatement> insertData_;  // by the number of rows less one: 1 to 64 Data rows
  TImportReport tablesReport_;
  bool impossibleValueShown_ = false;
  bool gatherDeclarers_ = false;
  std::string missingDeclarers_;  // "1, 3" as the message lists them
  std::set<long long> leftOutNamed_;
  std::string numberedId_;
  long long idNumber_ = 0;
  const TScratchFile* building_ = nullptr;
};

// Loads deal after deal as LoadDeal does with the Data values, for a pass over the whole file: through
// statements prepared once and into the record's own texts, so that a deal costs no statement and
// next to no allocation; the Game row is read whether or not the deal has a Player row. The play
// grid is left as it was (the play list is read). Lives while no statement changes the schema.
class TDealPassReader {
 public:
  explicit TDealPassReader(TBDB& file);
  void Load(long long id, TFillRecord& rec);

 private:
  TBDB& file_;
  THeldSelect game_, data_;
  std::array<int, PBNKeyCount> columns_{};
  int auction_;
  std::string key_, value_, auctionText_;
};

// Points db.Reading at a reader's report while it lives, and back at the one before: a record read
// inside a page's reading reports into the page's report, and ticks the page's pump, or this one's
// when it is the outermost reading.
class TReadingInto {
 public:
  TReadingInto(TBDB& db, TImportReport& report)
      : db_(db),
        previous_(std::exchange(db.Reading, &report)),
        previousPump_(std::exchange(db.ReadingPump, db.ReadingPump ? db.ReadingPump : &pump_)) {}
  ~TReadingInto() {
    db_.Reading = previous_;
    db_.ReadingPump = previousPump_;
  }
  TReadingInto(const TReadingInto&) = delete;
  TReadingInto& operator=(const TReadingInto&) = delete;

 private:
  TBDB& db_;
  TImportReport* previous_;
  TReadPump pump_;
  TReadPump* previousPump_;
};
