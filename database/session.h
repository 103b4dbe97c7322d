#pragma once
// The one access layer to a SQLite file. A transaction begins by itself with the first write after
// each commit and lasts until Commit or Rollback. Query results are read whole into row sets, so no
// statement stays open while the caller writes. Values always travel as bound parameters.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

// One bound parameter: NULL, a whole number, a real number or a text.
using SqlValue = std::variant<std::nullptr_t, long long, double, std::string>;
using SqlParams = std::vector<SqlValue>;

// The rows of one query with a current row; columns are found by name without regard to case.
class TRowSet {
 public:
  int Count() const { return int(rows_.size()); }
  int ColumnCount() const { return int(columns_.size()); }
  const std::string& ColumnName(int index) const;
  // The first column of that name; -1 when there is none.
  int ColumnIndex(std::string_view name) const;

  void First() { current_ = 0; }
  void Next();
  void Prior();
  void Last() { current_ = rows_.empty() ? 0 : Count() - 1; }
  // No current row: the set is empty or the cursor moved past its last row.
  bool Eof() const { return current_ >= Count(); }
  // The current row counted from 0; -1 when there is none.
  int RecNo() const { return Eof() ? -1 : current_; }
  // Moves to the first row whose column holds exactly value; false, and the cursor stays, when none does.
  bool Locate(std::string_view column, std::string_view value);

  // The current row's value as text (empty for NULL). A missing row or column is a RangeError.
  const std::string& Field(std::string_view name) const;
  const std::string& Field(int index) const;
  bool IsNull(std::string_view name) const;
  // NULL and the empty text give 0; any other text that is no whole number is a RangeError.
  long long FieldAsInt(std::string_view name) const;

 private:
  friend class TDBSession;
  struct Cell {
    std::string text;
    bool null = false;
  };
  const Cell& CellAt(int column) const;
  int NamedColumn(std::string_view name) const;

  std::vector<std::string> columns_;
  std::vector<std::vector<Cell>> rows_;
  int current_ = 0;
};

class TDBSession {
 public:
  TDBSession() = default;
  ~TDBSession() { Close(); }
  TDBSession(const TDBSession&) = delete;
  TDBSession& operator=(const TDBSession&) = delete;

  // Opens fileName for reading and writing; create makes a missing file. Engine errors throw SQLite::Exception.
  void Open(const std::string& fileName, bool create);
  // Closes the file; what is not committed is rolled back.
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  // The engine could open the file for reading only.
  bool IsReadOnly() const;
  bool InTransaction() const;

  // A statement that changes the file; returns the number of rows changed. With parameters its
  // prepared form is kept for the next call with the same text.
  int Exec(const std::string& sql, const SqlParams& params = {});
  // A statement that reads: all its rows, the cursor on the first.
  TRowSet Select(const std::string& sql, const SqlParams& params = {}) const;
  void Commit();
  void Rollback();
  // Commits, then compacts the file.
  void Vacuum();
  // Commits, then copies the whole database in one step into fileName, which is created or overwritten.
  void BackupTo(const std::string& fileName);

 private:
  SQLite::Database& Db() const;

  std::unique_ptr<SQLite::Database> db_;
  // Declared after db_: the statements go before the connection closes.
  std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>> kept_;
};

// A query object of a database: the statement it ran last and the rows it read.
class TQuery : public TRowSet {
 public:
  explicit TQuery(TDBSession& session) : session_(session) {}
  void Open(const std::string& sql, const SqlParams& params = {});
  void ExecSQL(const std::string& sql, const SqlParams& params = {});

  std::string SQL;

 private:
  TDBSession& session_;
};
