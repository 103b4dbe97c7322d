#pragma once
// The one access layer to a SQLite file. A transaction begins by itself with the first write after
// each commit and lasts until Commit or Rollback. Query results are read whole into row sets, so no
// statement stays open while the caller writes. Values always travel as bound parameters.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "core/row_set.h"

// One bound parameter: NULL, a whole number, a real number or a text.
using SqlValue = std::variant<std::nullptr_t, long long, double, std::string>;
using SqlParams = std::vector<SqlValue>;

// A statement on a session that is not open: a file closed, or one that never opened.
struct TNotOpenError : SQLite::Exception {
  TNotOpenError() : SQLite::Exception("the database is not open") {}
};

// The error is the engine's saying the file takes no write at all now (read-only, its folder
// read-only, the disk full or failing, another program holding it), rather than that one statement
// failed: the command's to report, once, and not each value's.
bool FileRefusesWrites(const std::exception& error);
// The error is the engine's saying the disk has no room for what it writes.
bool IsDiskFull(const std::exception& error);
// What the error says: a full disk in the program's words, any other error in its own.
std::string ErrorWords(const std::exception& error);

// The row a statement stands on while its rows are handed over one by one: its texts last until the
// next row.
class TRowView {
 public:
  explicit TRowView(SQLite::Statement& statement) : statement_(statement) {}
  // Empty for NULL.
  std::string_view Text(int column) const;
  // 0 for NULL; a text as the engine reads a number in it.
  double Real(int column) const;
  long long Int(int column) const;

 private:
  SQLite::Statement& statement_;
};

class TDBSession {
 public:
  TDBSession() = default;
  ~TDBSession() { Close(); }
  TDBSession(const TDBSession&) = delete;
  TDBSession& operator=(const TDBSession&) = delete;

  // Opens fileName for reading and writing; create makes a missing file. Engine errors throw SQLite::Exception.
  void Open(const std::string& fileName, bool create);
  // Opens fileName for reading only, as a read-only share is: every write is refused by the engine.
  void OpenForReading(const std::string& fileName);
  // Closes the file; what is not committed is rolled back.
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  // The engine could open the file for reading only.
  bool IsReadOnly() const;
  bool InTransaction() const;

  // A statement that changes the file; returns the number of rows changed. With parameters its
  // prepared form is kept for the next call with the same text.
  int Exec(const std::string& sql, const SqlParams& params = {});
  // A statement whose parameters are a whole number, then texts: the readers' rows. The writer
  // names it once and then writes each row through the number it was given: the statement is
  // prepared at its first row, reset after each, and finalized by the commit or rollback that ends
  // the transaction and by Close. The texts are bound where they stand, without a copy of their own.
  using RowStatement = size_t;
  RowStatement HoldRowStatement(const std::string& sql);
  int ExecRow(RowStatement held, long long number, std::span<const std::string_view> texts);
  // A statement that reads: all its rows (its first most ones), the cursor on the first. With
  // parameters its prepared form is kept, as the windows read the same few texts for every deal.
  TRowSet Select(const std::string& sql, const SqlParams& params = {}, size_t most = SIZE_MAX) const;
  // A statement that reads, each of its rows handed to each as it is stepped, none kept: for a pass
  // that sums what it reads. each writes nothing to the file; its errors stop the reading.
  void ForEachRow(const std::string& sql, const std::function<void(const TRowView&)>& each) const;
  void Commit();
  void Rollback();
  // For a new file that no one opens before it is complete and that is deleted when its writing
  // fails: the rollback journal is kept in memory, not in a file beside it, and removed content is
  // not overwritten. Holds until Close.
  void WriteNewFile();
  // The same for a file that is rebuilt under a scratch name before anyone opens it: no commit of
  // this connection waits for the disk, since the scratch file's Commit syncs it whole once.
  void WriteScratchFile();
  // Commits, then compacts the file.
  void Vacuum();
  // Commits, then copies the whole database in one step into fileName, which is created or overwritten.
  void BackupTo(const std::string& fileName);

 private:
  friend class THeldSelect;
  friend class TEnginePump;
  friend class TSmallCache;
  void OpenWith(const std::string& fileName, int flags);
  SQLite::Database& Db() const;
  // The kept prepared form of sql, reset and ready for its parameters.
  SQLite::Statement& Kept(const std::string& sql) const;
  // Runs a kept statement in the transaction, then unbinds its texts; the number of rows changed.
  int Step(SQLite::Statement& statement);

  struct TFinalize {
    void operator()(sqlite3_stmt* statement) const;
  };
  // A row statement: its texts are bound through the engine's own call, which binds a text of a
  // given length where it stands; bound holds where they stand.
  struct TRowStatement {
    std::string sql;
    std::unique_ptr<sqlite3_stmt, TFinalize> statement;
    std::vector<std::string_view> bound;
  };
  sqlite3_stmt* Prepared(TRowStatement& row);
  // Before the transaction ends or the file closes.
  void FinalizeRows();

  std::unique_ptr<SQLite::Database> db_;
  // Declared after db_: the statements go before the connection closes.
  mutable std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>> kept_;
  std::vector<TRowStatement> rows_;
};

// A reading statement that its owner prepares once and runs for every deal of a pass, with the
// deal's number as its one parameter; values are read as Select gives them, into the caller's texts,
// so that a pass allocates nothing per row. Lives no longer than its session, and only while no
// statement changes the schema.
class THeldSelect {
 public:
  THeldSelect(const TDBSession& session, const std::string& sql);
  // The first column of that name without regard to case; a RangeError when there is none.
  int ColumnOf(std::string_view name) const;
  // Runs with number and stands on the first row: false when there is none.
  bool First(long long number);
  // The same for a statement without parameters: the rows of a selection stepped through, none held.
  bool First();
  // The next row; false past the last, the statement then reset for the next run.
  bool Next();
  // Ends the run before its last row, so that the statement holds nothing of the file.
  void Reset();
  // The current row's value as Select's text of it (empty for NULL), copied into text.
  void ReadInto(int column, std::string& text) const;

 private:
  // The engine's own statement: a column read through it costs no shared handle of its own.
  std::unique_ptr<sqlite3_stmt, TDBSession::TFinalize> statement_;
};

class TReadPump;

// While it lives, the session keeps a small page cache, for a pass that reads each row of a large
// file once: a large one would only fill, and the engine takes as much again as room for a sort.
class TSmallCache {
 public:
  explicit TSmallCache(const TDBSession& session);
  ~TSmallCache();
  TSmallCache(const TSmallCache&) = delete;
  TSmallCache& operator=(const TSmallCache&) = delete;

 private:
  const TDBSession& session_;
};

// While it lives, the statements of a session tick pump as the engine works through them, every so
// many of its steps, so that one long statement (the sort of a million rows before the first comes)
// paints the window and takes Esc: an Esc ends that statement, which fails with SQLITE_INTERRUPT.
class TEnginePump {
 public:
  TEnginePump(const TDBSession& session, TReadPump& pump);
  ~TEnginePump();
  TEnginePump(const TEnginePump&) = delete;
  TEnginePump& operator=(const TEnginePump&) = delete;
  // The error is a statement's that Esc ended.
  static bool Stopped(const std::exception& error);

 private:
  sqlite3* db_;
};

// A query object of a database: the statement it ran last and the rows it read.
class TQuery : public TRowSet {
 public:
  explicit TQuery(TDBSession& session) : session_(session) {}
  // Reads the rows of sql (its first most ones) and keeps sql.
  void Open(const std::string& sql, const SqlParams& params = {}, size_t most = SIZE_MAX);
  void ExecSQL(const std::string& sql, const SqlParams& params = {});

  std::string SQL;

 private:
  TDBSession& session_;
};
